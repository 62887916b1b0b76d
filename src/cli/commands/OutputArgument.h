#pragma once

#include "cli/Command.h"

#include <ostream>
#include <string>

// The file a command writes, as --out gives it: a file name, or "-" for
// standard output.

namespace cli::commands {

// The name the program's writer takes for it: "-" becomes /dev/stdout, which
// the writer writes into as the descriptor is open (a pipe, a terminal, a
// file the shell opened).
std::string outputFile(const std::string& out);

// Where the line reporting what was written goes: standard error when the
// document itself goes to standard output, so that the two do not mix.
std::ostream& reportStream(const std::string& file, CommandContext& context);

}  // namespace cli::commands
