/*
 * Tests the model behind the star details: the grids of rows, title and other names, the epoch
 * caption, the place-of-date texts, and loading from the database. Describe follows the panel's
 * own steps: set BayStr, load the star with LoadCurrentStar at the epoch, then build everything
 * with DescribeStar from the row and the star. A grid adds only the rows whose condition holds and
 * keeps one empty row with filled 0 when none does. LoadStarDetails works on the row SearchHR made
 * current and on its notes. The real-catalogue tests skip when the catalogue file is absent.
 */
#include "CatalogueFixture.h"

#include "astro/CalendarDate.h"
#include "astro/FixStar.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/StarDetails.h"
#include "catalogue/StarTexts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace catalogue;

// Projects a grid to its captions, so a test can check which rows are present and in what order
// without fixing values that depend on the epoch.
std::vector<std::string> captions(const TDetailGrid& grid) {
    std::vector<std::string> result;
    for (const TDetailRow& row : grid.rows) result.push_back(row.caption);
    return result;
}

std::vector<std::string> values(const TDetailGrid& grid) {
    std::vector<std::string> result;
    for (const TDetailRow& row : grid.rows) result.push_back(row.value);
    return result;
}

// A row with everything the position grid can show.
TStarRow FullStar() {
    // Spectral and MultID carry blanks that the grids must trim ("A1Vm", "AB"), and B_V is zero to
    // show that a zero colour index still gets its row.
    TStarRow row = Star(2491, "Sirius", "*a", 9, "CMa", -1.46);
    row.FRA = 1.7677943;
    row.FDEC = -0.2917511;
    row.pmRA = -0.553;
    row.pmDEC = -1.205;
    row.Parallax = 0.375;
    row.RadVel = -8;
    row.RotVel = 13;
    row.GLON = 227.22;
    row.GLAT = -8.89;
    row.Spectral = " A1Vm  ";
    row.B_V = 0;
    row.U_B = -0.05;
    row.R_I = -0.03;
    row.MultCnt = 4;
    row.MultID = "AB  ";
    row.Dmag = 10.3;
    row.Sep = 11.2;
    return row;
}

// As the panel sees a row: with its calculated Bayer text, as reading fills it in.
TStarDetails Describe(TStarRow row, astro::Extended epoch = 2025.47L) {
    // BayStr turns the stored Bayer code into the text the names line begins with ("*a" gives
    // "alpha  Ori"). The star is loaded before DescribeStar because the place-of-date rows are
    // read from it.
    row.BayStr = BayStr(row.Bayer);
    astro::TFixStar star;
    LoadCurrentStar(star, row, epoch);
    return DescribeStar(row, star, epoch);
}

TEST(TDetailGrid, RowsWithoutGapsAndOneEmptyRowWhenNothingApplies) {
    TDetailGrid grid;
    // A new grid already holds one empty row with filled 0; the first real row replaces it instead
    // of following it.
    EXPECT_EQ(grid.rows, std::vector<TDetailRow>{TDetailRow{}});
    grid.AddDetailRow(false, "skipped", "x");
    EXPECT_EQ(grid.filled, 0);
    EXPECT_EQ(grid.rows.size(), 1u);
    grid.AddDetailRow(true, "a", "1");
    grid.AddDetailRow(false, "b", "2");
    grid.AddDetailRow(true, "c", "3");
    // A false condition adds nothing, so later rows close the gap and filled counts only the two
    // added.
    EXPECT_EQ(grid.rows, (std::vector<TDetailRow>{{"a", "1"}, {"c", "3"}}));
    EXPECT_EQ(grid.filled, 2);
}

TEST(PositionGrid, AllRowsInOrderWithTheirDisplayTexts) {
    const TStarDetails details = Describe(FullStar());
    EXPECT_EQ(details.position.heading, "Position, Motion, Parallax");
    // Rows 2 and 3 are compared with their own values, so this checks their captions only; the
    // prefixes below check where the place of date lands.
    EXPECT_EQ(details.position.rows,
              (std::vector<TDetailRow>{
                  {"Right asc. (J2000)", "6h 45m 08.9s"},
                  {"Declination (J2000)", "-16\u00b0 42' 58''"},
                  {"Right asc. (2025.47)", details.position.rows[2].value},
                  {"Declination (2025.47)", details.position.rows[3].value},
                  {"Proper motion in RA", "-0.553\"/a"},
                  {"Proper motion in DEC", "-1.205\"/a"},
                  {"Trigonometric Parallax", "0.375\""},
                  {"Radial velocity", "-8 km/s"},
                  {"Rotational velocity", "13 km/s"},
                  {"Galactic longitude", "227.22\u00b0"},
                  {"Galactic latitude", "-8.89\u00b0"},
              }));
    // Proper motion (-0.553"/a in RA) and precession over 25 years move the
    // star away from its J2000 place.
    EXPECT_EQ(details.position.rows[2].value.substr(0, 7), "6h 46m ");
    EXPECT_EQ(details.position.rows[3].value.substr(0, 9), "-16\u00b0 45'");
}

// Only Parallax and RotVel vary between cases; every other field comes from FullStar.
struct ConditionalRowsCase {
    const char* what;
    std::optional<double> parallax;
    std::optional<double> rotVel;
    std::vector<std::string> expectedCaptions;
};

// gtest uses this to name a failing case by its text instead of dumping the struct's bytes.
void PrintTo(const ConditionalRowsCase& c, std::ostream* out) { *out << c.what; }

class PositionGridConditions : public testing::TestWithParam<ConditionalRowsCase> {};

TEST_P(PositionGridConditions, MissingOrZeroValuesRemoveTheirRowOnly) {
    TStarRow row = FullStar();
    row.Parallax = GetParam().parallax;
    row.RotVel = GetParam().rotVel;
    // Epoch 2000 fixes the place-of-date captions as "(2000.00)".
    EXPECT_EQ(captions(Describe(row, 2000).position), GetParam().expectedCaptions);
}

// Each position row that shows even when its value is missing. Parallax and rotational velocity
// are left out when null, zero or negative, and each appears only when positive, as the cases
// below show with 0.004 and 0.5.
const std::vector<std::string> NineRows = {
    "Right asc. (J2000)",  "Declination (J2000)", "Right asc. (2000.00)",
    "Declination (2000.00)", "Proper motion in RA", "Proper motion in DEC",
    "Radial velocity",     "Galactic longitude",  "Galactic latitude"};

INSTANTIATE_TEST_SUITE_P(
    Cases, PositionGridConditions,
    testing::Values(
        ConditionalRowsCase{"null", std::nullopt, std::nullopt, NineRows},
        ConditionalRowsCase{"zero", 0.0, 0.0, NineRows},
        ConditionalRowsCase{"negative", -0.004, -1.0, NineRows},
        ConditionalRowsCase{"parallax only", 0.004, std::nullopt,
                            {"Right asc. (J2000)", "Declination (J2000)", "Right asc. (2000.00)",
                             "Declination (2000.00)", "Proper motion in RA", "Proper motion in DEC",
                             "Trigonometric Parallax", "Radial velocity", "Galactic longitude",
                             "Galactic latitude"}},
        ConditionalRowsCase{"rotation only", std::nullopt, 0.5,
                            {"Right asc. (J2000)", "Declination (J2000)", "Right asc. (2000.00)",
                             "Declination (2000.00)", "Proper motion in RA", "Proper motion in DEC",
                             "Radial velocity", "Rotational velocity", "Galactic longitude",
                             "Galactic latitude"}}),
    [](const auto& info) {
        // gtest test names may hold only letters, digits and underscores, so blanks in the
        // description become underscores.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(PositionGrid, NullValuesGiveEmptyCellsInRowsThatAlwaysShow) {
    // Every field is null, yet all nine fixed rows keep their captions with empty values, the
    // J2000 place included.
    const TStarRow row = Star(9000, nullptr, nullptr, std::nullopt, nullptr, std::nullopt);
    const TDetailGrid grid = Describe(row, 2000).position;
    EXPECT_EQ(captions(grid), NineRows);
    EXPECT_EQ(values(grid), std::vector<std::string>(9, ""));
}

TEST(PhotometryGrid, ColourIndicesOnlyWhenPresent) {
    TStarRow row = FullStar();
    // The magnitude and spectral class rows always show. Each colour index shows only when set,
    // and B_V of 0 still shows as "0.00", so presence decides, not a non-zero value.
    EXPECT_EQ(Describe(row).photometry.rows,
              (std::vector<TDetailRow>{{"Visual magnitude", "-1.46"},
                                       {"Spectral class", "A1Vm"},
                                       {"B-V", "0.00"},
                                       {"U-B", "-0.05"},
                                       {"R-I", "-0.03"}}));
    row.B_V.reset();
    row.R_I.reset();
    EXPECT_EQ(captions(Describe(row).photometry),
              (std::vector<std::string>{"Visual magnitude", "Spectral class", "U-B"}));
    row.U_B.reset();
    row.Vmag.reset();
    row.Spectral.reset();
    // With magnitude and spectrum also reset, the two fixed rows stay with empty values and no
    // colour index is left.
    EXPECT_EQ(Describe(row).photometry.rows,
              (std::vector<TDetailRow>{{"Visual magnitude", ""}, {"Spectral class", ""}}));
}

TEST(MultipleGrid, RowsThatApplyElseOneEmptyRow) {
    TStarRow row = FullStar();
    // The components count is shown as a whole number, the magnitude difference with one decimal
    // and the separation with two and a second mark. A zero Sep drops its row just as a null one
    // does.
    EXPECT_EQ(Describe(row).multiple.rows,
              (std::vector<TDetailRow>{{"Components", "4"},
                                       {"Component ID", "AB"},
                                       {"Mag. difference", "10.3"},
                                       {"Separation", "11.20\""}}));
    row.MultCnt.reset();
    row.Sep = 0;
    EXPECT_EQ(captions(Describe(row).multiple),
              (std::vector<std::string>{"Component ID", "Mag. difference"}));
    row.MultID.reset();
    row.Dmag.reset();
    row.Sep.reset();
    const TDetailGrid empty = Describe(row).multiple;
    EXPECT_EQ(empty.filled, 0);
    EXPECT_EQ(empty.rows, std::vector<TDetailRow>{TDetailRow{}});
}

// A nullptr argument leaves the field unset, which the notes grid treats like an empty category,
// as "all_categories_empty" shows.
TNoteRow Note(const char* category, const char* note) {
    TNoteRow row;
    if (category) row.Category = category;
    if (note) row.Note = note;
    return row;
}

struct NotesCase {
    const char* what;
    std::vector<TNoteRow> notes;
    std::vector<TDetailRow> expected;
    int filled;
};

void PrintTo(const NotesCase& c, std::ostream* out) { *out << c.what; }

class NotesGridCases : public testing::TestWithParam<NotesCase> {};

TEST_P(NotesGridCases, OneRowPerCategoryWithItsLinesJoined) {
    // Lines in a row of notes with the same category are merged into one row, texts joined by one
    // blank; filled counts the merged rows.
    const TDetailGrid grid = NotesGrid(GetParam().notes);
    EXPECT_EQ(grid.heading, "Notes");
    EXPECT_EQ(grid.rows, GetParam().expected);
    EXPECT_EQ(grid.filled, GetParam().filled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotesGridCases,
    testing::Values(
        NotesCase{"no_notes", {}, {{}}, 0},
        NotesCase{"c_c_n",
                  {Note("C", "First line."), Note("C", "Second line."), Note("N", "Name.")},
                  {{"C", "First line. Second line."}, {"N", "Name."}},
                  2},
        // Note texts are joined as stored; only the category is trimmed.
        NotesCase{"texts_untrimmed",
                  {Note("VAR ", " a "), Note("VAR ", "b  ")},
                  {{"VAR", " a  b  "}},
                  1},
        NotesCase{"all_categories_empty",
                  {Note("", "one"), Note(nullptr, "two"), Note("", nullptr)},
                  {{}},
                  0},
        // Lines without a category before a real one still close a row of
        // their own when the category changes.
        NotesCase{"empty_then_category",
                  {Note("", "loose"), Note("D", "double")},
                  {{"", " loose"}, {"D", "double"}},
                  2},
        NotesCase{"single_line", {Note("SB", "Orbit.")}, {{"SB", "Orbit."}}, 1}),
    [](const auto& info) { return std::string(info.param.what); });

struct TitleCase {
    const char* what;
    TStarRow row;
    std::string title;
    std::string otherNames;
};

// Sets all three catalogue numbers at once; the defaults clear HD and FK5 so a case names only the
// numbers it uses.
TStarRow WithSao(TStarRow row, std::optional<int> sao, std::optional<int> hd = std::nullopt,
                 std::optional<int> fk5 = std::nullopt) {
    row.SAO = sao;
    row.HD = hd;
    row.FK5 = fk5;
    return row;
}

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.what; }

class TitleAndOtherNames : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleAndOtherNames, FromTheRowsDesignations) {
    const TStarDetails details = Describe(GetParam().row);
    EXPECT_EQ(details.title, GetParam().title);
    EXPECT_EQ(details.otherNames, GetParam().otherNames);
}

// The title takes the proper name first, then Flamsteed with constellation, then "SAO " and the
// number. A name of blanks counts as none. Other names come in the order Bayer, Flamsteed, FK5,
// SAO, HR, HD, each only when present; HR 0 and Flamsteed 0 are left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleAndOtherNames,
    testing::Values(
        TitleCase{"proper_name", Star(2061, "Betelgeuse", "*a", 58, "Ori", 0.5), "Betelgeuse",
                  "alpha  Ori, 58 Ori, HR 2061"},
        TitleCase{"flamsteed", WithSao(Star(2047, nullptr, nullptr, 58, "Ori", 4.0), 112958),
                  "58 Ori", "58 Ori, SAO 112958, HR 2047"},
        TitleCase{"sao_only", WithSao(Star(12, "  ", nullptr, std::nullopt, "Cet", 6.0), 128595, 352),
                  "SAO 128595", "SAO 128595, HR 12, HD 352"},
        TitleCase{"nothing", Star(0, nullptr, nullptr, 0, "Cet", 6.0), "SAO ", ""},
        TitleCase{"every_catalogue",
                  WithSao(Star(7001, "Vega", "A", 3, "Lyr", 0.03), 67174, 172167, 699), "Vega",
                  "A Lyr, 3 Lyr, FK5: 699, SAO 67174, HR 7001, HD 172167"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(EpochText, TwoDecimalsOfTheYear) {
    // The year is rounded, not cut, to two decimals: 2025.4749 gives 2025.47, and 2025.996 carries
    // into 2026.00.
    EXPECT_EQ(EpochText(2025.4749L), "2025.47");
    EXPECT_EQ(EpochText(2025.996L), "2026.00");
    EXPECT_EQ(EpochText(1999.5L), "1999.50");
}

// A star without a catalogue position shows no place at all, neither of
// J2000 nor of date.
TEST(PositionGrid, NoPositionNoPlaceOfDate) {
    TStarRow row = FullStar();
    // Only the right ascension is dropped, so the J2000 declination row keeps its text while both
    // place-of-date rows are empty.
    row.FRA.reset();
    const TDetailGrid grid = Describe(row).position;
    EXPECT_EQ(grid.rows[0].value, "");
    EXPECT_EQ(grid.rows[1].value, "-16\u00b0 42' 58''");
    EXPECT_EQ(grid.rows[2].value, "");
    EXPECT_EQ(grid.rows[3].value, "");
}

struct PlaceOfDateCase {
    const char* what;
    bool ra;   // the row keeps its right ascension
    bool dec;  // the row keeps its declination
};

void PrintTo(const PlaceOfDateCase& c, std::ostream* out) { *out << c.what; }

class PlaceOfDateTexts : public testing::TestWithParam<PlaceOfDateCase> {};

// The panel and the data sheet take the place of date from these texts: a
// row lacking either coordinate is loaded at 0h, 0° and has no place of date.
TEST_P(PlaceOfDateTexts, OnlyForRowsWithBothCoordinates) {
    TStarRow row = FullStar();
    if (!GetParam().ra) row.FRA.reset();
    if (!GetParam().dec) row.FDEC.reset();
    astro::TFixStar star;
    // The star is loaded even when a coordinate is missing, so it has a computed place; whether
    // the texts show it is decided from the row.
    LoadCurrentStar(star, row, 2025.47L);
    const bool placed = GetParam().ra && GetParam().dec;
    EXPECT_EQ(StarRAOfDateText(row, star), placed ? RAText(star.RAOfDate()) : "");
    EXPECT_EQ(StarDECOfDateText(row, star), placed ? DECText(star.DecOfDate()) : "");
    EXPECT_FALSE(RAText(star.RAOfDate()).empty());  // a place the texts must not show
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceOfDateTexts,
                         testing::Values(PlaceOfDateCase{"both", true, true},
                                         PlaceOfDateCase{"no_ra", false, true},
                                         PlaceOfDateCase{"no_dec", true, false},
                                         PlaceOfDateCase{"none", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

class LoadStarDetailsTest : public testing::Test {
protected:
    void SetUp() override {
        // The notes are written without an HR. The update below gives all of them to 2491 and
        // numbers Count in insertion order. The result shows C before S although S was stored
        // first.
        fixture.create({FullStar(), Star(4, nullptr, nullptr, 86, "Peg", 5.51)},
                       {Note("S", "Spectrum."), Note("C", "Colour one."), Note("C", "Colour two.")});
        fixture.execute("UPDATE BSCNOTES SET HR = 2491, Count = rowid");
        queries.ConfigureCatalogue(fixture.dataFolder());
    }

    CatalogueFixture fixture;
    TCatalogueQueries queries;
    astro::TFixStar star;
};

TEST_F(LoadStarDetailsTest, LoadsTheCurrentStarAndItsNotes) {
    // SearchHR makes 2491 the current row; LoadStarDetails builds the details from it and also
    // fills star for the caller.
    SearchHR(queries, 2491);
    const TStarDetails details = LoadStarDetails(queries, star, 2010.0L);
    EXPECT_EQ(details.title, "Sirius");
    EXPECT_EQ(details.notes.rows,
              (std::vector<TDetailRow>{{"C", "Colour one. Colour two."}, {"S", "Spectrum."}}));
    EXPECT_EQ(star.HRNumber(), 2491);
    EXPECT_EQ(star.StarName(), "Sirius");
    // The loaded star has nutation off and precession and aberration on, and its position date is
    // the Julian day of the epoch year.
    EXPECT_FALSE(star.ApplyNutationFlag());
    EXPECT_TRUE(star.ApplyPrecessionFlag());
    EXPECT_TRUE(star.ApplyAberrationFlag());
    EXPECT_DOUBLE_EQ(static_cast<double>(star.PositionDate()),
                     static_cast<double>(astro::DecimalYearToJD(2010.0L)));

    // The same star object is reused, so the second load must replace the first star's data, not
    // add to it.
    SearchHR(queries, 4);
    const TStarDetails other = LoadStarDetails(queries, star, 2010.0L);
    EXPECT_EQ(other.title, "86 Peg");
    EXPECT_EQ(other.notes.filled, 0);
    EXPECT_EQ(star.HRNumber(), 4);
}

TEST_F(LoadStarDetailsTest, FailingNotesStatementIsThrownAfterTheStarIsLoaded) {
    SearchHR(queries, 2491);
    // With the notes table gone after the search, the notes query fails. The star is already
    // loaded when the exception leaves LoadStarDetails.
    fixture.execute("DROP TABLE BSCNOTES");
    EXPECT_THROW(LoadStarDetails(queries, star, 2010.0L), std::exception);
    EXPECT_EQ(star.HRNumber(), 2491);
}

class RealStarDetailsTest : public testing::Test {
protected:
    void SetUp() override {
        // LUMAREL_DATA_FOLDER comes from the build. Without the catalogue file these tests skip
        // instead of failing.
        if (!std::filesystem::exists(std::string(LUMAREL_DATA_FOLDER) + "/" + CatalogueFileName))
            GTEST_SKIP() << "no " << CatalogueFileName << " in " << LUMAREL_DATA_FOLDER;
        // The folder path ends in a separator, as the fixture's dataFolder does, because
        // ConfigureCatalogue gets a folder to which file names are appended.
        queries.ConfigureCatalogue(std::string(LUMAREL_DATA_FOLDER) + "/");
    }

    TStarDetails details(int hr, astro::Extended epoch) {
        SearchHR(queries, hr);
        return LoadStarDetails(queries, star, epoch);
    }

    TCatalogueQueries queries;
    astro::TFixStar star;
};

TEST_F(RealStarDetailsTest, SiriusPlacesOfJ2000And1900) {
    const TStarDetails sirius = details(2491, 1900.0L);
    EXPECT_EQ(sirius.title, "Sirius");
    EXPECT_EQ(sirius.otherNames, "alpha  CMa, 9 CMa, FK5: 257, SAO 151881, HR 2491, HD 48915");
    // The published J2000 place, and within a second or so the catalogued
    // place of 1900 (6h 40m 45s, -16° 34' 44'') plus annual aberration.
    EXPECT_EQ(sirius.position.rows[0], (TDetailRow{"Right asc. (J2000)", "6h 45m 08.9s"}));
    EXPECT_EQ(sirius.position.rows[1], (TDetailRow{"Declination (J2000)", "-16\u00b0 42' 58''"}));
    EXPECT_EQ(sirius.position.rows[2].caption, "Right asc. (1900.00)");
    EXPECT_EQ(sirius.position.rows[2].value.substr(0, 8), "6h 40m 4");
    EXPECT_EQ(sirius.position.rows[3].value.substr(0, 11), "-16\u00b0 34' 4");
    // All eleven position rows are present for Sirius, parallax and rotational velocity included.
    EXPECT_EQ(sirius.position.filled, 11);
    EXPECT_EQ(captions(sirius.notes)[0], "C");
}

TEST_F(RealStarDetailsTest, BetelgeuseEveryGrid) {
    const TStarDetails betelgeuse = details(2061, 2000.0L);
    EXPECT_EQ(betelgeuse.otherNames, "alpha  Ori, 58 Ori, FK5: 224, SAO 113271, HR 2061, HD 39801");
    // Ten rows: the nine fixed ones plus parallax.
    EXPECT_EQ(captions(betelgeuse.position).size(), 10u);  // no rotational velocity
    EXPECT_EQ(betelgeuse.photometry.rows[1], (TDetailRow{"Spectral class", "M1-2Ia-Iab"}));
    EXPECT_EQ(betelgeuse.multiple.rows,
              (std::vector<TDetailRow>{{"Components", "6"},
                                       {"Component ID", "AE"},
                                       {"Mag. difference", "9.9"},
                                       {"Separation", "174.40\""}}));
    EXPECT_EQ(captions(betelgeuse.notes),
              (std::vector<std::string>{"D", "M", "N", "R", "RV", "S", "SB", "VAR"}));
    EXPECT_EQ(betelgeuse.notes.rows[2].value, "BETELGEUSE; Betelguex; Betelgeuze; Beteiguex; Al Mankib.");
}

TEST_F(RealStarDetailsTest, StarWithoutParallaxRotationAndMultipleData) {
    const TStarDetails star4 = details(4, 2000.0L);
    EXPECT_EQ(star4.title, "86 Peg");
    // Star 4 has neither parallax nor rotation, its only colour index is B-V, and its empty
    // multiple grid keeps the one empty row.
    EXPECT_EQ(captions(star4.position), NineRows);
    EXPECT_EQ(captions(star4.photometry), (std::vector<std::string>{"Visual magnitude", "Spectral class", "B-V"}));
    EXPECT_EQ(star4.multiple.filled, 0);
    EXPECT_EQ(star4.multiple.rows.size(), 1u);
}

}  // namespace
