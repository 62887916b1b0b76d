#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testsupport {

// The computer's time zone (TZ) set for a scope and restored after it, for
// this process and the programs it starts.
class ComputerZone {
public:
    explicit ComputerZone(const char* zone) {
        if (const char* before = std::getenv("TZ")) saved_ = before;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ComputerZone() {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ComputerZone(const ComputerZone&) = delete;
    ComputerZone& operator=(const ComputerZone&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace testsupport
