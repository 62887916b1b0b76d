#pragma once

#include "cli/Command.h"

#include <vector>

namespace cli {

// Every subcommand of the tool, in the order --help lists them.
const std::vector<Command>& allCommands();

}  // namespace cli
