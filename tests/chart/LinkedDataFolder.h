#pragma once

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>

// A data folder of the test's own in the temporary folder, its files links
// to the built data folder's that exist: the windows read the real data and
// write their settings beside it, never into the build.

namespace testsupport {

inline std::filesystem::path LinkedDataFolder(const std::filesystem::path& built, const std::string& name,
                                              std::initializer_list<const char*> files = {"bsc.sqlite", "faint.dat",
                                                                                          "deepsky.dat"}) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* file : files)
        if (fs::exists(built / file)) fs::create_symlink(built / file, folder / file);
    return folder;
}

}  // namespace testsupport
