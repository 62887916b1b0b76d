#pragma once

#include <filesystem>
#include <string_view>

// Writes bytes to a file beside the target and renames it over the target
// only once every byte is on disk: the old file stays as it was when
// anything fails. Throws std::runtime_error naming the file.

namespace mkdata {

void writeReplacing(const std::filesystem::path& target, std::string_view bytes);

}  // namespace mkdata
