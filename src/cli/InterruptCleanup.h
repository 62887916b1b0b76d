#pragma once

#include <csignal>

// A command that writes a file, interrupted (Ctrl+C, SIGTERM, a closed
// terminal's SIGHUP), removes the temporary file it is writing before it
// ends, and ends with 128 + the signal's number: an older document of the
// name stays as it was and nothing is left beside it.

namespace cli {

// Catches SIGINT, SIGTERM and SIGHUP while it lives; the handlers before it
// come back afterwards.
class TInterruptCleanup {
public:
    TInterruptCleanup();
    ~TInterruptCleanup();
    TInterruptCleanup(const TInterruptCleanup&) = delete;
    TInterruptCleanup& operator=(const TInterruptCleanup&) = delete;

private:
    struct sigaction previous_[3] {};
};

}  // namespace cli
