#pragma once

#include <stdexcept>
#include <string>

// A catalogue source that cannot be converted. The message names the file
// and, where there is one, the line, in the form "file:line: what is wrong".

namespace mkdata {

class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
    SourceError(const std::string& file, const std::string& message)
        : std::runtime_error(file + ": " + message) {}
};

}  // namespace mkdata
