#include "chart/engine/MappedDataFile.h"

#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/TypedValues.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace chart {

namespace {

// Closes the descriptor however the constructor leaves; the mapping stays
// valid without it.
struct TDescriptor {
    int fd;
    ~TDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

TMappedDataFile::TMappedDataFile(const std::filesystem::path& path) {
    const TDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        throw TReadError("The file " + path.string() + " cannot be opened: " + std::strerror(errno) + ".");
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) throw TReadError("The file " + path.string() + " cannot be read.");
    if (!S_ISREG(status.st_mode)) {
        // A pipe or a device cannot be mapped: read as every data file is.
        copy_ = ReadDataFile(path);
        data_ = copy_.data();
        size_ = copy_.size();
        return;
    }
    size_ = static_cast<std::size_t>(status.st_size);
    if (size_ == 0) return;
    // Not populated at once: the reader gives back the pages behind it, so
    // only a few of the file's pages are in memory at any time.
    void* mapped = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file.fd, 0);
    if (mapped == MAP_FAILED) throw TReadError("The file " + path.string() + " cannot be read.");
    ::madvise(mapped, size_, MADV_SEQUENTIAL);
    data_ = static_cast<const char*>(mapped);
}

void TMappedDataFile::Release(std::size_t offset) const {
    if (!data_ || !copy_.empty()) return;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t length = std::min(offset, size_) / page * page;
    if (length > 0) ::madvise(const_cast<char*>(data_), length, MADV_DONTNEED);
}

TMappedDataFile::~TMappedDataFile() {
    if (data_ && copy_.empty()) ::munmap(const_cast<char*>(data_), size_);
}

}  // namespace chart
