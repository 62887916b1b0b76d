#include "app/BSCPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

class BSCPathsTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/lumarel-paths-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // Traversable by the unprivileged user of the read-only cases.
        fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
    }
    void TearDown() override {
        std::error_code error;
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(root_, error);
    }

    // Runs the check where write permission bits are honoured: as root (CI
    // and the development machines) a forked child drops to "nobody" first.
    static int runUnprivileged(const std::function<int()>& check) {
        const pid_t child = fork();
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
            _exit(check());
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
    }

    static void makeReadOnly(const fs::path& folder) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    }

    fs::path root_;
};

TEST_F(BSCPathsTest, FirstStartCreatesBothWorkingFoldersAndSecondChangesNothing) {
    const BSCPaths::Folders folders = BSCPaths::PrepareFolders(root_);
    EXPECT_EQ(folders.DataFolder, root_.string() + "/");
    EXPECT_EQ(folders.ExportFolder, root_.string() + "/Export/");
    EXPECT_EQ(folders.TemporaryFolder, root_.string() + "/Temporary/");
    EXPECT_TRUE(fs::is_directory(root_ / "Export"));
    EXPECT_TRUE(fs::is_directory(root_ / "Temporary"));
    EXPECT_TRUE(folders.DataFolderWritable);
    EXPECT_FALSE(fs::exists(root_ / "tmp~.dat"));

    std::ofstream(root_ / "Export" / "kept.pdf") << "x";
    const auto before = fs::last_write_time(root_ / "Export");
    const BSCPaths::Folders again = BSCPaths::PrepareFolders(root_);
    EXPECT_EQ(again.ExportFolder, folders.ExportFolder);
    EXPECT_TRUE(fs::exists(root_ / "Export" / "kept.pdf"));
    EXPECT_EQ(fs::last_write_time(root_ / "Export"), before);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_)) ++entries;
    EXPECT_EQ(entries, 2u);
}

TEST_F(BSCPathsTest, LeftoverProbeFileIsOverwrittenAndRemoved) {
    std::ofstream(root_ / "tmp~.dat") << "left over from a crashed run, longer than 32 bytes";
    EXPECT_TRUE(BSCPaths::IsFolderWritable(root_.string() + "/"));
    EXPECT_FALSE(fs::exists(root_ / "tmp~.dat"));
}

TEST_F(BSCPathsTest, MissingFolderIsNotWritable) {
    EXPECT_FALSE(BSCPaths::IsFolderWritable((root_ / "absent").string() + "/"));
    std::ofstream(root_ / "plain-file") << "x";
    EXPECT_FALSE(BSCPaths::IsFolderWritable((root_ / "plain-file").string()));
}

TEST_F(BSCPathsTest, ReadOnlyDataFolderWithWorkingFoldersStartsButIsNotWritable) {
    fs::create_directory(root_ / "Export");
    fs::create_directory(root_ / "Temporary");
    makeReadOnly(root_);
    const fs::path root = root_;
    const int result = runUnprivileged([root] {
        try {
            const BSCPaths::Folders folders = BSCPaths::PrepareFolders(root);
            if (folders.DataFolderWritable) return 1;
            if (fs::exists(root / "tmp~.dat")) return 2;
            return 0;
        } catch (...) {
            return 3;
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(fs::exists(root_ / "tmp~.dat"));
}

TEST_F(BSCPathsTest, WorkingFolderThatCannotBeCreatedAbortsWithItsName) {
    makeReadOnly(root_);
    const fs::path root = root_;
    const int result = runUnprivileged([root] {
        try {
            BSCPaths::PrepareFolders(root);
            return 1;
        } catch (const BSCPaths::FolderCreationError& error) {
            const std::string message = error.what();
            return message.find(root.string() + "/Export/") != std::string::npos ? 0 : 2;
        }
    });
    EXPECT_EQ(result, 0);
}

TEST_F(BSCPathsTest, ProcessWideValuesFollowInitializeAndExportFolderChanges) {
    BSCPaths::Initialize(root_);
    EXPECT_EQ(BSCPaths::DataFolder(), root_.string() + "/");
    EXPECT_EQ(BSCPaths::TemporaryFolder(), root_.string() + "/Temporary/");
    EXPECT_TRUE(BSCPaths::DataFolderWritable());
    BSCPaths::SetExportFolder("/somewhere/else");
    EXPECT_EQ(BSCPaths::ExportFolder(), "/somewhere/else/");
}

// Portable where the program's folder holds the data and is writable;
// installed (data from share/lumarel or a read-only program folder, the
// user's files in the user's folders) otherwise.
TEST_F(BSCPathsTest, ChooseFoldersByWhereTheDataIsAndWhetherTheProgramsFolderIsWritable) {
    struct Case {
        const char* what;
        bool dataBesideProgram;
        bool dataInShare;
        bool readOnlyProgramFolder;
        BSCPaths::RunMode mode;
        const char* dataFolder;  // below the root
    };
    const Case cases[] = {
        {"build folder", true, false, false, BSCPaths::RunMode::Portable, "bin/"},
        {"installed under a prefix", false, true, false, BSCPaths::RunMode::Installed, "share/lumarel/"},
        {"installed, read-only bin", false, true, true, BSCPaths::RunMode::Installed, "share/lumarel/"},
        {"copy on a read-only medium", true, false, true, BSCPaths::RunMode::Installed, "bin/"},
        {"both: the program's own data wins", true, true, false, BSCPaths::RunMode::Portable, "bin/"},
        {"no data anywhere", false, false, false, BSCPaths::RunMode::Portable, "bin/"},
    };
    const BSCPaths::UserFolders user{"/home/u/.config/lumarel/", "/home/u/Documents/Lumarel/", "/home/u/.cache/lumarel/"};
    for (const Case& c : cases) {
        const fs::path root = root_ / c.what;
        fs::create_directories(root / "bin");
        fs::create_directories(root / "share" / "lumarel");
        if (c.dataBesideProgram) std::ofstream(root / "bin" / "bsc.sqlite") << "x";
        if (c.dataInShare) std::ofstream(root / "share" / "lumarel" / "bsc.sqlite") << "x";
        if (c.readOnlyProgramFolder) {
            makeReadOnly(root / "bin");
        } else if (geteuid() == 0) {
            ASSERT_EQ(::chown((root / "bin").c_str(), 65534, 65534), 0);  // writable for the child
        }
        const std::string base = root.string() + "/";
        const BSCPaths::Folders expected =
            c.mode == BSCPaths::RunMode::Portable
                ? BSCPaths::Folders{base + c.dataFolder, base + c.dataFolder, base + c.dataFolder + "Export/",
                                    base + c.dataFolder + "Temporary/", true, c.mode, ""}
                : BSCPaths::Folders{base + c.dataFolder, user.Settings, user.Documents, user.Cache, false, c.mode, ""};
        const fs::path bin = root / "bin";
        const int result = runUnprivileged([&] {
            const BSCPaths::Folders chosen = BSCPaths::ChooseFolders(bin, user);
            if (chosen.Mode != expected.Mode) return 1;
            if (chosen.DataFolder != expected.DataFolder) return 2;
            if (chosen.SettingsFolder != expected.SettingsFolder) return 3;
            if (chosen.ExportFolder != expected.ExportFolder) return 4;
            if (chosen.TemporaryFolder != expected.TemporaryFolder) return 5;
            if (chosen.Reason.empty()) return 6;
            // Choosing creates nothing.
            if (fs::exists(bin / "Export") || fs::exists(bin / "tmp~.dat")) return 7;
            return 0;
        });
        EXPECT_EQ(result, 0) << c.what;
    }
}

// The installed program's folders are made with the levels above them; the
// program's own folder is left alone.
TEST_F(BSCPathsTest, InstalledWorkingFoldersAreCreatedInTheUsersFolders) {
    const BSCPaths::Folders folders{(root_ / "share/").string(),     (root_ / "home/.config/lumarel/").string(),
                                    (root_ / "home/Documents/Lumarel/").string(), (root_ / "home/.cache/lumarel/").string(),
                                    false, BSCPaths::RunMode::Installed, "test"};
    BSCPaths::CreateWorkingFolders(folders);
    for (const std::string& folder : {folders.SettingsFolder, folders.ExportFolder, folders.TemporaryFolder})
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_FALSE(fs::exists(root_ / "share"));
}

TEST(ExecutableFolder, IsTheFolderOfTheRunningProgram) {
    EXPECT_TRUE(fs::exists(BSCPaths::ExecutableFolder() / "paths_tests"));
}

}  // namespace
