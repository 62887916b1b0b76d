#pragma once

#include <filesystem>
#include <span>
#include <vector>

// A data file mapped into memory read-only, for reading it once from
// front to back without a copy on the heap. Errors are those of
// ReadDataFile (ChartDataFiles.h): TReadError naming the file.

namespace chart {

class TMappedDataFile {
public:
    explicit TMappedDataFile(const std::filesystem::path& path);
    ~TMappedDataFile();
    TMappedDataFile(const TMappedDataFile&) = delete;
    TMappedDataFile& operator=(const TMappedDataFile&) = delete;

    std::span<const char> Bytes() const { return {data_, size_}; }
    // Gives back the memory of the whole pages before `offset`, read
    // already: they are read from the file again if touched.
    void Release(std::size_t offset) const;

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    std::vector<char> copy_;  // what could not be mapped
};

}  // namespace chart
