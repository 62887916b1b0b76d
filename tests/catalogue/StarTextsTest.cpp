/*
 * Checks the text helpers for Bayer designations, star display names, number patterns and
 * per-column cell texts against tables of expected strings. Each test loops over a table of cases
 * and streams the input with any mismatch, so the failing row is named. The display-name test
 * fills each row's BayStr by calling BayStr on the same Bayer value, so its results depend on the
 * Bayer rules tested first. The column tests build rows with one field set and look columns up by
 * name through StarFieldDisplayText, FindStarColumn and StarColumns.
 */
#include "catalogue/StarTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using namespace catalogue;

// One row of the Bayer table: the stored designation, or nullopt for a missing value, and the text
// BayStr must give for it.
struct BayerCase {
    std::optional<std::string> bayer;
    const char* text;
};

// From the cases: a leading asterisk and a lower-case key letter give the Greek name, a blank and
// any digits after it. The letters f and v give only the blank. Text without an asterisk passes
// through unchanged. An asterisk followed by an upper-case letter, a digit or nothing gives empty
// text, and so do an empty or missing value.
TEST(BayStr, ReadableBayerDesignation) {
    const BayerCase cases[] = {
        {"*a", "alpha "},       // a blank even when nothing follows
        {"*b1", "beta 1"},      // superscript number after the blank
        {"*q2", "theta 2"},     // key letters, not the Greek alphabet
        {"*c", "chi "},
        {"*f", " "},            // f and v have no Greek name
        {"*v2", " 2"},
        {"A", "A"},             // Latin letters unchanged
        {"b", "b"},
        {"Aa", "Aa"},
        {"*A", ""},             // only lower-case key letters count
        {"*1", ""},
        {"*", ""},
        {"", ""},
        {std::nullopt, ""},
    };
    // The streamed value names the failing case; a missing designation prints as NULL.
    for (const BayerCase& c : cases) EXPECT_EQ(BayStr(c.bayer), c.text) << c.bayer.value_or("NULL");
}

// A star row's naming fields with the display name expected; description is only printed to name a
// failed case.
struct NameCase {
    const char* description;
    std::optional<std::string> name;
    std::optional<std::string> bayer;
    std::optional<int> flamsteed;
    std::optional<std::string> con;
    std::optional<int> sao;
    const char* displayName;
};

// Precedence traced from the table: a name holding anything besides blanks and control characters
// is returned as stored, surrounding blanks included. Otherwise a non-empty BayStr is used, then a
// blank, then the constellation, as in "alpha " + " " + "Ori". Next comes a non-zero Flamsteed
// number with the constellation. Last comes "SAO " and the number. With nothing set the result is
// "SAO ", so a missing SAO number prints as nothing.
TEST(StarDisplayName, ProperNameThenBayerThenFlamsteedThenSAO) {
    const NameCase cases[] = {
        {"proper name", "Sirius", "*a", 9, "CMa", 151881, "Sirius"},
        {"name kept as stored", " Vega ", "*a", 3, "Lyr", 67174, " Vega "},
        {"blank name falls through", "   ", "*a", 58, "Ori", 113271, "alpha  Ori"},
        {"control characters are blanks", "\t\r\n", "A", std::nullopt, "Car", 1, "A Car"},
        {"Bayer without a Greek name", std::nullopt, "*", 58, "Ori", 113271, "58 Ori"},
        {"Flamsteed", std::nullopt, std::nullopt, 58, "Ori", 113271, "58 Ori"},
        {"Flamsteed 0 is none", std::nullopt, std::nullopt, 0, "Ori", 12, "SAO 12"},
        {"no constellation", std::nullopt, "*b1", std::nullopt, std::nullopt, 5, "beta 1 "},
        {"SAO only", std::nullopt, std::nullopt, std::nullopt, "And", 36042, "SAO 36042"},
        {"nothing at all", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "SAO "},
    };
    for (const NameCase& c : cases) {
        TStarRow row;
        row.NAME = c.name;
        row.Bayer = c.bayer;
        // BayStr is derived from the same Bayer value, so the two fields of the row agree as they
        // would in the catalogue.
        row.BayStr = BayStr(c.bayer);
        row.Flamsteed = c.flamsteed;
        row.Con = c.con;
        row.SAO = c.sao;
        EXPECT_EQ(StarDisplayName(row), c.displayName) << c.description;
    }
}

// A number and the text one of the Format functions must give for it.
struct NumberCase {
    double value;
    const char* text;
};

TEST(DisplayPatterns, FixedRoundsTheLastDecimalHalfAwayFromZero) {
    const NumberCase twoDecimals[] = {
        {1.5, "1.50"},     {-1.46, "-1.46"},     {0.125, "0.13"},   {-0.125, "-0.13"},
        {1.005, "1.01"},   {2.675, "2.68"},      {9.995, "10.00"},  {0.004, "0.00"},
        {-0.004, "0.00"},  {-0.0, "0.00"},       {0, "0.00"},       {123456.789, "123456.79"},
        {0.994, "0.99"},   {-99.999, "-100.00"},
    };
    for (const NumberCase& c : twoDecimals) EXPECT_EQ(FormatFixed(c.value, 2), c.text) << c.value;
    // Three decimals follow the same rules: 0.0005 rounds up to 0.001, and -9.9996 carries into a
    // new digit, giving -10.000.
    const NumberCase threeDecimals[] = {
        {0.379, "0.379"}, {-0.012, "-0.012"}, {0.0005, "0.001"}, {-9.9996, "-10.000"}, {1e-7, "0.000"},
    };
    for (const NumberCase& c : threeDecimals) EXPECT_EQ(FormatFixed(c.value, 3), c.text) << c.value;
}

// At most one decimal, rounded half away from zero. The zero before the point is dropped (0.5 →
// .5), and so is a trailing .0 (12.0 → 12). Any value that rounds to zero, of either sign, gives
// empty text, as 0.04 and -0.04 show. Carries work as in FormatFixed: 99.96 → 100.
TEST(DisplayPatterns, OptionalOneDecimalDropsLeadingAndTrailingZeros) {
    const NumberCase cases[] = {
        {0.5, ".5"},  {12.0, "12"},   {0, ""},      {-0.0, ""},     {-8, "-8"},   {-0.5, "-.5"},
        {12.34, "12.3"}, {12.35, "12.4"}, {0.04, ""}, {-0.04, ""},  {0.96, "1"},  {99.96, "100"},
        {-120, "-120"}, {10, "10"},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(FormatOptional1(c.value), c.text) << c.value;
}

// The shortest text for the value, with no trailing zeros: 0.3 is not spelled out to full
// precision, negative zero prints as 0, and 1e20 switches to exponent form, 1e+20.
TEST(DisplayPatterns, GeneralIsTheShortestText) {
    const NumberCase cases[] = {
        {1.5, "1.5"}, {12, "12"}, {100000, "100000"}, {-0.0, "0"}, {0.1, "0.1"}, {-2.25, "-2.25"},
        {0.3, "0.3"}, {1e20, "1e+20"},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
}

// The separator is an optional last argument; the other tests use the default, which gives a
// point. StarFieldDisplayText passes it on to the column's pattern, as the GLON text shows.
TEST(DisplayPatterns, UseTheGivenDecimalSeparator) {
    EXPECT_EQ(FormatFixed(-1.5, 2, ','), "-1,50");
    EXPECT_EQ(FormatOptional1(0.5, ','), ",5");
    EXPECT_EQ(FormatGeneral(2.25, ','), "2,25");
    TStarRow row;
    row.GLON = 227.2249;
    EXPECT_EQ(StarFieldDisplayText(row, "GLON", ','), "227,22\u00B0");
}

// Non-finite values print as upper-case NAN or INF with their sign, in each of the three patterns.
TEST(DisplayPatterns, NotANumberIsShownRatherThanGarbled) {
    EXPECT_EQ(FormatFixed(std::nan(""), 2), "NAN");
    EXPECT_EQ(FormatOptional1(-HUGE_VAL), "-INF");
    EXPECT_EQ(FormatGeneral(HUGE_VAL), "INF");
}

// A column name, a row with at most one field set, and the cell text StarFieldDisplayText must
// give.
struct ColumnCase {
    const char* column;
    TStarRow row;
    const char* text;
};

// Builds a default row with one field set, so each case states only the field its column reads.
// Both the pointer-to-member type and the value type are deduced.
TStarRow with(auto TStarRow::*field, auto value) {
    TStarRow row;
    row.*field = value;
    return row;
}

// Velocities use the optional-one-decimal pattern with " km/s", so a zero velocity leaves only the
// suffix. Parallax and proper motions use three decimals, galactic coordinates two decimals and a
// degree sign, separation two decimals, and magnitudes and colours two decimals. Integers and
// strings appear as they are. A field never set gives empty text, suffix included, and so does an
// unknown column.
TEST(StarDisplayText, PatternAndSuffixPerColumn) {
    const ColumnCase cases[] = {
        {"RadVel", with(&TStarRow::RadVel, 0.0), " km/s"},
        {"RadVel", with(&TStarRow::RadVel, -8.0), "-8 km/s"},
        {"RadVel", TStarRow{}, ""},
        {"RotVel", with(&TStarRow::RotVel, 12.0), "12 km/s"},
        {"Parallax", with(&TStarRow::Parallax, 0.379), "0.379\""},
        {"Parallax", TStarRow{}, ""},
        {"pmRA", with(&TStarRow::pmRA, -0.012), "-0.012\"/a"},
        {"pmDEC", with(&TStarRow::pmDEC, 0.5), "0.500\"/a"},
        {"GLON", with(&TStarRow::GLON, 227.22), "227.22\u00B0"},
        {"GLAT", with(&TStarRow::GLAT, -8.9), "-8.90\u00B0"},
        {"Sep", with(&TStarRow::Sep, 0.5), "0.50\""},
        {"Vmag", with(&TStarRow::Vmag, -1.46), "-1.46"},
        {"B-V", with(&TStarRow::B_V, -0.0), "0.00"},
        {"U-B", with(&TStarRow::U_B, 0.1), "0.10"},
        {"R-I", with(&TStarRow::R_I, -0.03), "-0.03"},
        {"Dmag", with(&TStarRow::Dmag, 2.3), "2.3"},
        {"HD", with(&TStarRow::HD, 48915), "48915"},
        {"MultCnt", with(&TStarRow::MultCnt, 2), "2"},
        {"Spectral", with(&TStarRow::Spectral, std::string("A1Vm")), "A1Vm"},
        {"MultID", with(&TStarRow::MultID, std::string("AB")), "AB"},
        {"vmag", with(&TStarRow::Vmag, 1.0), "1.00"},  // names without letter case
        {"NoSuchColumn", with(&TStarRow::Vmag, 1.0), ""},
    };
    for (const ColumnCase& c : cases)
        EXPECT_EQ(StarFieldDisplayText(c.row, c.column), c.text) << c.column;
}

// BayStr is looked up like a catalogue column, also regardless of letter case, and returns the
// stored text with its trailing blank.
TEST(StarDisplayText, BayStrIsAFieldToo) {
    TStarRow row;
    row.BayStr = "alpha ";
    EXPECT_EQ(StarFieldDisplayText(row, "BayStr"), "alpha ");
    EXPECT_EQ(StarFieldDisplayText(row, "baystr"), "alpha ");
}

// The column table holds 46 entries. Looking up each name, as stored and in upper case, must
// return the address of that very entry, so two entries whose names differ only in case would
// fail.
TEST(StarColumns, EveryColumnOnceAndFoundWithoutLetterCase) {
    ASSERT_EQ(StarColumns().size(), 46u);
    for (const TStarColumn& column : StarColumns()) {
        EXPECT_EQ(FindStarColumn(column.name), &column) << column.name;
        std::string upper(column.name);
        // The cast to unsigned char keeps toupper defined for bytes above 127.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(FindStarColumn(upper), &column) << upper;
    }
}

}  // namespace
