/*
 * Turns the termination signals into a call on the Qt event loop through a self-pipe. The signal
 * handler writes the signal's number as one byte to a non-blocking pipe. A QSocketNotifier on the
 * read end then fires signalArrived, which empties the pipe and calls endProgram. Only one
 * instance can exist at a time, because the pipe is a global.
 */
#include "app/TerminationSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

constexpr int CaughtSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler can reach nothing but a plain global: the pipe's ends,
// owned by the one TTerminationSignals there is.
int signalPipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int signal) {
    // errno is saved and restored because write may change it under the code the signal
    // interrupted.
    const int savedErrno = errno;
    const char byte = static_cast<char>(signal);
    // The result is ignored: the pipe is non-blocking, so a full pipe returns at once instead of
    // blocking the handler, and the bytes already queued wake the loop anyway.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

std::runtime_error signalError(const char* what) {
    return std::runtime_error(std::string("The end-of-session signals cannot be caught: ") + what + ": " +
                              std::strerror(errno) + ".");
}

void closePipe() {
    for (int& end : signalPipe) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

}  // namespace

TTerminationSignals::TTerminationSignals(std::function<void()> endProgram, QObject* parent)
    : QObject(parent), endProgram_(std::move(endProgram)) {
    // A second instance would replace the pipe that the first one's handler writes to.
    if (signalPipe[0] >= 0) throw std::logic_error("The end-of-session signals are caught already.");
    // O_CLOEXEC keeps both ends out of programs that are launched from here.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) throw signalError("no pipe");
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TTerminationSignals::signalArrived);

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    // The handler blocks no further signals; SA_RESTART makes system calls the signal interrupts
    // resume instead of failing with EINTR.
    sigemptyset(&action.sa_mask);
    // The handler goes with the first signal: a second one, while the
    // program is ending, ends it the default way.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : CaughtSignals)
        if (::sigaction(signal, &action, nullptr) != 0) {
            const int error = errno;
            // On failure, the handlers already set are undone and the pipe is closed, so a later
            // attempt passes the check above.
            for (const int other : CaughtSignals) std::signal(other, SIG_DFL);
            closePipe();
            // errno is restored after close, so the message reports the sigaction failure.
            errno = error;
            throw signalError("no handler");
        }
}

TTerminationSignals::~TTerminationSignals() {
    // The default effects come back before the pipe closes, so the handler cannot run against a
    // closed descriptor. The notifier goes before the descriptor it watches.
    for (const int signal : CaughtSignals) std::signal(signal, SIG_DFL);
    delete notifier_;
    closePipe();
}

void TTerminationSignals::signalArrived() {
    char bytes[16];
    // Reads until the non-blocking pipe is empty, so several signals that arrive together lead to
    // one endProgram call.
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (endProgram_) endProgram_();
}
