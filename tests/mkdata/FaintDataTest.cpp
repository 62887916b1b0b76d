/*
 * Tests the faint-star build. buildFaintData reads faint/stars.dat from the catalogue folder,
 * drops each star that matches a catalogue star, and writes faint.dat, which readFaintFile reads
 * back through the chart's own reader. faintStarsBeyondCatalogue holds the matching rule and is
 * tested alone against hand-made places, and a separate test checks a built faint.dat against
 * bsc.sqlite by brute search. The remaining tests break the source or remove it, then expect a
 * SourceError or a failing command that names the file. Any earlier faint.dat must stay as it was,
 * with no .partial file left behind.
 */
#include "mkdata/FaintDataOutput.h"
#include "mkdata/MkdataMain.h"
#include "mkdata/SourceError.h"

#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/TypedValueReader.h"

#include "MkdataTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using namespace mkdata::testing;
using mkdata::FaintSourceStar;

// The faint stars of a written faint.dat, through the chart's own reader.
std::vector<chart::TFaintStar> readFaintFile(const fs::path& path) {
    // Reads the whole file into memory, then decodes it into fixed slots. The header must match
    // and every byte must be consumed, so trailing bytes fail the test. Only the first Count slots
    // are filled, and each is copied out.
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
    // Of 6 source stars, 2 are dropped as catalogue stars, leaving 4 written; no .partial file may
    // remain after a successful build.
    const mkdata::FaintSummary summary = mkdata::buildFaintData(sources(), target);
    EXPECT_EQ(summary.sourceStars, 6);
    EXPECT_EQ(summary.catalogueStars, 2);
    EXPECT_EQ(summary.written, 4);
    EXPECT_FALSE(fs::exists(target.string() + ".partial"));

    const std::vector<chart::TFaintStar> stars = readFaintFile(target);
    ASSERT_EQ(stars.size(), 4u);
    // IDs are the lines of the source: 4 and 6 lie on HR 2 and HR 1 (6 a
    // magnitude and a half fainter); 5 is 30" from HR 3, a star of its own.
    std::vector<int> ids;
    for (const auto& star : stars) ids.push_back(star.ID());
    EXPECT_EQ(ids, (std::vector<int>{5, 7, 9, 10}));

    const chart::TFaintStar& polar = stars[2];  // 023149.09 +891550.8, +44.2 and -11.7 mas/yr
    // 02 31 49.09 is (2 + 31/60 + 49.09/3600) = 2.530303 hours, and times 15 that is about 37.9545
    // degrees.
    EXPECT_NEAR(polar.RA2000(), (2 + 31 / 60.0 + 49.09 / 3600) * 15, 1e-12);
    EXPECT_NEAR(polar.Dec2000(), 89 + 15 / 60.0 + 50.8 / 3600, 1e-12);
    EXPECT_EQ(polar.Magnitude(), 8);
    // Proper motions are read in mas/yr and stored in degrees per year. 3.6e6 mas make one degree,
    // so 44.2 becomes about 1.228e-5.
    EXPECT_DOUBLE_EQ(polar.PMRA(), 44.2 / 3.6e6);
    EXPECT_DOUBLE_EQ(polar.PMDec(), -11.7 / 3.6e6);
    // 00 32 60.00 -62 55 54.4: sixty seconds are taken as they stand.
    EXPECT_DOUBLE_EQ(stars[3].RA2000(), 8.25);
    EXPECT_NEAR(stars[3].Dec2000(), -(62 + 55 / 60.0 + 54.4 / 3600), 1e-12);
}

// The same star: within 5" whatever the magnitudes, or within 20" and 0.2
// magnitudes of a catalogue star or of the light of the catalogue stars that
// near; any other neighbour is a star of its own.
TEST(FaintStarMatch, ACatalogueStarIsTheSamePlaceOrNearAndAsBright) {
    // A source star counts as a catalogue star when faintStarsBeyondCatalogue returns nothing for
    // it. Distances are measured on the sky, so 4" of RA at dec 20 is 4·cos 20° ≈ 3.76". The star
    // at 0.0001 lies 0.72" from the one at 359.9999. Near the pole, 225° at 89.9998 and 45° at
    // 89.999 lie on opposite sides, 0.0012° = 4.32" apart.
    const double arcsecond = 1 / 3600.0;
    // The pair at RA 200 lies 12" apart, two stars of 4.0 each. Together their light is 4 -
    // 2.5·log10 2 ≈ 3.25. A star 6" from both is beyond 5" of each, so 3.3 matches the pair's
    // light within 0.2 and 3.5 does not.
    const std::vector<mkdata::CataloguePlace> catalogue = {
        {100, 20, 5.0}, {359.9999, 0, 3.0}, {45, 89.999, 4.0},
        {200, 10, 4.0}, {200, 10 + 12 * arcsecond, 4.0},  // a pair the catalogue lists as two
    };
    const struct {
        const char* what;
        double ra, dec, magnitude;
        bool catalogueStar;
    } cases[] = {
        {"the same place and brightness", 100, 20, 5.0, true},
        {"4\" north, 3 magnitudes fainter: a variable or an unresolved pair", 100, 20 + 4 * arcsecond, 8.0, true},
        {"6\" north, 3 magnitudes fainter: a companion", 100, 20 + 6 * arcsecond, 8.0, false},
        {"19\" north, 0.19 magnitudes fainter", 100, 20 + 19 * arcsecond, 5.19, true},
        {"19\" north, 0.21 magnitudes fainter", 100, 20 + 19 * arcsecond, 5.21, false},
        {"21\" north, as bright", 100, 20 + 21 * arcsecond, 5.0, false},
        {"4\" of RA east at dec 20, less than 4\" on the sky", 100 + 4 * arcsecond, 20, 9.0, true},
        {"between the pair, as bright as both together", 200, 10 + 6 * arcsecond, 3.3, true},
        {"between the pair, fainter than both together", 200, 10 + 6 * arcsecond, 3.5, false},
        {"across 0h", 0.0001, 0, 3.5, true},
        {"across the pole", 225, 89.9998, 4.0, true},
    };
    for (const auto& c : cases) {
        FaintSourceStar star;
        star.line = 1;
        star.ra = c.ra;
        star.dec = c.dec;
        star.magnitude = c.magnitude;
        // Each star is checked alone; an empty result means it matched and would be dropped.
        EXPECT_EQ(mkdata::faintStarsBeyondCatalogue({star}, catalogue).empty(), c.catalogueStar) << c.what;
    }
}

// The built faint.dat against the built catalogue, checked by plain search:
// no faint star is one of the catalogue's, and real companions stay.
TEST(BuiltFaintData, HoldsNoCatalogueStarAndKeepsTheCompanions) {
    // Runs only when both built files are in the data folder, and is skipped otherwise.
    const fs::path faintFile = fs::path(LUMAREL_DATA_FOLDER) / "faint.dat";
    const fs::path database = fs::path(LUMAREL_DATA_FOLDER) / "bsc.sqlite";
    if (!fs::exists(faintFile) || !fs::exists(database)) GTEST_SKIP() << "no built data files";
    struct Place {
        double ra, dec, magnitude;
    };
    std::vector<Place> catalogue;
    // FRA and FDEC are stored in radians and are converted to degrees; rows without a place or a V
    // magnitude are left out.
    for (const auto& row : query(database, "SELECT FRA, FDEC, Vmag FROM BSC WHERE FRA IS NOT NULL AND Vmag IS NOT NULL"))
        catalogue.push_back({std::get<double>(row[0]) * 180 / M_PI, std::get<double>(row[1]) * 180 / M_PI,
                             std::get<double>(row[2])});
    // Sorting by declination lets lower_bound find the band of catalogue stars near each faint
    // star instead of scanning every row.
    std::sort(catalogue.begin(), catalogue.end(), [](const Place& a, const Place& b) { return a.dec < b.dec; });
    // Great-circle distance in arcseconds by the spherical law of cosines. The clamp keeps
    // rounding from pushing the cosine past ±1, where acos would give NaN.
    const auto arcseconds = [](double ra1, double dec1, double ra2, double dec2) {
        const double r = M_PI / 180;
        const double c = std::sin(dec1 * r) * std::sin(dec2 * r) + std::cos(dec1 * r) * std::cos(dec2 * r) * std::cos((ra1 - ra2) * r);
        return std::acos(std::clamp(c, -1.0, 1.0)) / r * 3600;
    };

    std::set<int> ids;
    int companions = 0;  // faint stars within 1' of a catalogue star
    for (const chart::TFaintStar& star : readFaintFile(faintFile)) {
        ids.insert(star.ID());
        double flux = 0;
        int within20 = 0;
        bool withinMinute = false;
        // Any star within 1' on the sky also lies within 1' in declination, so the band from dec -
        // 1' to dec + 1' holds every candidate.
        auto it = std::lower_bound(catalogue.begin(), catalogue.end(), star.Dec2000() - 1 / 60.0,
                                   [](const Place& place, double dec) { return place.dec < dec; });
        for (; it != catalogue.end() && it->dec <= star.Dec2000() + 1 / 60.0; ++it) {
            const double distance = arcseconds(it->ra, it->dec, star.RA2000(), star.Dec2000());
            withinMinute = withinMinute || distance <= 60;
            // Within 20", each neighbour must be more than 5" away and differ by more than 0.2
            // magnitudes, the reverse of the matching rule.
            if (distance > 20) continue;
            EXPECT_GT(distance, 5) << "faint star " << star.ID();
            EXPECT_GT(std::fabs(it->magnitude - star.Magnitude()), 0.2) << "faint star " << star.ID();
            // Fluxes add: magnitude m contributes 10^(-0.4m). When two or more stars lie within
            // 20", -2.5·log10 of the sum must also differ from the faint star by more than 0.2.
            flux += std::pow(10.0, -0.4 * it->magnitude);
            ++within20;
        }
        if (within20 > 1) {
            EXPECT_GT(std::fabs(-2.5 * std::log10(flux) - star.Magnitude()), 0.2) << "faint star " << star.ID();
        }
        // Counts faint stars with any catalogue star within 1'; these are the companions the rule
        // keeps.
        companions += withinMinute ? 1 : 0;
    }
    // Line 2677 is HR 927/928 as one star, 8494 is Mira (HR 681) at another
    // brightness; 5118 (27" from HR 2764) and 12467 (sigma Ori D, 12" from
    // HR 1931) are companions of their own.
    EXPECT_FALSE(ids.count(2677));
    EXPECT_FALSE(ids.count(8494));
    EXPECT_TRUE(ids.count(5118));
    EXPECT_TRUE(ids.count(12467));
    EXPECT_GT(companions, 100);
}

// One overwrite in faint/stars.dat: text goes at a 1-based byte of the given line, and reason is
// part of the message expected.
struct FaintDefect {
    int line;
    int byte;
    const char* text;
    const char* reason;
};

// Lets gtest print a failing parameter as its line, byte and text.
void PrintTo(const FaintDefect& d, std::ostream* out) { *out << "line " << d.line << " byte " << d.byte << " \"" << d.text << "\""; }

class MalformedFaintSourceTest : public FaintDataTest, public testing::WithParamInterface<FaintDefect> {};

// The message must begin with the path, the line and ": "; rfind from position 0 matches only at
// the start. The earlier faint.dat must keep its text.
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

// Each value breaks one field: hours 24, minutes "6x", seconds 61.00 (60 itself is read, as shown
// above), a blank sign, degrees 91, degrees 90 refused as beyond the pole, a proper motion with
// two points, a blank magnitude, and a tab.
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

// The appended line ends before its later fields. The build throws, and since no earlier file
// exists, no faint.dat appears.
TEST_F(FaintDataTest, AShortLineIsMalformed) {
    const fs::path stars = scratch.path() / "faint" / "stars.dat";
    writeText(stars, readText(stars) + "123456.78 +123456.7\n");
    EXPECT_THROW(mkdata::buildFaintData(sources(), target), mkdata::SourceError);
    EXPECT_FALSE(fs::exists(target));
}

// runMkdata takes --catalogues, --data-folder and the names of the files to build, and reports the
// written, source and catalogue-star counts. Once the source is removed, the command fails, names
// the path that cannot be opened, and leaves the faint.dat built before.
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
