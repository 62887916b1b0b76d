#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The few file operations the settings store needs. None of them throws;
// each reports success as a boolean.

namespace config {

// True for an existing entry that is not a directory.
bool FileExists(const std::string& path) noexcept;

// True for an existing regular file of zero bytes.
bool IsEmptyRegularFile(const std::string& path) noexcept;

// Creates an empty file when none exists; an existing file is left alone.
bool CreateEmptyFile(const std::string& path) noexcept;

// Reads the whole file; fails for files of 2 GiB or more.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) noexcept;

// Replaces the file's content by the bytes so that a crash or a failed write
// at any moment leaves either the old file or the complete new one: the
// bytes go to a temporary file in the same folder, are flushed to the disk
// and then renamed over the old file. On failure the temporary file is
// removed and the old file is untouched. A symbolic link is followed, so the
// link stays and its target is replaced.
bool ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes) noexcept;

// The same for content too large to hold twice: `write` writes it into the
// temporary file's descriptor (WriteToFile does whole blocks) and says
// whether all went well; false or an exception removes the temporary file.
bool ReplaceFileWith(const std::string& path, const std::function<bool(int fd)>& write) noexcept;
bool WriteToFile(int fd, const void* data, std::size_t size) noexcept;

}  // namespace config
