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

TEST(ExecutableFolder, IsTheFolderOfTheRunningProgram) {
    EXPECT_TRUE(fs::exists(BSCPaths::ExecutableFolder() / "paths_tests"));
}

}  // namespace
