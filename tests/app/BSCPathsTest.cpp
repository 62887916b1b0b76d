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

// The temporary folder is needed from the start; the export folder only at
// the first export, which has its own way out.
TEST_F(BSCPathsTest, WorkingFolderThatCannotBeCreatedAbortsWithItsName) {
    makeReadOnly(root_);
    const fs::path root = root_;
    const int result = runUnprivileged([root] {
        try {
            BSCPaths::PrepareFolders(root);
            return 1;
        } catch (const BSCPaths::FolderCreationError& error) {
            const std::string message = error.what();
            return message.find(root.string() + "/Temporary/") != std::string::npos ? 0 : 2;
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

// The documents folder may be on a drive that is not mounted today: the
// program still starts, with its settings and temporary folders, and the
// first export is offered in the fallback folder with the reason the export
// folder cannot be made.
TEST_F(BSCPathsTest, UnusableExportFolderDoesNotStopTheStartAndExportsFallBackWithTheReason) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& documents);
        const char* reason;  // after the documents folder's path
    };
    const Case cases[] = {
        {"a link to an unmounted drive",
         [](const fs::path& documents) {
             fs::create_symlink(documents.parent_path() / "unmounted" / "Documents", documents);
         },
         " is a link to {home}unmounted/Documents, which does not exist"},
        {"a link to a file",
         [](const fs::path& documents) {
             std::ofstream(documents.parent_path() / "notes.txt") << "x";
             fs::create_symlink(documents.parent_path() / "notes.txt", documents);
         },
         " is a link to {home}notes.txt, which is not a folder"},
        {"a file", [](const fs::path& documents) { std::ofstream(documents) << "x"; }, " is not a folder"},
    };
    for (const Case& c : cases) {
        const fs::path home = root_ / c.what;
        fs::create_directories(home);
        c.make(home / "Documents");
        const BSCPaths::Folders folders{(root_ / "share/").string(), (home / ".config/lumarel/").string(),
                                        (home / "Documents/Lumarel/").string(), (home / ".cache/lumarel/").string(),
                                        false, BSCPaths::RunMode::Installed, "test"};
        EXPECT_NO_THROW(BSCPaths::CreateWorkingFolders(folders)) << c.what;
        EXPECT_TRUE(fs::is_directory(folders.SettingsFolder)) << c.what;
        EXPECT_TRUE(fs::is_directory(folders.TemporaryFolder)) << c.what;

        const BSCPaths::ExportFolderChoice choice = BSCPaths::ChooseExportFolder(folders.ExportFolder, home.string());
        EXPECT_EQ(choice.Folder, home.string() + "/") << c.what;
        std::string reason = (home / "Documents").string() + c.reason;
        if (const std::size_t at = reason.find("{home}"); at != std::string::npos)
            reason.replace(at, 6, home.string() + "/");
        EXPECT_EQ(choice.Problem, "Cannot create the folder \"" + folders.ExportFolder + "\": " + reason +
                                      ". Files are offered in \"" + home.string() + "/\" instead.")
            << c.what;
    }
}

TEST_F(BSCPathsTest, UsableExportFolderIsMadeAtTheExportAndNeedsNoFallback) {
    const std::string exports = (root_ / "Documents" / "Lumarel").string();
    const BSCPaths::ExportFolderChoice choice = BSCPaths::ChooseExportFolder(exports, root_.string());
    EXPECT_EQ(choice.Folder, exports + "/");
    EXPECT_EQ(choice.Problem, "");
    EXPECT_TRUE(fs::is_directory(exports));
}

// A relative XDG_CONFIG_HOME or XDG_CACHE_HOME is invalid and ignored, as the
// XDG rules say: the settings and the cache go below the home folder, never
// into the folder the program was started from. Absolute ones are followed.
TEST_F(BSCPathsTest, RelativeXdgBaseFoldersAreIgnored) {
    struct Case {
        const char* config;
        const char* cache;
        std::string settings;
        std::string cacheFolder;
    };
    const std::string home = (root_ / "home").string();
    const Case cases[] = {
        {"settings", "cache", home + "/.config/lumarel/", home + "/.cache/lumarel/"},
        {"./here/config", "../cache", home + "/.config/lumarel/", home + "/.cache/lumarel/"},
        {"", "", home + "/.config/lumarel/", home + "/.cache/lumarel/"},
        {"/elsewhere/config", "/elsewhere/cache", "/elsewhere/config/lumarel/", "/elsewhere/cache/lumarel/"},
    };
    fs::create_directories(root_ / "started-here");
    for (const Case& c : cases) {
        const fs::path startedHere = root_ / "started-here";
        const int result = runUnprivileged([&] {
            if (::chdir(startedHere.c_str()) != 0) return 10;
            ::setenv("HOME", home.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", c.config, 1);
            ::setenv("XDG_CACHE_HOME", c.cache, 1);
            const BSCPaths::UserFolders user = BSCPaths::DesktopUserFolders();
            if (user.Settings != c.settings) return 1;
            if (user.Cache != c.cacheFolder) return 2;
            return 0;
        });
        EXPECT_EQ(result, 0) << "XDG_CONFIG_HOME=" << c.config << " XDG_CACHE_HOME=" << c.cache;
    }
}

TEST(ExecutableFolder, IsTheFolderOfTheRunningProgram) {
    EXPECT_TRUE(fs::exists(BSCPaths::ExecutableFolder() / "paths_tests"));
}

}  // namespace
