#include "mkdata/MkdataMain.h"

#include "astro/ConstellationBoundaries.h"

#include "MkdataTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace mkdata::testing;

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

CommandResult run(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    CommandResult result;
    result.status = mkdata::runMkdata(arguments, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

TEST(MkdataCommand, HelpStatesTheMarkRules) {
    const CommandResult result = run({"--help"});
    EXPECT_EQ(result.status, mkdata::ExitSuccess);
    EXPECT_NE(result.out.find("bsc.sqlite"), std::string::npos);
    EXPECT_NE(result.out.find("MarkAsVariable    1 when the star has a variable-star identification"),
              std::string::npos) << result.out;
    EXPECT_NE(result.out.find("MarkAsDouble      1 when the star has a double/multiple code or an ADS number"),
              std::string::npos) << result.out;
    for (const char* rule : {"Magnitude  the visual magnitude observers' references give, from the",
                             "Selection  every cluster, nebula and galaxy group with a magnitude or a size;",
                             "Name       what the chart labels: \"M 31\" where there is a Messier number,",
                             "--magnitudes FILE  our table of published deep-sky magnitudes"})
        EXPECT_NE(result.out.find(rule), std::string::npos) << rule;
}

TEST(MkdataCommand, WrongCommandLinesAreUsageErrors) {
    const std::vector<std::vector<std::string>> wrong = {
        {"--bogus"}, {"nothing.dat"}, {"--catalogues"}, {"--data-folder="}, {"--catalogues-x", "dir"}, {"--magnitudes"}};
    for (const auto& arguments : wrong) {
        const CommandResult result = run(arguments);
        EXPECT_EQ(result.status, mkdata::ExitUsage) << arguments.front();
        EXPECT_NE(result.err.find("lumarel-mkdata --help"), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

class MkdataRunTest : public testing::Test {
protected:
    void SetUp() override {
        if (!astro::BoundariesAvailable()) GTEST_SKIP() << "built without the boundary catalogue";
        copyFixtureCatalogues(scratch.path() / "catalogues");
    }
    ScratchFolder scratch;
};

TEST_F(MkdataRunTest, BuildsIntoANewDataFolderAndReportsWhatItBuilt) {
    const fs::path data = scratch.path() / "new" / "data";
    const CommandResult result = run({"--catalogues", (scratch.path() / "catalogues").string(), "--data-folder=" + data.string(),
                            "bsc.sqlite"});
    ASSERT_EQ(result.status, mkdata::ExitSuccess) << result.err;
    EXPECT_NE(result.out.find("bsc.sqlite: 6 stars (5 with a position), 5 remark lines, 2 proper names"),
              std::string::npos) << result.out;
    EXPECT_EQ(queryValue(data / "bsc.sqlite", "SELECT COUNT(*) FROM BSC WHERE Con IS NOT NULL"), mkdata::Value{5LL});
}

TEST_F(MkdataRunTest, AMalformedSourceFailsWithFileAndLine) {
    const fs::path catalog = scratch.path() / "catalogues" / "bsc5" / "catalog";
    overwriteBytes(catalog, 2, 1, "12X4");
    const CommandResult result = run({"--catalogues", (scratch.path() / "catalogues").string(), "--data-folder",
                            scratch.path().string()});
    EXPECT_EQ(result.status, mkdata::ExitFailure);
    EXPECT_NE(result.err.find("bsc.sqlite not built: " + catalog.string() + ":2: "), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(scratch.path() / "bsc.sqlite"));
}

}  // namespace
