#pragma once

#include "cli/Command.h"

#include <string>

// One factory per subcommand, each in a file of its own.
namespace cli::commands {

Command constellation();
Command jd();
Command date();
Command search();
Command place();
Command star();
Command config();
Command objects();
Command object();
Command paths();
Command altaz();
Command riseset();
Command night();
Command planets();
Command tonight();
// Only in builds with the GUI, since it draws with QtGui.
Command chart();
Command datasheet();
Command booklet();

}  // namespace cli::commands
