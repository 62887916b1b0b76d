#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// Exit statuses of the tool.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;  // the work could not be done (nothing found, bad data)
inline constexpr int ExitUsage = 2;    // the command line itself was wrong

struct CommandContext {
    std::ostream& out;
    std::ostream& err;
};

// One subcommand: its name, a one-line usage and summary for --help, and the
// function that runs it on the words after its name. The function throws
// UsageError for a wrong command line and any other exception for a failure.
struct Command {
    std::string name;
    std::string usage;
    std::string summary;
    std::function<int(const std::vector<std::string>& words, CommandContext& context)> run;
};

}  // namespace cli
