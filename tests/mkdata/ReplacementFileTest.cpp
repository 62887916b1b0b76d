#include "mkdata/ReplacementFile.h"

#include "MkdataTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace mkdata::testing;

TEST(ReplacementFile, OnlyACommitReplacesTheTarget) {
    ScratchFolder scratch;
    const fs::path target = scratch.path() / "bsc.sqlite";
    writeText(target, "old");
    fs::path temporary;
    {
        mkdata::ReplacementFile file(target);
        temporary = file.temporaryPath();
        EXPECT_EQ(temporary.parent_path(), target.parent_path());
        writeText(temporary, "half");
    }
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(readText(target), "old");
    {
        mkdata::ReplacementFile file(target);
        writeText(file.temporaryPath(), "new");
        file.commit();
    }
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(readText(target), "new");
}

TEST(ReplacementFile, ClearsWhatAnInterruptedRunLeftBehind) {
    ScratchFolder scratch;
    const fs::path target = scratch.path() / "bsc.sqlite";
    writeText(target.string() + ".partial", "left by a killed run");
    mkdata::ReplacementFile file(target);
    EXPECT_FALSE(fs::exists(file.temporaryPath()));
}

TEST(ReplacementFile, AFailedRenameKeepsTheTargetAndDropsTheNewFile) {
    ScratchFolder scratch;
    const fs::path target = scratch.path() / "bsc.sqlite";
    fs::create_directories(target / "in the way");
    fs::path temporary;
    {
        mkdata::ReplacementFile file(target);
        temporary = file.temporaryPath();
        writeText(temporary, "new");
        EXPECT_THROW(file.commit(), fs::filesystem_error);
    }
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_TRUE(fs::is_directory(target / "in the way"));
}

}  // namespace
