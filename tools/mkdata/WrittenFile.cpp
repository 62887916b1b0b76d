/*
 * Writes a whole byte string through a ReplacementFile, so the target changes only through the
 * final rename.
 */
#include "mkdata/WrittenFile.h"

#include "mkdata/ReplacementFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace mkdata {

void writeReplacing(const std::filesystem::path& target, std::string_view bytes) {
    ReplacementFile file(target);
    {
        // The stream lives in this block so that it is closed and flushed before commit renames
        // the file.
        std::ofstream out(file.temporaryPath(), std::ios::binary | std::ios::trunc);
        if (!out)
            throw std::runtime_error("cannot create " + file.temporaryPath().string() + ": " + std::strerror(errno));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Checking after close catches write and flush failures. Any throw before commit leaves
        // ReplacementFile to delete the temporary file.
        if (!out) throw std::runtime_error("cannot write " + file.temporaryPath().string());
    }
    file.commit();
}

}  // namespace mkdata
