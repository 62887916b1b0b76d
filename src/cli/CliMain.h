#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// Runs the tool on its arguments (without the program name) and returns the
// exit status. Errors are written to err; nothing escapes as an exception.
int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace cli
