#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A data folder of its own for one test: copies of the built data files
// (catalogue, chart data, colour schemes), which the test may damage, lock
// or fill. Removed with everything in it at the end.
namespace faults {

class DataFolder {
public:
    // Whether the build made the files a data folder is copied from.
    static bool BuiltDataAvailable();

    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // With a trailing separator, as the program names its folders.
    std::string folder() const { return path_.string() + "/"; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

    // Export/ and Temporary/, as a first start creates them.
    void createWorkingFolders() const;
    // Write permission taken from everyone but the owner (root's folders
    // stay out of an unprivileged child's reach) ...
    static void makeReadOnly(const std::filesystem::path& path);
    // ... and given back to the owner.
    static void makeWritable(const std::filesystem::path& path);
    // Read-only for an unprivileged child: as root the path also goes back
    // to root, in case it was handed to the child's account before.
    static void lockAgainstUnprivileged(const std::filesystem::path& path);

    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

    // Every file and folder below the folder (or below one of its
    // folders) with its bytes: what the test compares before and after a fault.
    using Snapshot = std::map<std::string, std::string>;
    Snapshot contents(const std::string& below = {}) const;

private:
    std::filesystem::path path_;
};

// The names that were added, removed or changed between two snapshots.
std::vector<std::string> ChangedEntries(const DataFolder::Snapshot& before, const DataFolder::Snapshot& after);

}  // namespace faults
