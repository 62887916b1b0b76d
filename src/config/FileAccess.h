#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program's file operations: the settings store's and the one writer
// every file the program writes goes through. None of them throws; each
// reports success as a boolean or a result with the reason of a failure.

namespace config {

// True for an existing entry that is not a directory.
bool FileExists(const std::string& path) noexcept;

// True for an existing regular file of zero bytes.
bool IsEmptyRegularFile(const std::string& path) noexcept;

// Creates an empty file when none exists; an existing file is left alone.
bool CreateEmptyFile(const std::string& path) noexcept;

// Reads the whole file; fails for files of 2 GiB or more.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) noexcept;

// What became of a write: done, or why not, as a user reads it after the
// file's name ("no space left on the device"; see WriteFailure.h).
struct TWriteResult {
    bool ok = false;
    std::string reason{};
};

// Where a file's content goes while it is written: whole blocks, the first
// failure remembered (the system's error number), every later block refused.
class TFileOutput {
public:
    explicit TFileOutput(int fd) noexcept : fd_(fd) {}
    bool Write(const void* data, std::size_t size) noexcept;
    bool Failed() const noexcept { return error_ != 0; }
    int Error() const noexcept { return error_; }

private:
    int fd_;
    int error_ = 0;
};

// Writes the content; false when it could not be completed (not only when
// the output failed).
using TFileContent = std::function<bool(TFileOutput& output)>;

// Writes a file the way every file of the program is written, decided by
// what the name stands for:
// - a regular file, or none yet: the content goes to a temporary file in the
//   same folder, is flushed to the disk and renamed over the old file, so a
//   crash or a failed write at any moment leaves either the old file or the
//   complete new one; on failure the temporary file is removed. The new file
//   keeps the old one's permissions; a read-only file is not replaced.
// - a symbolic link (or a chain of them): what it leads to is written as
//   above and the link stays; a link to a name that does not exist yet
//   creates that file.
// - a FIFO or a character device (a terminal, /dev/null): written into, as
//   the shell's ">" does; it is never removed or replaced.
// - one of the program's own open descriptors (/dev/stdout, /dev/stderr,
//   /dev/fd/N, /proc/self/fd/N): written into that descriptor as it is open.
// - a folder, a socket or a block device: refused.
// A failure names its reason; `write` returning false or throwing is a
// failure too, and leaves no file behind where one would have been created.
TWriteResult ReplaceFileWith(const std::string& path, const TFileContent& write) noexcept;
TWriteResult ReplaceFileContents(const std::string& path, std::string_view bytes) noexcept;
TWriteResult ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes) noexcept;

// The descriptor a name for one of the program's own open files stands for:
// 1 for "/dev/stdout", N for "/dev/fd/N" or "/proc/self/fd/N".
std::optional<int> OwnDescriptorOf(const std::string& path) noexcept;

}  // namespace config
