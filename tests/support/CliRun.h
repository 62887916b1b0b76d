#pragma once

#include "cli/CliMain.h"

#include <sstream>
#include <string>
#include <vector>

// One run of lumarel-cli inside the test program: its exit status and what
// it wrote to each stream.
namespace testsupport {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline CliRun runCli(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = cli::runCli(arguments, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace testsupport
