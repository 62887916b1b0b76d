/*
 * Checks the values a data sheet shows for one catalogue row: the notes text built per category,
 * every field of a fully known star, the empty fields of missing data, and the empty place of a
 * row without a position. Each value test loads the star for an epoch through LoadCurrentStar
 * before calling DataSheetValues, so the place of date comes out precessed. The last test reads HR
 * 92 from the real catalogue and skips when the data folder lacks the catalogue file.
 */
#include "datasheet/DataSheetValues.h"

#include "astro/FixStar.h"
#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/StarDetails.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using catalogue::TNoteRow;
using catalogue::TStarRow;
using datasheet::DataSheetNotesText;
using datasheet::DataSheetValues;

// The values of a row with its star loaded for the epoch, as the export
// makes them.
datasheet::TDataSheetValues ValuesAt(const TStarRow& row, double epoch,
                                     const std::vector<TNoteRow>& notes = {}) {
    // The star is filled for the epoch before DataSheetValues sees it, which is why the tests can
    // expect RA to differ from the row's RA2000 text.
    astro::TFixStar star;
    catalogue::LoadCurrentStar(star, row, epoch);
    return DataSheetValues(row, star, epoch, notes);
}

TNoteRow Note(const char* category, int count, const char* text) {
    TNoteRow note;
    note.Category = category;
    note.Count = count;
    note.Note = text;
    return note;
}

struct TNotesCase {
    const char* name;
    std::vector<TNoteRow> notes;
    std::string expected;
};

class NotesTextTest : public testing::TestWithParam<TNotesCase> {};

// The cases fix the rules: the notes of one category join into one paragraph headed by the bold
// category; each note is trimmed and the notes are joined by one space; paragraphs are separated
// by a blank CRLF line; a note with an empty category code and blank text gives nothing at all.
TEST_P(NotesTextTest, MakesOneParagraphPerCategory) {
    EXPECT_EQ(DataSheetNotesText(GetParam().notes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotesTextTest,
    testing::Values(
        TNotesCase{"none", {}, ""},
        TNotesCase{"one", {Note("N", 1, " Betelgeuse  ")}, "<b>N</b> Betelgeuse\r\n"},
        TNotesCase{"two categories",
                   {Note("C", 1, "Red. "), Note("C", 2, " Very red."), Note("N", 1, "Betelgeuse")},
                   "<b>C</b> Red. Very red.\r\n\r\n<b>N</b> Betelgeuse\r\n"},
        TNotesCase{"blank lines still name their category", {Note("D", 1, "  ")}, "<b>D</b> \r\n"},
        TNotesCase{"category without code is blank text only when all is blank", {Note("", 1, " ")}, ""}),
    [](const testing::TestParamInfo<TNotesCase>& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_'; "two categories" becomes "two_categories".
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Every field is set, so each value of the sheet has data; MissingDataGivesEmptyValues starts from
// this row and clears fields one by one.
TStarRow Betelgeuse() {
    TStarRow row;
    row.HR = 2061;
    row.NAME = "Betelgeuse";
    row.Bayer = "*a";
    row.BayStr = "alpha ";
    row.Flamsteed = 58;
    row.Con = "Ori";
    row.HD = 39801;
    row.SAO = 113271;
    row.FK5 = 224;
    row.FRA = 1.5497291;
    row.FDEC = 0.1292784;
    row.Vmag = 0.5;
    // The padding is there to be trimmed: the sheet must show "M1-M2Ia-Iab".
    row.Spectral = " M1-M2Ia-Iab ";
    row.pmRA = 0.027;
    row.pmDEC = 0.011;
    row.Parallax = 0.005;
    row.RadVel = 21;
    row.RotVel = 5;
    row.B_V = 1.85;
    row.U_B = 2.06;
    row.R_I = 1.28;
    row.MultCnt = 2;
    row.MultID = "AB";
    row.Dmag = 11.0;
    row.Sep = 175.0;
    row.GLON = 199.79;
    row.GLAT = -8.96;
    return row;
}

TEST(DataSheetValuesTest, FillsEveryValueOfAKnownStar) {
    const TStarRow row = Betelgeuse();
    // The captions give the epoch with two decimals, so 2025.5 reads "(2025.50)".
    const auto v = ValuesAt(row, 2025.5, {Note("N", 1, "Betelgeuse")});
    EXPECT_EQ(v.Cns, "Ori");
    EXPECT_EQ(v.Constellation, "Orion");
    EXPECT_EQ(v.Name, "Betelgeuse");
    EXPECT_EQ(v.HR, "HR 2061");
    EXPECT_EQ(v.OtherNames, catalogue::OtherNamesText(row));
    EXPECT_EQ(v.RA2000, catalogue::StarRAText(row));
    EXPECT_EQ(v.RACaption, "Right ascension (2025.50):");
    EXPECT_EQ(v.DECCaption, "Declination (2025.50):");
    EXPECT_FALSE(v.RA.empty());
    EXPECT_NE(v.RA, v.RA2000);  // precessed to the epoch
    EXPECT_EQ(v.Spectral, "M1-M2Ia-Iab");
    EXPECT_FALSE(v.Parallax.empty());
    EXPECT_FALSE(v.RotVel.empty());
    EXPECT_FALSE(v.BV.empty());
    EXPECT_EQ(v.CompID, "AB");
    EXPECT_FALSE(v.Separation.empty());
    EXPECT_EQ(v.Notes, "<b>N</b> Betelgeuse\r\n");
}

// A Parallax or Sep of zero counts as missing just as a reset optional does, and the unknown code
// "Xyz" leaves Constellation empty while Cns still shows it.
TEST(DataSheetValuesTest, MissingDataGivesEmptyValues) {
    TStarRow row = Betelgeuse();
    row.Parallax = 0.0;
    row.RotVel.reset();
    row.B_V.reset();
    row.U_B.reset();
    row.R_I.reset();
    row.MultCnt.reset();
    row.MultID.reset();
    row.Dmag.reset();
    row.Sep = 0.0;
    row.Con = "Xyz";
    const auto v = ValuesAt(row, 2000.0);
    for (const std::string* value : {&v.Parallax, &v.RotVel, &v.BV, &v.UB, &v.RI, &v.Components, &v.CompID,
                                     &v.MagDiff, &v.Separation, &v.Notes, &v.Constellation})
        EXPECT_EQ(*value, "");
    EXPECT_EQ(v.Cns, "Xyz");
}

// Novae and a few galaxies have no catalogue position; their star is loaded
// at 0h, 0°, which is no place of date to print.
TEST(DataSheetValuesTest, RowWithoutPositionHasNoPlaceOfDate) {
    // Without FRA and FDEC, both the 2000 places and the places of date are empty, yet the
    // captions still name the epoch.
    TStarRow row = Betelgeuse();
    row.FRA.reset();
    row.FDEC.reset();
    const auto v = ValuesAt(row, 2026.95);
    EXPECT_EQ(v.RA2000, "");
    EXPECT_EQ(v.DEC2000, "");
    EXPECT_EQ(v.RA, "");
    EXPECT_EQ(v.DEC, "");
    EXPECT_EQ(v.RACaption, "Right ascension (2026.95):");
    EXPECT_EQ(v.DECCaption, "Declination (2026.95):");
}

// HR 92 is the nova of 1572 in the published catalogue, a row without FRA and FDEC.
TEST(DataSheetValuesRealDataTest, NovaOf1572HasNoPlace) {
    // Without the catalogue file in the build's data folder the test is skipped, not failed.
    const std::string folder = std::string(LUMAREL_DATA_FOLDER) + "/";
    if (!std::filesystem::exists(folder + catalogue::CatalogueFileName))
        GTEST_SKIP() << "no " << catalogue::CatalogueFileName << " in " << folder;
    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(folder);
    catalogue::SearchHR(queries, 92);
    // A null current row means SearchHR found no row for HR 92.
    ASSERT_NE(queries.currentRow(), nullptr);
    const TStarRow row = *queries.currentRow();
    ASSERT_FALSE(row.FRA.has_value());
    const auto v = ValuesAt(row, 2026.95);
    EXPECT_EQ(v.Name, "NOVA 1572");
    EXPECT_EQ(v.RA, "");
    EXPECT_EQ(v.DEC, "");
}

}  // namespace
