#pragma once

#include <string>

// Why a file could not be written, in words a user reads after the file's
// name: "The PDF document "/x/y.pdf" could not be written: no space left on
// the device."

namespace config {

// The reason for a system error number (errno) of a write.
std::string WriteFailureText(int error);

}  // namespace config
