#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// The data folder and the two working folders. Every data file is looked up
// in the data folder (the folder of the running executable), never in the
// working directory, so the program behaves the same wherever it is started.
// Paths are kept as texts with a trailing separator so that a file name can
// simply be appended.

namespace BSCPaths {

// A working folder could not be created: start-up cannot go on.
class FolderCreationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Folders {
    std::string DataFolder;
    std::string ExportFolder;
    std::string TemporaryFolder;
    bool DataFolderWritable = true;
};

// Writes, reads back and deletes "tmp~.dat" in the folder. Never reports:
// any failure only yields false.
bool IsFolderWritable(const std::string& folder);

// Fixes the folders for a data folder: creates "Export" and "Temporary" when
// missing (throws FolderCreationError when that fails) and runs the
// writability test.
Folders PrepareFolders(const std::filesystem::path& dataFolder);

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// Process-wide values, fixed once by Initialize before any window exists.
void Initialize(const std::filesystem::path& dataFolder = ExecutableFolder());
const std::string& DataFolder();
const std::string& ExportFolder();
const std::string& TemporaryFolder();
bool DataFolderWritable();

// The export folder follows the user's choice (settings, PDF dialog, image
// export); nothing else changes after start-up.
void SetExportFolder(const std::string& folder);

}  // namespace BSCPaths
