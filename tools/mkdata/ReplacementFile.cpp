/*
 * Pairs a target with a temporary sibling named target plus ".partial". commit renames it over the
 * target, and destruction without commit deletes it.
 */
#include "mkdata/ReplacementFile.h"

#include <system_error>

namespace mkdata {

ReplacementFile::ReplacementFile(std::filesystem::path target)
    : target_(std::move(target)), temporary_(target_.string() + ".partial") {
    std::filesystem::remove(temporary_);
}

ReplacementFile::~ReplacementFile() {
    if (committed_) return;
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void ReplacementFile::commit() {
    std::filesystem::rename(temporary_, target_);
    // Set only after the rename, so a failed commit still lets the destructor delete the temporary
    // file.
    committed_ = true;
}

}  // namespace mkdata
