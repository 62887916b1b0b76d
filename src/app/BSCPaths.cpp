/*
 * Decides where the program reads its data and where it writes settings, exports and temporary
 * files, then keeps that choice for the whole process. ChooseFolders looks for bsc.sqlite in the
 * executable's folder and in share/lumarel beside its parent. It picks portable mode (everything
 * in one folder) or installed mode (the desktop's user folders), and ProgramFolders caches that
 * decision. Initialize stores either that choice or a PrepareFolders result in processFolders,
 * which every accessor reads. Until Initialize runs, the accessors return empty texts and a
 * writable flag of true, and only SetExportFolder changes the folders later.
 */
#include "app/BSCPaths.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace BSCPaths {

namespace {

// The folders the accessors return; default-constructed until one of the Initialize overloads
// assigns it.
Folders processFolders;

// An empty text also gets the separator, so "" becomes "/", "/data" becomes "/data/", and "/data/"
// is left unchanged.
std::string withTrailingSeparator(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// Why a folder could not be made, in the user's terms: a level of its path
// that is a link to nothing (an unmounted drive) or a file says more than
// the system's "File exists".
std::string creationProblem(const fs::path& folder, const std::error_code& error) {
    fs::path level;
    // Normalising removes "." and "x/.." so that each tested level is a real ancestor; the empty
    // last part left by a trailing separator is skipped.
    for (const fs::path& part : folder.lexically_normal()) {
        if (part.empty()) continue;
        level /= part;
        std::error_code status;
        // is_symlink looks at the link itself, while the exists and is_directory calls below
        // follow it, so a link to a missing target fails at the first of them.
        if (fs::is_symlink(level, status)) {
            const fs::path target = fs::read_symlink(level, status);
            std::error_code reach;
            if (!fs::exists(level, reach))
                return level.string() + " is a link to " + target.string() + ", which does not exist";
            if (!fs::is_directory(level, reach))
                return level.string() + " is a link to " + target.string() + ", which is not a folder";
        } else if (fs::exists(level, status) && !fs::is_directory(level, status)) {
            return level.string() + " is not a folder";
        } else if (!fs::exists(level, status)) {
            // The first missing level ends the walk, because nothing below it can be the cause.
            break;
        }
    }
    // When no level explains the failure, the system's message is used, or "not a directory" when
    // no error code was set.
    return error ? error.message() : "not a directory";
}

// Creates the folder (with the levels above it); an existing directory is
// left alone.
void ensureFolder(const std::string& folder) {
    std::error_code error;
    // An existing directory returns at once, so it is never created again or reported.
    if (fs::is_directory(folder, error)) return;
    fs::create_directories(folder, error);
    // The second is_directory check also reports a path that is still no directory when
    // create_directories set no error.
    if (error || !fs::is_directory(folder)) {
        throw FolderCreationError("Cannot create the folder \"" + folder + "\": " + creationProblem(folder, error) +
                                  ".");
    }
}

// The data files the program cannot do without.
bool holdsData(const fs::path& folder) {
    std::error_code error;
    // Only bsc.sqlite decides whether a folder holds the data.
    return fs::is_regular_file(folder / "bsc.sqlite", error);
}

// Every folder lies inside the data folder, and settings share it: "/opt/lum" gives "/opt/lum/",
// "/opt/lum/Export/" and "/opt/lum/Temporary/".
Folders portableFolders(const fs::path& dataFolder) {
    Folders folders;
    folders.DataFolder = withTrailingSeparator(dataFolder.string());
    folders.SettingsFolder = folders.DataFolder;
    folders.ExportFolder = folders.DataFolder + "Export/";
    folders.TemporaryFolder = folders.DataFolder + "Temporary/";
    folders.Mode = RunMode::Portable;
    return folders;
}

}  // namespace

// Writes 32 bytes (16 words of 0xAAAA) to tmp~.dat, reads them back and deletes the file; an
// existing tmp~.dat is overwritten and removed.
bool IsFolderWritable(const std::string& folder) {
    std::array<std::uint16_t, 16> record;
    record.fill(0xAAAA);
    std::error_code error;
    if (!fs::is_directory(folder, error)) return false;
    const fs::path probe = fs::path(folder) / "tmp~.dat";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(record.data()), sizeof record);
        out.close();
        // Checking the stream after close also catches write errors that appear only when buffered
        // data is flushed.
        if (!out) {
            fs::remove(probe, error);
            return false;
        }
    }
    {
        std::ifstream in(probe, std::ios::binary);
        in.read(reinterpret_cast<char*>(record.data()), sizeof record);
        // A read of fewer than 32 bytes fails the stream, so the folder counts as not writable.
        if (!in) {
            fs::remove(probe, error);
            return false;
        }
    }
    return fs::remove(probe, error) && !error;
}

// The folders are created before the probe; a FolderCreationError from CreateWorkingFolders passes
// to the caller.
Folders PrepareFolders(const fs::path& dataFolder) {
    Folders folders = portableFolders(dataFolder);
    folders.Reason = "the data folder is given";
    CreateWorkingFolders(folders);
    folders.DataFolderWritable = IsFolderWritable(folders.DataFolder);
    return folders;
}

Folders ChooseFolders(const fs::path& executableFolder, const UserFolders& user) {
    const std::string programFolder = withTrailingSeparator(executableFolder.string());
    // Portable mode needs both the data file and a successful probe write, which is the only thing
    // this function writes.
    if (holdsData(executableFolder) && IsFolderWritable(programFolder)) {
        Folders folders = portableFolders(executableFolder);
        folders.Reason = "the program's folder " + programFolder + " holds the data files and is writable";
        return folders;
    }
    // For an executable in "/usr/bin" this is "/usr/share/lumarel".
    const fs::path shared = executableFolder.parent_path() / "share" / "lumarel";
    Folders folders;
    folders.Mode = RunMode::Installed;
    // Installed mode never writes to its data folder, so no probe is made.
    folders.DataFolderWritable = false;
    folders.SettingsFolder = withTrailingSeparator(user.Settings);
    folders.ExportFolder = withTrailingSeparator(user.Documents);
    folders.TemporaryFolder = withTrailingSeparator(user.Cache);
    // The program's own folder is checked first and wins when both places hold the data.
    if (holdsData(executableFolder)) {
        folders.DataFolder = programFolder;
        folders.Reason = "the program's folder " + programFolder + " holds the data files but is read-only";
    } else if (holdsData(shared)) {
        folders.DataFolder = withTrailingSeparator(shared.lexically_normal().string());
        folders.Reason = "the program's folder " + programFolder + " holds no data files; they are in " +
                         folders.DataFolder;
    } else {
        // Nowhere: the program's own folder, where each window names the
        // missing file.
        folders = portableFolders(executableFolder);
        // With no data anywhere the mode becomes Portable again, the user folders are ignored, and
        // the program's folder is probed.
        folders.DataFolderWritable = IsFolderWritable(programFolder);
        folders.Reason = "no data files were found, neither in " + programFolder + " nor in " +
                         withTrailingSeparator(shared.lexically_normal().string());
    }
    return folders;
}

void CreateWorkingFolders(const Folders& folders) {
    // In portable mode the settings folder is the data folder, which is created here anyway as the
    // level above Temporary.
    if (folders.Mode == RunMode::Installed) ensureFolder(folders.SettingsFolder);
    ensureFolder(folders.TemporaryFolder);
    // The export folder is only needed at the first export, which says why
    // it cannot be used; the documents folder may be on a drive not mounted
    // today.
    std::error_code ignored;
    // Errors are dropped; ChooseExportFolder tries again at each export and explains a failure
    // there.
    fs::create_directories(folders.ExportFolder, ignored);
}

ExportFolderChoice ChooseExportFolder(const std::string& exportFolder, const std::string& fallback) {
    // No export folder set (the folders not initialised): names stay relative
    // to the working folder, as they were given.
    if (exportFolder.empty()) return {};
    try {
        // On failure the message from ensureFolder, followed by the fallback folder, becomes
        // Problem, and Folder is the fallback with its separator.
        ensureFolder(exportFolder);
        return {withTrailingSeparator(exportFolder), {}};
    } catch (const FolderCreationError& error) {
        const std::string instead = withTrailingSeparator(fallback);
        return {instead, std::string(error.what()) + " Files are offered in \"" + instead + "\" instead."};
    }
}

ExportFolderChoice ExportFolderForExport() { return ChooseExportFolder(ExportFolder(), HomeFolder()); }

fs::path ExecutableFolder() {
    std::error_code error;
    // /proc/self/exe exists on Linux; when it cannot be read, the working directory is used
    // instead.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::current_path();
    return executable.parent_path();
}

// A function-local static, so the probe and the data search run only on the first call.
const Folders& ProgramFolders() {
    // Choosing probes the program's folder with a file; once is enough.
    static const Folders chosen = ChooseFolders(ExecutableFolder(), DesktopUserFolders());
    return chosen;
}

void Initialize() {
    // The folders are created before being stored, so a FolderCreationError leaves processFolders
    // empty.
    CreateWorkingFolders(ProgramFolders());
    processFolders = ProgramFolders();
}

// If PrepareFolders throws, processFolders keeps its earlier value.
void Initialize(const fs::path& dataFolder) { processFolders = PrepareFolders(dataFolder); }

const std::string& DataFolder() { return processFolders.DataFolder; }
const std::string& SettingsFolder() { return processFolders.SettingsFolder; }
const std::string& ExportFolder() { return processFolders.ExportFolder; }
const std::string& TemporaryFolder() { return processFolders.TemporaryFolder; }
bool DataFolderWritable() { return processFolders.DataFolderWritable; }

void SetExportFolder(const std::string& folder) {
    // The separator rule holds here as well; an empty folder is stored as "/".
    processFolders.ExportFolder = withTrailingSeparator(folder);
}

}  // namespace BSCPaths
