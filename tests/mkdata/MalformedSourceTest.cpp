/*
 * Tests that buildBscDatabase refuses a damaged source. Each parameter overwrites one spot in a
 * fresh copy of the fixture catalogues, and the build must throw a SourceError whose message
 * starts with that file's path and line and contains the expected reason. Neither bsc.sqlite nor
 * its .partial may be left, and a database from an earlier run must keep its content. A missing
 * source file is refused the same way, with a message naming it as unable to be opened.
 */
#include "mkdata/BscSqliteOutput.h"
#include "mkdata/SourceError.h"

#include "MkdataTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace mkdata::testing;

// One bad spot written into a copy of the fixtures.
struct Defect {
    // The catalogue folder is the scratch copy made in SetUp, and line and byte are 1-based.
    const char* file;  // relative to the catalogue folder
    int line;
    int byte;
    const char* text;
    const char* reason;  // part of the expected message
};

void PrintTo(const Defect& defect, std::ostream* out) {
    *out << defect.file << ":" << defect.line << " byte " << defect.byte << " \"" << defect.text << "\"";
}

// SetUp damages the copy before each test body runs, so both tests see the same broken source.
class MalformedSourceTest : public testing::TestWithParam<Defect> {
protected:
    void SetUp() override {
        copyFixtureCatalogues(scratch.path());
        const Defect& defect = GetParam();
        overwriteBytes(scratch.path() / defect.file, defect.line, defect.byte, defect.text);
        target = scratch.path() / "bsc.sqlite";
    }

    // The message of the failed build, or a test failure when it succeeded.
    std::string buildError() {
        try {
            mkdata::buildBscDatabase(mkdata::BscSources::in(scratch.path()), target, fixtureLocator());
        } catch (const mkdata::SourceError& error) {
            return error.what();
        }
        ADD_FAILURE() << "the malformed source was accepted";
        return {};
    }

    ScratchFolder scratch;
    fs::path target;
};

TEST_P(MalformedSourceTest, StopsNamingFileAndLineAndBuildsNothing) {
    const Defect& defect = GetParam();
    const std::string message = buildError();
    const std::string place = (scratch.path() / defect.file).string() + ":" + std::to_string(defect.line) + ": ";
    // rfind from position 0 matches only at the start, so the message must begin with the file
    // path and line.
    EXPECT_EQ(message.rfind(place, 0), 0u) << message;
    EXPECT_NE(message.find(defect.reason), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(target.string() + ".partial"));
}

TEST_P(MalformedSourceTest, LeavesTheOldDatabaseUntouched) {
    const std::string old = "the database of an earlier, good run";
    writeText(target, old);
    buildError();
    EXPECT_EQ(readText(target), old);
    EXPECT_FALSE(fs::exists(target.string() + ".partial"));
}

// The catalogue defects cover the HR number and its order, the Greek letter and constellation, RA
// and Dec fields, Vmag, a byte past the record length and a tab. The notes and star-name defects
// cover an unknown category, HR numbers the catalogue lacks, a second name for one star and a
// broken header row.
INSTANTIATE_TEST_SUITE_P(
    Defects, MalformedSourceTest,
    testing::Values(
        Defect{"bsc5/catalog", 2, 1, "12X4", "the HR number (bytes 1-4) is not a whole number"},
        Defect{"bsc5/catalog", 4, 1, "   2", "above the previous record's 3"},
        Defect{"bsc5/catalog", 3, 8, "Xyz", "unknown Greek letter \"Xyz\""},
        Defect{"bsc5/catalog", 3, 12, "Abc", "unknown constellation \"Abc\""},
        Defect{"bsc5/catalog", 1, 78, "61", "minutes of right ascension"},
        Defect{"bsc5/catalog", 1, 76, "  ", "the hours"},
        Defect{"bsc5/catalog", 1, 84, " ", "needs a sign"},
        Defect{"bsc5/catalog", 1, 85, "95", "the degrees"},
        Defect{"bsc5/catalog", 2, 103, " 4.x0", "Vmag (bytes 103-107) is not a number"},
        Defect{"bsc5/catalog", 1, 198, "X", "198 bytes long"},
        Defect{"bsc5/catalog", 2, 30, "\t", "byte 30 is not a printable ASCII character"},
        Defect{"bsc5/notes", 2, 8, "XYZ ", "unknown remark category"},
        Defect{"bsc5/notes", 1, 2, "abcd", "the HR number"},
        Defect{"bsc5/notes", 3, 2, "   9", "HR 9, which the catalogue does not have"},
        Defect{"bsc5/notes", 4, 12, "x", "byte 12"},
        Defect{"names/iau-star-names.txt", 2, 19, "HR 7a", "no valid HR number"},
        Defect{"names/iau-star-names.txt", 4, 19, "HR 2  ", "a second name for HR 2"},
        Defect{"names/iau-star-names.txt", 2, 19, "HR 99", "HR 99, which the catalogue does not have"},
        Defect{"names/iau-star-names.txt", 1, 1, "Star", "header row"}));

// With bsc5/notes removed, the build stops before writing anything, and the message is exactly the
// path followed by ": cannot be opened".
TEST(MissingSource, IsNamedAndNothingIsBuilt) {
    ScratchFolder scratch;
    copyFixtureCatalogues(scratch.path());
    fs::remove(scratch.path() / "bsc5" / "notes");
    const fs::path target = scratch.path() / "bsc.sqlite";
    try {
        mkdata::buildBscDatabase(mkdata::BscSources::in(scratch.path()), target, fixtureLocator());
        FAIL() << "built without the notes";
    } catch (const mkdata::SourceError& error) {
        EXPECT_EQ(std::string(error.what()), (scratch.path() / "bsc5" / "notes").string() + ": cannot be opened");
    }
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
