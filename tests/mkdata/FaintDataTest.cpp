#include "mkdata/FaintDataOutput.h"
#include "mkdata/MkdataMain.h"
#include "mkdata/SourceError.h"

#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/TypedValueReader.h"

#include "MkdataTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace mkdata::testing;
using mkdata::FaintSourceStar;

// The faint stars of a written faint.dat, through the chart's own reader.
std::vector<chart::TFaintStar> readFaintFile(const fs::path& path) {
    const std::vector<char> bytes = chart::ReadDataFile(path);
    chart::TTypedValueReader reader(bytes, path.string());
    chart::TFaintSlots slots(chart::FaintSlotCount);
    const chart::TDataFileContents contents = chart::ReadFaintStars(reader, slots);
    EXPECT_TRUE(contents.HeaderMatched);
    EXPECT_TRUE(reader.AtEnd());
    std::vector<chart::TFaintStar> stars;
    for (int i = 0; i < contents.Count; ++i) stars.push_back(*slots[static_cast<std::size_t>(i)]);
    return stars;
}

class FaintDataTest : public testing::Test {
protected:
    void SetUp() override {
        copyFixtureCatalogues(scratch.path());
        target = scratch.path() / "faint.dat";
    }
    mkdata::FaintSources sources() const { return mkdata::FaintSources::in(scratch.path()); }

    ScratchFolder scratch;
    fs::path target;
};

TEST_F(FaintDataTest, WritesTheStarsTheCatalogueDoesNotHave) {
    const mkdata::FaintSummary summary = mkdata::buildFaintData(sources(), target);
    EXPECT_EQ(summary.sourceStars, 6);
    EXPECT_EQ(summary.catalogueStars, 2);
    EXPECT_EQ(summary.written, 4);
    EXPECT_FALSE(fs::exists(target.string() + ".partial"));

    const std::vector<chart::TFaintStar> stars = readFaintFile(target);
    ASSERT_EQ(stars.size(), 4u);
    // IDs are the lines of the source: 4 and 5 were HR 2 and HR 3.
    std::vector<int> ids;
    for (const auto& star : stars) ids.push_back(star.ID());
    EXPECT_EQ(ids, (std::vector<int>{6, 7, 9, 10}));

    const chart::TFaintStar& polar = stars[2];  // 023149.09 +891550.8, +44.2 and -11.7 mas/yr
    EXPECT_NEAR(polar.RA2000(), (2 + 31 / 60.0 + 49.09 / 3600) * 15, 1e-12);
    EXPECT_NEAR(polar.Dec2000(), 89 + 15 / 60.0 + 50.8 / 3600, 1e-12);
    EXPECT_EQ(polar.Magnitude(), 8);
    EXPECT_DOUBLE_EQ(polar.PMRA(), 44.2 / 3.6e6);
    EXPECT_DOUBLE_EQ(polar.PMDec(), -11.7 / 3.6e6);
    // 00 32 60.00 -62 55 54.4: sixty seconds are taken as they stand.
    EXPECT_DOUBLE_EQ(stars[3].RA2000(), 8.25);
    EXPECT_NEAR(stars[3].Dec2000(), -(62 + 55 / 60.0 + 54.4 / 3600), 1e-12);
}

TEST(FaintStarMatch, ACatalogueStarIsWithinOneArcminuteAndOneMagnitude) {
    const std::vector<mkdata::CataloguePlace> catalogue = {{100, 20, 5.0}, {359.9999, 0, 3.0}, {45, 89.99, 4.0}};
    const struct {
        const char* what;
        double ra, dec, magnitude;
        bool catalogueStar;
    } cases[] = {
        {"the same place and brightness", 100, 20, 5.0, true},
        {"59 arcseconds north", 100, 20 + 59 / 3600.0, 5.0, true},
        {"61 arcseconds north", 100, 20 + 61 / 3600.0, 5.0, false},
        {"a minute of RA east, less than 1' on the sky at dec 20", 100 + 1 / 60.0, 20, 5.0, true},
        {"one magnitude fainter", 100, 20, 6.0, true},
        {"more than one magnitude fainter", 100, 20, 6.01, false},
        {"across 0h", 0.0001, 0, 3.5, true},
        {"across the pole", 225, 89.995, 4.0, true},
    };
    for (const auto& c : cases) {
        FaintSourceStar star;
        star.line = 1;
        star.ra = c.ra;
        star.dec = c.dec;
        star.magnitude = c.magnitude;
        EXPECT_EQ(mkdata::faintStarsBeyondCatalogue({star}, catalogue).empty(), c.catalogueStar) << c.what;
    }
}

struct FaintDefect {
    int line;
    int byte;
    const char* text;
    const char* reason;
};

void PrintTo(const FaintDefect& d, std::ostream* out) { *out << "line " << d.line << " byte " << d.byte << " \"" << d.text << "\""; }

class MalformedFaintSourceTest : public FaintDataTest, public testing::WithParamInterface<FaintDefect> {};

TEST_P(MalformedFaintSourceTest, StopsNamingFileAndLineAndLeavesTheOldFile) {
    const FaintDefect& defect = GetParam();
    const fs::path stars = scratch.path() / "faint" / "stars.dat";
    overwriteBytes(stars, defect.line, defect.byte, defect.text);
    writeText(target, "the faint.dat of an earlier run");
    try {
        mkdata::buildFaintData(sources(), target);
        ADD_FAILURE() << "the malformed source was accepted";
    } catch (const mkdata::SourceError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind(stars.string() + ":" + std::to_string(defect.line) + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(defect.reason), std::string::npos) << message;
    }
    EXPECT_EQ(readText(target), "the faint.dat of an earlier run");
    EXPECT_FALSE(fs::exists(target.string() + ".partial"));
}

INSTANTIATE_TEST_SUITE_P(
    Defects, MalformedFaintSourceTest,
    testing::Values(FaintDefect{4, 1, "24", "the hours (bytes 1-2) must be 2 digits from 0 to 23"},
                    FaintDefect{5, 3, "6x", "the minutes of right ascension"},
                    FaintDefect{6, 5, "61.00", "the seconds of right ascension (bytes 5-9) must be a number from 0 to 60"},
                    FaintDefect{7, 11, " ", "needs a sign"},
                    FaintDefect{9, 12, "91", "the degrees"},
                    FaintDefect{9, 12, "90", "beyond the pole"},
                    FaintDefect{10, 21, "   1.2.3 ", "the proper motion in right ascension (bytes 21-29) is not a number"},
                    FaintDefect{10, 47, "     ", "the magnitude (bytes 47-51) is missing"},
                    FaintDefect{6, 40, "\t", "byte 40 is not a printable ASCII character"}));

TEST_F(FaintDataTest, AShortLineIsMalformed) {
    const fs::path stars = scratch.path() / "faint" / "stars.dat";
    writeText(stars, readText(stars) + "123456.78 +123456.7\n");
    EXPECT_THROW(mkdata::buildFaintData(sources(), target), mkdata::SourceError);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(FaintDataTest, TheCommandBuildsItAndNamesAMissingSource) {
    std::ostringstream out, err;
    ASSERT_EQ(mkdata::runMkdata({"--catalogues", scratch.path().string(), "--data-folder", scratch.path().string(),
                                 "faint.dat"},
                                out, err),
              mkdata::ExitSuccess)
        << err.str();
    EXPECT_NE(out.str().find("faint.dat: 4 faint stars (6 in the source, 2 of them catalogue stars)"),
              std::string::npos)
        << out.str();
    fs::remove(scratch.path() / "faint" / "stars.dat");
    std::ostringstream out2, err2;
    EXPECT_EQ(mkdata::runMkdata({"--catalogues", scratch.path().string(), "--data-folder", scratch.path().string(),
                                 "faint.dat"},
                                out2, err2),
              mkdata::ExitFailure);
    EXPECT_NE(err2.str().find("faint.dat not built: " + (scratch.path() / "faint" / "stars.dat").string() +
                              ": cannot be opened"),
              std::string::npos)
        << err2.str();
    EXPECT_EQ(readFaintFile(target).size(), 4u);  // the earlier file stays
}

}  // namespace
