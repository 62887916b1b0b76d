#pragma once

#include <ostream>
#include <string>
#include <vector>

// lumarel-mkdata's command line: builds the data folder's files from the
// catalogue sources. Exit status 0 on success, 1 when an output could not
// be built (the message names file and line of a malformed source), 2 for
// a wrong command line.

namespace mkdata {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

int runMkdata(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace mkdata
