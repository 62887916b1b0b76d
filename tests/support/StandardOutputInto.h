#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// The program's standard output goes into a file while this lives, as the
// shell's ">" gives it to a command.
namespace testsupport {

class StandardOutputInto {
public:
    explicit StandardOutputInto(const std::string& file) {
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        const int target = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ::dup2(target, STDOUT_FILENO);
        ::close(target);
    }
    ~StandardOutputInto() {
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
    StandardOutputInto(const StandardOutputInto&) = delete;
    StandardOutputInto& operator=(const StandardOutputInto&) = delete;

private:
    int saved_ = -1;
};

}  // namespace testsupport
