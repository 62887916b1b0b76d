#include "config/FileAccess.h"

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

// The file a save must replace: the target of a symbolic link, else the
// path itself.
std::string ResolveTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            std::string target = resolved;
            std::free(resolved);
            return target;
        }
    }
    return path;
}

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

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced does not
// undo a save that is already complete, so failures are ignored.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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

bool ReplaceFileWith(const std::string& path, const std::function<bool(int fd)>& write) noexcept {
    try {
        const std::string target = ResolveTarget(path);
        // A file the user has made read-only stays unchanged, as it would if
        // it were rewritten in place.
        if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
            return false;
        std::string temporary = FolderOf(target) + "/." + BaseNameOf(target) + ".XXXXXX";
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) return false;

        // The new file takes over the old one's permissions (and owner, where
        // allowed), not those of a fresh temporary file.
        struct stat old {};
        if (::stat(target.c_str(), &old) == 0) {
            ::fchmod(fd, old.st_mode & 07777);
            if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
                // Not permitted for other users' files; the file stays ours.
            }
        } else {
            ::fchmod(fd, 0644);
        }

        bool ok = false;
        try {
            ok = write(fd) && ::fsync(fd) == 0;
        } catch (...) {
            ok = false;
        }
        ok = (::close(fd) == 0) && ok;
        ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
        if (!ok) {
            ::unlink(temporary.c_str());
            return false;
        }
        SyncFolder(FolderOf(target));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes) noexcept {
    return ReplaceFileWith(path, [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

bool WriteToFile(int fd, const void* data, std::size_t size) noexcept {
    return WriteAll(fd, static_cast<const std::uint8_t*>(data), size);
}

}  // namespace config
