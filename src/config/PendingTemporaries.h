#pragma once

#include <string>

// The temporary files being written at this moment, kept where a signal
// handler can reach them: a command interrupted while it writes removes its
// temporary file before it ends (see cli/InterruptCleanup.h). Signals reach
// the whole process, so this is process-wide, in a few preallocated slots.

namespace config {

// One temporary file, created from a template ending in "XXXXXX"; while it
// exists under its temporary name, RemovePendingTemporaries removes it.
class TPendingTemporary {
public:
    explicit TPendingTemporary(const std::string& nameTemplate);
    ~TPendingTemporary();
    TPendingTemporary(const TPendingTemporary&) = delete;
    TPendingTemporary& operator=(const TPendingTemporary&) = delete;

    // Creates the file (mkostemp, close-on-exec) and returns its descriptor,
    // or -1 with errno set.
    int Create() noexcept;
    const char* Name() const noexcept;
    // The file no longer has its temporary name: renamed or removed.
    void Release() noexcept;

private:
    int slot_ = -1;      // -1: no slot was free, the name is kept in `own_`
    std::string own_;
};

// Removes every temporary file registered now. Only async-signal-safe calls:
// a signal handler may call it.
void RemovePendingTemporaries() noexcept;

}  // namespace config
