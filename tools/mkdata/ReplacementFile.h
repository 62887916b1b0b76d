#pragma once

#include <filesystem>

// A data file written in full beside its final name and renamed over it
// only when complete, so a failed or interrupted run never leaves a partly
// written file where a good one was: the old file stays as it was.

namespace mkdata {

class ReplacementFile {
public:
    // Removes a temporary file an earlier, interrupted run may have left.
    explicit ReplacementFile(std::filesystem::path target);
    // Removes the temporary file unless it was committed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Where to write the new contents.
    const std::filesystem::path& temporaryPath() const { return temporary_; }
    const std::filesystem::path& targetPath() const { return target_; }

    // Renames the temporary file to the target, replacing it in one step.
    // Throws std::filesystem::filesystem_error when that fails.
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

}  // namespace mkdata
