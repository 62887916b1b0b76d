#include "cli/InterruptCleanup.h"

#include "config/PendingTemporaries.h"

#include <unistd.h>

namespace cli {

namespace {

constexpr int Signals[3] = {SIGINT, SIGTERM, SIGHUP};

// Only async-signal-safe calls: unlink inside, then _exit.
extern "C" void onInterrupt(int signal) {
    config::RemovePendingTemporaries();
    ::_exit(128 + signal);
}

}  // namespace

TInterruptCleanup::TInterruptCleanup() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int signal : Signals) sigaddset(&action.sa_mask, signal);
    for (int i = 0; i < 3; ++i) ::sigaction(Signals[i], &action, &previous_[i]);
}

TInterruptCleanup::~TInterruptCleanup() {
    for (int i = 0; i < 3; ++i) ::sigaction(Signals[i], &previous_[i], nullptr);
}

}  // namespace cli
