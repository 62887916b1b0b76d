/*
 * Gives each test a scratch folder under /tmp holding copies of the built data files, and removes
 * the folder with everything in it on destruction. Permissions are set so an unprivileged child
 * can enter the folder and read the copies. The static helpers take away or give back write bits.
 * write and read move whole files as bytes, contents turns a folder tree into a map from relative
 * name to bytes, and ChangedEntries compares two such maps.
 */
#include "faults/DataFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace faults {

namespace {

const fs::path BuiltData = LUMAREL_DATA_FOLDER;
// BuiltDataAvailable needs every one of these six files.
const char* const CopiedFiles[] = {"bsc.sqlite", "faint.dat",       "deepsky.dat",
                                   "black-white.csf", "red-night.csf", "bsc.qch"};

// Mode 0755: everyone may list and enter, and only the owner may write.
constexpr fs::perms Traversable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;

}  // namespace

bool DataFolder::BuiltDataAvailable() {
    for (const char* name : CopiedFiles)
        if (!fs::exists(BuiltData / name)) return false;
    return true;
}

DataFolder::DataFolder() {
    char pattern[] = "/tmp/lumarel-faults-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the name of the folder it made.
    if (!::mkdtemp(pattern)) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
    // An unprivileged child must reach and read what it is meant to.
    fs::permissions(path_, Traversable);
    for (const char* name : CopiedFiles) {
        // A build without catalogue sources has none of them: the tests
        // then skip, and the fixture that made this folder must not fail first.
        if (!fs::exists(BuiltData / name)) continue;
        fs::copy_file(BuiltData / name, path_ / name);
        // Copies are 0644, so they are readable by an unprivileged child.
        fs::permissions(path_ / name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::others_read);
    }
}

// Write permission is restored on every folder first, because removing an entry needs write
// permission on the folder that holds it. Errors are ignored so the destructor never throws.
DataFolder::~DataFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored))
        if (entry.is_directory(ignored)) makeWritable(entry.path());
    makeWritable(path_);
    fs::remove_all(path_, ignored);
}

void DataFolder::createWorkingFolders() const {
    for (const char* name : {"Export", "Temporary"}) {
        fs::create_directory(path_ / name);
        fs::permissions(path_ / name, Traversable);
    }
}

// Removes the write bits of owner, group and others alike, leaving the read and execute bits as
// they are.
void DataFolder::makeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

void DataFolder::makeWritable(const fs::path& path) {
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ignored);
}

// As root, the path goes back to root before its write bits are removed, so a child that was given
// the path owns it no more and cannot add the bits back.
void DataFolder::lockAgainstUnprivileged(const fs::path& path) {
    if (::geteuid() == 0 && ::chown(path.c_str(), 0, 0) != 0)
        throw std::runtime_error("cannot give " + path.string() + " back to root");
    makeReadOnly(path);
}

// Truncates any older file. The single check after the write covers both a file that could not be
// opened and a write that failed.
void DataFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + (path_ / name).string());
}

// A file that cannot be opened reads as an empty string.
std::string DataFolder::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

DataFolder::Snapshot DataFolder::contents(const std::string& below) const {
    Snapshot files;
    for (const auto& entry : fs::recursive_directory_iterator(path_ / below)) {
        // Keys are relative to the folder's root even when below is given: for example
        // "Export/chart.jpg", not "chart.jpg".
        const std::string name = fs::relative(entry.path(), path_).string();
        files[name] = entry.is_directory() ? std::string("<folder>") : read(name);
    }
    return files;
}

// Removed and changed names come first, in before's sorted order, then added names in after's
// order. For example, before {a, b} and after {b changed, c} gives a, b, c.
std::vector<std::string> ChangedEntries(const DataFolder::Snapshot& before, const DataFolder::Snapshot& after) {
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : before) {
        const auto found = after.find(name);
        if (found == after.end() || found->second != bytes) changed.push_back(name);
    }
    for (const auto& [name, bytes] : after)
        if (!before.contains(name)) changed.push_back(name);
    return changed;
}

}  // namespace faults
