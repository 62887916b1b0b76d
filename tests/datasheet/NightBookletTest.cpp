/*
 * Tests the night booklet's parts: the row times and heading it derives from a tonight list, and
 * the PDF that WriteNightBooklet writes. Lists are built by ComputeTonightList from three stars at
 * fixed J2000 places, for a site and a night. Expected times are either the list's own instants
 * rounded on the zone's clock, or the result of a fresh rise-transit-set search. The file tests
 * write a temporary PDF named by process id, removed by the fixture's destructor, and search the
 * page contents for text operators.
 */
#include "datasheet/NightBooklet.h"

#include "astro/ApparentPlace.h"
#include "astro/NumberText.h"
#include "astro/RiseTransitSet.h"
#include "datasheet/PdfContent.h"
#include "observing/SiteTime.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>

namespace {

namespace fs = std::filesystem;
using astro::Extended;
using observing::TTonightList;
using observing::TTonightRow;

// A star of the list's sources at its catalogue place (degrees), without motion.
observing::TTonightStar star(int hr, const char* name, double ra, double dec, double magnitude) {
    observing::TTonightStar s;
    s.hr = hr;
    s.designation = "HR " + std::to_string(hr);
    s.name = name;
    s.magnitude = magnitude;
    s.constellation = "Ori";
    s.ra2000 = ra;
    s.dec2000 = dec;
    // The direction comes from the degrees turned to radians with zero proper motion, and is the
    // same one the rise and set search below uses.
    s.direction = astro::StarDirectionOf(ra * astro::RadPerDeg, dec * astro::RadPerDeg, 0, 0);
    return s;
}

// Rigel, Betelgeuse and Deneb (which never sets at Vienna), places of the
// Hipparcos catalogue (ESA 1997), J2000.
observing::TTonightSources sources() {
    return {{star(1713, "Rigel", 78.634467, -8.201638, 0.12), star(2061, "Betelgeuse", 88.792939, 7.407064, 0.50),
             star(7924, "Deneb", 310.357980, 45.280339, 1.25)},
            {}};
}

// Name, latitude, longitude, height and zone; the height is the value the heading prints in
// metres.
const observing::TObservingSite Vienna{"Vienna", 48.2083, 16.3731, 171, "Europe/Vienna"};

TTonightList list(const observing::TObservingSite& site, observing::TNightDate date) {
    observing::TTonightCriteria criteria;
    // Only stars are asked for, so an observable night yields exactly the three source rows.
    criteria.kinds = {observing::TTonightKind::Star};
    return observing::ComputeTonightList(sources(), site, date, criteria);
}

// The instant on the zone's clock to the minute, rounded: "22:07".
std::string minuteOf(Extended jd, const std::string& zone) {
    // Adding 30 seconds before cutting the ISO text to HH:MM rounds to the nearest minute:
    // 22:06:40 becomes 22:07:10, shown as "22:07".
    return observing::SiteIsoTime(jd + 30.0L / 86400, zone).substr(11, 5);
}

const TTonightRow& rowOf(const TTonightList& list, const std::string& designation) {
    for (const TTonightRow& row : list.rows)
        if (row.designation == designation) return row;
    // A missing designation throws, failing the test with the designation in the message.
    throw std::logic_error("no row " + designation);
}

// Each object's window, best time and transit are the list's own, on the
// site's clock; rise and set are those of the star's moving place, as the
// Visibility window finds them for the night.
TEST(NightBookletTest, RowTimesAreTheListsOnTheSitesClock) {
    const TTonightList night = list(Vienna, {2026, 12, 13});
    ASSERT_EQ(night.rows.size(), 3u);
    const astro::TObserverSite site = observing::ObserverSiteOf(Vienna);
    for (const observing::TTonightStar& source : sources().stars) {
        SCOPED_TRACE(source.name);
        const TTonightRow& row = rowOf(night, source.designation);
        // Without a third argument the times are bare minutes in a plain night; with true each
        // time gets the zone's abbreviation, as the final check with " CET" shows.
        const datasheet::TNightRowTimes times = datasheet::NightRowTimes(night.night, row);
        EXPECT_EQ(times.from, minuteOf(row.from, "Europe/Vienna"));
        EXPECT_EQ(times.to, minuteOf(row.to, "Europe/Vienna"));
        EXPECT_EQ(times.best, minuteOf(row.best, "Europe/Vienna"));
        ASSERT_TRUE(row.transit);
        EXPECT_EQ(times.transit, minuteOf(*row.transit, "Europe/Vienna"));
        // The altitude has one decimal, a point as separator and a degree sign.
        EXPECT_EQ(times.altitude, astro::FormatFixed(row.altitude, 1, '.') + "\u00B0");

        // Rise and set are recomputed from the star's apparent place at each instant, searched
        // from the night's local noon; a missing event must show as "-".
        const astro::TStarEvents events = astro::StarRiseTransitSet(
            [&](Extended jd) { return astro::TApparentPlaceReduction(jd).Of(source.direction); }, site,
            night.night.localNoonJD);
        EXPECT_EQ(times.rise, events.rise ? minuteOf(*events.rise, "Europe/Vienna") : "-");
        EXPECT_EQ(times.set, events.set ? minuteOf(*events.set, "Europe/Vienna") : "-");
    }
    EXPECT_EQ(datasheet::NightRowTimes(night.night, rowOf(night, "HR 7924")).rise, "-");
    // An object's sheet names the zone at every time.
    const datasheet::TNightRowTimes sheet = datasheet::NightRowTimes(night.night, rowOf(night, "HR 1713"), true);
    EXPECT_EQ(sheet.best, minuteOf(rowOf(night, "HR 1713").best, "Europe/Vienna") + " CET");
}

// The heading: the site, the zone, a date that cannot be misread, and the
// Sun's events on the site's clock, whatever the computer's zone.
TEST(NightBookletTest, HeadingNamesTheSiteTheDateAndTheSunsEvents) {
    struct TCase {
        observing::TObservingSite site;
        observing::TNightDate date;
        const char* zone;
        const char* dateLine;
        const char* abbreviation;
    };
    // The Sydney cases give the southern summer and winter abbreviations, and the one with an
    // empty name checks that the heading then starts with the coordinates alone.
    const TCase cases[] = {
        {Vienna, {2026, 12, 13}, "Times in Europe/Vienna (CET, UTC+01:00)",
         "Night of Sunday 13 December 2026 to Monday 14 December 2026", "CET"},
        {{"Sydney", -33.8688, 151.2093, 0, "Australia/Sydney"}, {2026, 12, 13},
         "Times in Australia/Sydney (AEDT, UTC+11:00)", "Night of Sunday 13 December 2026 to Monday 14 December 2026",
         "AEDT"},
        {{"", -33.8688, 151.2093, 0, "Australia/Sydney"}, {2026, 6, 20},
         "Times in Australia/Sydney (AEST, UTC+10:00)", "Night of Saturday 20 June 2026 to Sunday 21 June 2026",
         "AEST"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.dateLine);
        const TTonightList night = list(c.site, c.date);
        const datasheet::TNightHeading heading = datasheet::NightHeading(night);
        // An empty site name leaves only the site description after "Site: ".
        EXPECT_EQ(heading.site, "Site: " + (c.site.name.empty() ? std::string() : c.site.name + ", ") +
                                    observing::SiteDescription(c.site));
        EXPECT_EQ(heading.zone, c.zone);
        EXPECT_EQ(heading.date, c.dateLine);
        const astro::TNightEvents& sun = night.night.sun;
        ASSERT_TRUE(sun.sunset && sun.astronomicalDusk && sun.astronomicalDawn && sun.sunrise);
        const std::string zone = c.site.timeZone;
        // Every Sun time in the heading is the rounded minute followed by a space and the zone's
        // abbreviation.
        const auto at = [&](const std::optional<Extended>& jd) {
            return minuteOf(*jd, zone) + " " + c.abbreviation;
        };
        EXPECT_EQ(heading.dusk, "Sunset " + at(sun.sunset) + ", civil dusk " + at(sun.civilDusk) + ", nautical dusk " +
                                    at(sun.nauticalDusk) + ", astronomical dusk " + at(sun.astronomicalDusk));
        EXPECT_EQ(heading.dawn, "Astronomical dawn " + at(sun.astronomicalDawn) + ", nautical dawn " +
                                    at(sun.nauticalDawn) + ", civil dawn " + at(sun.civilDawn) + ", sunrise " +
                                    at(sun.sunrise));
    }
}

// In the night the clocks go back every time names its zone, and the
// heading says so; in a plain night the list's cells are the bare minutes.
TEST(NightBookletTest, ANightWhoseClockChangesNamesTheZoneAtEveryTime) {
    const TTonightList plain = list(Vienna, {2026, 12, 13});
    // This is the night the Vienna clocks go back. The plain night's best time is just "HH:MM",
    // five characters, while the changing night's carries its abbreviation.
    const TTonightList change = list(Vienna, {2026, 10, 24});
    ASSERT_FALSE(change.rows.empty());
    EXPECT_EQ(datasheet::NightRowTimes(plain.night, plain.rows.front()).best.size(), 5u);
    const TTonightRow& rigel = rowOf(change, "HR 1713");
    const std::string best = datasheet::NightRowTimes(change.night, rigel).best;
    // SiteLocalTimeText from its twelfth character on is the time with its abbreviation, and the
    // sheet's text must match it exactly.
    EXPECT_EQ(best, observing::SiteLocalTimeText(rigel.best, "Europe/Vienna").substr(11));
    EXPECT_TRUE(best.ends_with(" CET")) << best;
    EXPECT_NE(datasheet::NightHeading(change).zone.find("the clock changes this night"), std::string::npos);
    EXPECT_EQ(datasheet::NightHeading(plain).zone.find("changes"), std::string::npos);
}

class NightBookletFileTest : public testing::Test {
protected:
    NightBookletFileTest()
        : file_((fs::temp_directory_path() / ("lumarel-night-" + std::to_string(::getpid()) + ".pdf")).string()) {}
    ~NightBookletFileTest() override { fs::remove(file_); }
    std::string file_;
};

// The list page carries the heading and each row's times in the list's
// order; then a sheet per object, a catalogue star's own sheet where the
// catalogue has it.
TEST_F(NightBookletFileTest, ListPageThenASheetPerObjectInTheListsOrder) {
    const TTonightList night = list(Vienna, {2026, 12, 13});
    // Only HR 2061 has a catalogue sheet; every other row gets nullopt and so an object sheet.
    const datasheet::TNightStarSheet starSheet = [](int hr) -> std::optional<datasheet::TBookletStar> {
        if (hr != 2061) return std::nullopt;
        datasheet::TBookletStar betelgeuse;
        betelgeuse.hr = 2061;
        betelgeuse.values.Name = "Betelgeuse";
        betelgeuse.values.HR = "HR 2061";
        return betelgeuse;
    };
    const datasheet::TBookletResult result =
        datasheet::WriteNightBooklet(night, {.title = "Night", .subtitle = "Tonight list"}, starSheet, {}, {}, file_);
    // Four pages: the list page plus one sheet for each of the three rows.
    EXPECT_EQ(result.pages, 4);
    const std::vector<std::string> pages = testsupport::PageContents(testsupport::ReadAll(file_));
    ASSERT_EQ(pages.size(), 4u);
    const std::string& listPage = pages[0];
    const datasheet::TNightHeading heading = datasheet::NightHeading(night);
    // The PDF library writes the slash and the brackets as octal escapes.
    EXPECT_NE(listPage.find("(Times in Europe\\057Vienna \\050CET, UTC+01:00\\051) Tj"), std::string::npos);
    EXPECT_NE(listPage.find("(Night of Sunday 13 December 2026 to Monday 14 December 2026) Tj"), std::string::npos);
    std::size_t at = 0;
    for (const TTonightRow& row : night.rows) {
        SCOPED_TRACE(row.designation);
        at = listPage.find("(" + row.designation + ") Tj", at);
        ASSERT_NE(at, std::string::npos);
        const datasheet::TNightRowTimes t = datasheet::NightRowTimes(night.night, row);
        std::size_t cell = at;
        // A row's cells are searched after its designation in the order rise, transit, set, from,
        // to, best, each search starting where the last one matched. After one miss the search
        // starts at npos, so every later cell of that row fails too.
        for (const std::string* text : {&t.rise, &t.transit, &t.set, &t.from, &t.to, &t.best}) {
            cell = listPage.find("(" + *text + ") Tj", cell);
            EXPECT_NE(cell, std::string::npos) << *text;
        }
    }
    // Each sheet in the list's order: Betelgeuse's catalogue sheet, the
    // others an object's sheet with its night.
    for (std::size_t i = 0; i < night.rows.size(); ++i) {
        const TTonightRow& row = night.rows[i];
        SCOPED_TRACE(row.designation);
        EXPECT_NE(pages[i + 1].find("(" + row.name + ") Tj"), std::string::npos);
        // An object sheet is told apart by its "Observable from:" caption, which Betelgeuse's
        // catalogue sheet must not carry.
        const bool objectSheet = pages[i + 1].find("(Observable from:) Tj") != std::string::npos;
        EXPECT_EQ(objectSheet, row.object.hr != 2061);
        if (objectSheet)
            EXPECT_NE(pages[i + 1].find("(" + datasheet::NightRowTimes(night.night, row, true).best + ") Tj"),
                      std::string::npos);
    }
}

// A long list runs over numbered pages, each with the night's heading, the
// rows in order.
TEST_F(NightBookletFileTest, ALongListRunsOverNumberedPages) {
    TTonightList night = list(Vienna, {2026, 12, 13});
    const TTonightRow row = night.rows.front();
    night.rows.clear();
    // Fifty copies of one row under new designations. The first list page holds 45 of them, so 46
    // to 50 run onto a second, giving 2 list pages and 50 sheets.
    for (int i = 1; i <= 50; ++i) {
        night.rows.push_back(row);
        night.rows.back().designation = "Object " + std::to_string(i);
    }
    const datasheet::TBookletResult result =
        datasheet::WriteNightBooklet(night, {.title = "Night", .subtitle = "Tonight list"}, {}, {}, {}, file_);
    EXPECT_EQ(result.pages, 2 + 50);
    const std::vector<std::string> pages = testsupport::PageContents(testsupport::ReadAll(file_));
    ASSERT_EQ(pages.size(), 52u);
    for (int page = 0; page < 2; ++page) {
        EXPECT_NE(pages[page].find("(Page " + std::to_string(page + 1) + " of 2) Tj"), std::string::npos);
        EXPECT_NE(pages[page].find("(Night of Sunday 13 December 2026 to Monday 14 December 2026) Tj"),
                  std::string::npos);
    }
    EXPECT_NE(pages[0].find("(Object 45) Tj"), std::string::npos);
    EXPECT_EQ(pages[0].find("(Object 46) Tj"), std::string::npos);
    EXPECT_NE(pages[1].find("(Object 46) Tj"), std::string::npos);
    EXPECT_NE(pages[1].find("(Object 50) Tj"), std::string::npos);
}

// An object's sheet gives the size the chart's data knows, and a planet's
// its apparent diameter at its best time.
TEST_F(NightBookletFileTest, ObjectSheetsGiveSizesAndDiameters) {
    TTonightList night = list(Vienna, {2026, 12, 13});
    observing::TTonightCriteria planets;
    planets.kinds = {observing::TTonightKind::Planet};
    const TTonightList bodies = observing::ComputeTonightList({}, Vienna, {2026, 12, 13}, planets);
    const TTonightRow& jupiter = rowOf(bodies, "Jupiter");
    night.rows = {night.rows.front(), jupiter};
    // The callback gives "150'" for the star and "wrong" for a body. The planet's sheet must not
    // show it, since a planet shows its diameter instead.
    const datasheet::TNightObjectSize size = [](const TTonightRow& row) {
        return row.object.body ? std::string("wrong") : std::string("150'");
    };
    datasheet::WriteNightBooklet(night, {.title = "Night"}, {}, {}, {}, file_, size);
    const std::vector<std::string> pages = testsupport::PageContents(testsupport::ReadAll(file_));
    // Two rows give three pages: the list page, the star's sheet with "Size:", and Jupiter's sheet
    // with "Diameter at best:".
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[1].find("(Size:) Tj"), std::string::npos);
    EXPECT_NE(pages[1].find("(150') Tj"), std::string::npos);
    const std::size_t caption = pages[2].find("(Diameter at best:) Tj");
    ASSERT_NE(caption, std::string::npos);
    EXPECT_EQ(pages[2].find("(wrong) Tj"), std::string::npos);
    // Jupiter near its opposition of early 2027: some 45 arcseconds.
    const std::smatch value = [&] {
        std::smatch match;
        static const std::regex diameter(R"(\(([0-9.]+)''\) Tj)");
        // The search starts at the caption, so the first arcsecond value after it is taken; the
        // value must lie between 40 and 50.
        std::regex_search(pages[2].begin() + static_cast<std::ptrdiff_t>(caption), pages[2].end(), match, diameter);
        return match;
    }();
    ASSERT_FALSE(value.empty());
    EXPECT_GT(std::stod(value[1]), 40);
    EXPECT_LT(std::stod(value[1]), 50);
}

TEST_F(NightBookletFileTest, AnEmptyListIsRefusedWithItsReasonAndNoFile) {
    // At 78° N at midsummer the list is empty with an emptyReason. WriteNightBooklet must throw
    // invalid_argument quoting that reason and leave no file.
    observing::TObservingSite north{"", 78, 15, 0, "Europe/Oslo"};
    const TTonightList night = list(north, {2026, 6, 21});
    ASSERT_TRUE(night.rows.empty());
    try {
        datasheet::WriteNightBooklet(night, {.title = "Night"}, {}, {}, {}, file_);
        FAIL() << "written";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(night.emptyReason), std::string::npos) << error.what();
    }
    EXPECT_FALSE(fs::exists(file_));
}

}  // namespace
