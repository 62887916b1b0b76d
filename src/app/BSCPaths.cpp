#include "app/BSCPaths.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace BSCPaths {

namespace {

Folders processFolders;

std::string withTrailingSeparator(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// Creates one level of folder; an existing directory is left alone.
void ensureFolder(const std::string& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error)) return;
    if (!fs::create_directory(folder, error) || !fs::is_directory(folder)) {
        const std::string reason = error ? error.message() : "not a directory";
        throw FolderCreationError("Cannot create the folder \"" + folder + "\": " + reason + ".");
    }
}

}  // namespace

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
        if (!out) {
            fs::remove(probe, error);
            return false;
        }
    }
    {
        std::ifstream in(probe, std::ios::binary);
        in.read(reinterpret_cast<char*>(record.data()), sizeof record);
        if (!in) {
            fs::remove(probe, error);
            return false;
        }
    }
    return fs::remove(probe, error) && !error;
}

Folders PrepareFolders(const fs::path& dataFolder) {
    Folders folders;
    folders.DataFolderWritable = true;
    folders.DataFolder = withTrailingSeparator(dataFolder.string());
    folders.ExportFolder = folders.DataFolder + "Export/";
    folders.TemporaryFolder = folders.DataFolder + "Temporary/";
    ensureFolder(folders.ExportFolder);
    ensureFolder(folders.TemporaryFolder);
    folders.DataFolderWritable = IsFolderWritable(folders.DataFolder);
    return folders;
}

fs::path ExecutableFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::current_path();
    return executable.parent_path();
}

void Initialize(const fs::path& dataFolder) { processFolders = PrepareFolders(dataFolder); }

const std::string& DataFolder() { return processFolders.DataFolder; }
const std::string& ExportFolder() { return processFolders.ExportFolder; }
const std::string& TemporaryFolder() { return processFolders.TemporaryFolder; }
bool DataFolderWritable() { return processFolders.DataFolderWritable; }

void SetExportFolder(const std::string& folder) {
    processFolders.ExportFolder = withTrailingSeparator(folder);
}

}  // namespace BSCPaths
