#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// The data folder and the folders of the user's files. Every data file is
// looked up in the data folder, never in the working directory, so the
// program behaves the same wherever it is started. Paths are kept as texts
// with a trailing separator so that a file name can simply be appended.
//
// Two ways to run, one rule:
// - portable: the program's folder holds the data files and is writable (a
//   build folder, an unpacked copy). Settings, "Export" and "Temporary" live
//   there too.
// - installed: the program's folder is read-only or holds no data; the data
//   comes from "share/lumarel" beside the program's "bin" folder (or from
//   the program's folder when the data is there), and the user's files go
//   where the desktop keeps them: settings in $XDG_CONFIG_HOME/lumarel,
//   exports in the documents folder under "Lumarel", temporary files in
//   $XDG_CACHE_HOME/lumarel.

namespace BSCPaths {

// A working folder could not be created: start-up cannot go on.
class FolderCreationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RunMode { Portable, Installed };

// Where the desktop keeps this user's files, for the installed program.
struct UserFolders {
    std::string Settings;   // e.g. ~/.config/lumarel/
    std::string Documents;  // e.g. ~/Documents/Lumarel/
    std::string Cache;      // e.g. ~/.cache/lumarel/
};

struct Folders {
    std::string DataFolder;
    std::string SettingsFolder;  // holds bsc.ini
    std::string ExportFolder;
    std::string TemporaryFolder;
    bool DataFolderWritable = true;
    RunMode Mode = RunMode::Portable;
    std::string Reason;  // why this mode, for "lumarel-cli paths"
};

// Writes, reads back and deletes "tmp~.dat" in the folder. Never reports:
// any failure only yields false.
bool IsFolderWritable(const std::string& folder);

// The folders of a portable data folder: creates "Export" and "Temporary"
// when missing (throws FolderCreationError when that fails) and runs the
// writability test.
Folders PrepareFolders(const std::filesystem::path& dataFolder);

// The folders the program uses when started from the executable's folder,
// decided without creating anything; in portable use (or with no data
// anywhere) the program's folder has had its writability test.
Folders ChooseFolders(const std::filesystem::path& executableFolder, const UserFolders& user);

// Creates the working folders of the chosen ones: the settings and
// temporary folders must be made (throws FolderCreationError); the export
// folder is made when it can be, and is checked again at each export.
void CreateWorkingFolders(const Folders& folders);

// Where an export starts: the export folder, made when missing, or, when it
// cannot be made, the fallback folder and why; nothing when no export folder
// is set.
struct ExportFolderChoice {
    std::string Folder;
    std::string Problem;  // empty when the export folder is usable
};
ExportFolderChoice ChooseExportFolder(const std::string& exportFolder, const std::string& fallback);

// ChooseExportFolder for the process-wide export folder, with the user's
// home folder as the fallback.
ExportFolderChoice ExportFolderForExport();

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// This user's folders as the desktop names them (Qt's QStandardPaths).
UserFolders DesktopUserFolders();

// This user's home folder, with a trailing separator.
std::string HomeFolder();

// ChooseFolders for the running program and this user, decided once per
// process; the window and the command line both take their folders from it.
const Folders& ProgramFolders();

// Process-wide values, fixed once before any window exists: Initialize()
// takes ProgramFolders() and creates its working folders; Initialize(folder)
// uses a portable data folder (the tests' way).
void Initialize();
void Initialize(const std::filesystem::path& dataFolder);
const std::string& DataFolder();
const std::string& SettingsFolder();
const std::string& ExportFolder();
const std::string& TemporaryFolder();
bool DataFolderWritable();

// The export folder follows the user's choice (settings, PDF dialog, image
// export); nothing else changes after start-up.
void SetExportFolder(const std::string& folder);

}  // namespace BSCPaths
