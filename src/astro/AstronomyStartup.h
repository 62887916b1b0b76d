#pragma once

#include <filesystem>

namespace astro {

// Sets the library's process-wide state once, before any window exists: the
// user's decimal separator, the delta-T table and the correction table from
// the program's folder, the local time-zone offset, and the mean obliquity of
// 2000 January 1, 0h.
void InitializeAstronomy(const std::filesystem::path& programFolder);

}  // namespace astro
