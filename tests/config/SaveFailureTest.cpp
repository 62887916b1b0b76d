#include "config/FreeBase.h"

#include "config/StoreFixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A save that cannot complete must leave the previous settings file exactly
// as it was. The failures are made real in a forked child: a file-size limit
// makes the kernel refuse (or kill the process at) the write that crosses it,
// and a folder the process may not write to refuses the new file; both work
// when the tests run as root, where permission bits on files do not.

namespace {

using namespace config;
using storetest::Bytes;
using storetest::ReadFile;
using storetest::TempFolder;
using storetest::WriteFile;

struct ChildEnd {
    bool exited;
    int status;  // exit code, or the signal that ended the child
};

ChildEnd RunInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    if (WIFEXITED(raw)) return {true, WEXITSTATUS(raw)};
    return {false, WIFSIGNALED(raw) ? WTERMSIG(raw) : -1};
}

// Opens the store, adds enough to make the new file larger than the limit,
// closes it and returns LastError (100 + code if OnError saw another code).
int SaveLargerStore(const std::string& file) {
    TFreeBase store(storetest::FixedClock);
    int reported = 0;
    store.SetOnError([&](TFreeBase&, std::int32_t& code) { reported = code; });
    store.SetFileName(file);
    if (!store.Open()) return 90;
    store.WriteString("Main\\Notes", std::string(4000, 'n'));
    store.Close();
    return reported == store.LastError() ? store.LastError() : 100 + reported;
}

void LimitFileSize(rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

class SaveFailure : public testing::Test {
protected:
    TempFolder folder;
    std::string file = folder.File("bsc.ini");

    void SetUp() override { WriteFile(file, storetest::MainLeftStoreV2); }

    void ExpectPreviousFileIntact() {
        EXPECT_EQ(ReadFile(file), storetest::MainLeftStoreV2);
        TFreeBase reader;
        reader.SetFileName(file);
        reader.SetOpenFlag(TFBOpenFlag::ReadOnly);
        ASSERT_TRUE(reader.Open());
        EXPECT_EQ(reader.ReadInteger("Main\\Left", 0), 100);
        EXPECT_EQ(reader.ReadString("Main\\Notes", "none"), "none");
    }

    long FilesInFolder() const {
        return std::distance(std::filesystem::directory_iterator(folder.Path()), {});
    }
};

TEST_F(SaveFailure, FailedWriteReportsFourAndLeavesNoTemporaryFile) {
    const ChildEnd end = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
        LimitFileSize(1024);
        return SaveLargerStore(file);
    });
    ASSERT_TRUE(end.exited) << "signal " << end.status;
    EXPECT_EQ(end.status, 4);
    ExpectPreviousFileIntact();
    EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(SaveFailure, ProcessKilledInTheMiddleOfTheSaveLeavesThePreviousFile) {
    const ChildEnd end = RunInChild([&] {
        LimitFileSize(1024);  // the kernel kills the writer with SIGXFSZ
        return SaveLargerStore(file);
    });
    ASSERT_FALSE(end.exited) << "exit " << end.status;
    EXPECT_EQ(end.status, SIGXFSZ);
    ExpectPreviousFileIntact();
}

TEST_F(SaveFailure, FolderThatCannotBeWrittenReportsFour) {
    const bool root = ::geteuid() == 0;
    // The child runs as nobody, who may read the folder and file but not
    // write there; without root the folder itself is made read-only.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(root ? 0755 : 0555));
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    const ChildEnd end = RunInChild([&] {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 91;
        return SaveLargerStore(file);
    });
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(0700));
    ASSERT_TRUE(end.exited) << "signal " << end.status;
    EXPECT_EQ(end.status, 4);
    ExpectPreviousFileIntact();
    EXPECT_EQ(FilesInFolder(), 1);
}

// The folder is writable, the file itself is not: the user has made it
// read-only, and a save must respect that as an in-place rewrite would.
TEST_F(SaveFailure, ReadOnlyFileIsNotReplaced) {
    const bool root = ::geteuid() == 0;
    if (root) {
        // Root may write any file, so the child runs as nobody, owning both.
        ASSERT_EQ(::chown(folder.Path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    std::filesystem::permissions(file, std::filesystem::perms(0444));
    const ChildEnd end = RunInChild([&] {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 91;
        return SaveLargerStore(file);
    });
    ASSERT_TRUE(end.exited) << "signal " << end.status;
    EXPECT_EQ(end.status, 4);
    ExpectPreviousFileIntact();
    EXPECT_EQ(FilesInFolder(), 1);
}

}  // namespace
