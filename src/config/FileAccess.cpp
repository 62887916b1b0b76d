#include "config/FileAccess.h"

#include "config/PendingTemporaries.h"
#include "config/WriteFailure.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace config {

namespace {

constexpr std::size_t LargestFile = 0x7FFFFFFF;

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes the rename itself durable; a folder that cannot be synced does not
// undo a save that is already complete, so failures are ignored.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

enum class TTargetKind { File, Stream, Descriptor, Refused };

// What a name given for writing stands for, its links followed.
struct TTarget {
    TTargetKind kind = TTargetKind::Refused;
    std::string path{};    // File: the regular file (or the new one's name); Stream: the name as given
    int fd = -1;           // Descriptor
    std::string reason{};  // Refused
};

constexpr int MostLinks = 40;  // as the kernel follows them

TTarget Refused(std::string reason) { return {TTargetKind::Refused, {}, -1, std::move(reason)}; }

// A name that leads nowhere yet: the links are followed by hand to the name
// the new file gets; without any link it is the name itself.
TTarget NewFileAt(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop <= MostLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno == ENOENT) return {TTargetKind::File, current};
            return Refused(WriteFailureText(errno));
        }
        if (!S_ISLNK(info.st_mode)) return Refused("the file changed while it was being written");
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0) return Refused(WriteFailureText(errno));
        link.resize(static_cast<std::size_t>(length));
        current = link.starts_with('/') ? link : FolderOf(current) + "/" + link;
    }
    return Refused(WriteFailureText(ELOOP));
}

// A regular file to replace: the file a symbolic link leads to, else the
// name itself. A file the user has made read-only stays unchanged, as it
// would if it were rewritten in place.
TTarget ExistingFileAt(const std::string& path) {
    std::string file = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) return Refused(WriteFailureText(errno));
        file = resolved;
        std::free(resolved);
    }
    if (::access(file.c_str(), W_OK) != 0)
        return Refused(errno == EACCES ? std::string("the file is read-only") : WriteFailureText(errno));
    return {TTargetKind::File, file};
}

TTarget Classify(const std::string& path) {
    if (const std::optional<int> fd = OwnDescriptorOf(path)) {
        if (::fcntl(*fd, F_GETFL) < 0) return Refused("the program has no such output open");
        return {TTargetKind::Descriptor, path, *fd};
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return NewFileAt(path);
        return Refused(WriteFailureText(errno));
    }
    if (S_ISREG(info.st_mode)) return ExistingFileAt(path);
    if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) return {TTargetKind::Stream, path};
    if (S_ISDIR(info.st_mode)) return Refused(WriteFailureText(EISDIR));
    if (S_ISBLK(info.st_mode)) return Refused("it is a block device, which the program does not write to");
    if (S_ISSOCK(info.st_mode)) return Refused("it is a socket, not a file");
    return Refused("it is not a file");
}

// The content straight into an open descriptor; nothing to undo on failure.
TWriteResult WriteInto(int fd, const TFileContent& write) {
    TFileOutput output(fd);
    bool completed = false;
    try {
        completed = write(output);
    } catch (...) {
        completed = false;
    }
    if (output.Failed()) return {false, WriteFailureText(output.Error())};
    if (!completed) return {false, "the content was not completed"};
    return {true};
}

// A FIFO or a device: opened for writing as it is, neither created nor
// truncated.
TWriteResult WriteStream(const std::string& path, const TFileContent& write) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return {false, WriteFailureText(errno)};
    TWriteResult result = WriteInto(fd, write);
    if (::close(fd) != 0 && result.ok && errno != EINTR) result = {false, WriteFailureText(errno)};
    return result;
}

// The new file takes over the old one's permissions (and owner, where
// allowed), not those of a fresh temporary file.
void TakeOverPermissions(int fd, const std::string& file) {
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Not permitted for other users' files; the file stays ours.
        }
    } else {
        ::fchmod(fd, 0644);
    }
}

TWriteResult ReplaceRegularFile(const std::string& file, const TFileContent& write) {
    TPendingTemporary temporary(FolderOf(file) + "/." + BaseNameOf(file) + ".XXXXXX");
    const int fd = temporary.Create();
    if (fd < 0) return {false, WriteFailureText(errno)};
    TakeOverPermissions(fd, file);

    TWriteResult result = WriteInto(fd, write);
    if (result.ok && ::fsync(fd) != 0) result = {false, WriteFailureText(errno)};
    if (::close(fd) != 0 && result.ok && errno != EINTR) result = {false, WriteFailureText(errno)};
    if (result.ok && ::rename(temporary.Name(), file.c_str()) != 0) result = {false, WriteFailureText(errno)};
    if (!result.ok) ::unlink(temporary.Name());
    temporary.Release();
    if (result.ok) SyncFolder(FolderOf(file));
    return result;
}

}  // namespace

bool FileExists(const std::string& path) noexcept {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool IsEmptyRegularFile(const std::string& path) noexcept {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

bool CreateEmptyFile(const std::string& path) noexcept {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    return ::close(fd) == 0;
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) noexcept {
    bytes.clear();
    // Non-blocking, so that a FIFO given as the file name fails at once
    // instead of waiting for a writer; regular files are unaffected.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    bool ok = false;
    try {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<std::uint64_t>(info.st_size) <= LargestFile) {
            bytes.resize(static_cast<std::size_t>(info.st_size));
            std::size_t done = 0;
            ok = true;
            while (ok && done < bytes.size()) {
                const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0)
                    ok = false;
                else
                    done += static_cast<std::size_t>(got);
            }
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

bool TFileOutput::Write(const void* data, std::size_t size) noexcept {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (error_ == 0 && size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0) {
            if (errno != EINTR) error_ = errno;
            continue;
        }
        if (written == 0) error_ = EIO;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return error_ == 0;
}

std::optional<int> OwnDescriptorOf(const std::string& path) noexcept {
    if (path == "/dev/stdin") return 0;
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    for (const std::string_view prefix : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/")}) {
        if (!path.starts_with(prefix) || path.size() == prefix.size() || path.size() > prefix.size() + 6) continue;
        int fd = 0;
        for (const char c : std::string_view(path).substr(prefix.size())) {
            if (c < '0' || c > '9') return std::nullopt;
            fd = fd * 10 + (c - '0');
        }
        return fd;
    }
    return std::nullopt;
}

TWriteResult ReplaceFileWith(const std::string& path, const TFileContent& write) noexcept {
    try {
        const TTarget target = Classify(path);
        switch (target.kind) {
        case TTargetKind::Refused: return {false, target.reason};
        case TTargetKind::Descriptor: return WriteInto(target.fd, write);
        case TTargetKind::Stream: return WriteStream(target.path, write);
        case TTargetKind::File: return ReplaceRegularFile(target.path, write);
        }
        return {false, "the file cannot be written"};
    } catch (const std::bad_alloc&) {
        return {false, WriteFailureText(ENOMEM)};
    }
}

TWriteResult ReplaceFileContents(const std::string& path, std::string_view bytes) noexcept {
    return ReplaceFileWith(path, [&](TFileOutput& output) { return output.Write(bytes.data(), bytes.size()); });
}

TWriteResult ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes) noexcept {
    return ReplaceFileWith(path, [&](TFileOutput& output) { return output.Write(bytes.data(), bytes.size()); });
}

}  // namespace config
