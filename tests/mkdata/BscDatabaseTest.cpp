/*
 * Builds the SQLite star database from fixture catalogues copied into a fresh scratch folder
 * before every test, then queries it through the support helpers. The tests check the column list
 * and types, the row order, single cells including NULLs, positions in radians, case-blind text
 * comparison, the notes table and the build's summary and report. They also check that a second
 * build replaces the file cleanly. Each test sees its own build, so a test that changes catalogue
 * bytes affects no other test.
 */
#include "mkdata/BscSqliteOutput.h"

#include "MkdataTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace mkdata::testing;
using mkdata::Value;

constexpr double Pi = 3.14159265358979323846;

class FixtureDatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        // The database's folder is created first so the build has a place to write into. The
        // summary the build returns is kept for the summary test.
        copyFixtureCatalogues(scratch.path());
        database = scratch.path() / "data" / "bsc.sqlite";
        fs::create_directories(database.parent_path());
        summary = mkdata::buildBscDatabase(mkdata::BscSources::in(scratch.path()), database, fixtureLocator());
    }

    // The column name is put in double quotes because names such as B-V and u_B-V hold a hyphen,
    // which unquoted SQL would read as a subtraction.
    Value cell(long long hr, const std::string& column) {
        return queryValue(database, "SELECT \"" + column + "\" FROM BSC WHERE HR = " + std::to_string(hr));
    }

    ScratchFolder scratch;
    fs::path database;
    mkdata::BscSummary summary;
};

TEST_F(FixtureDatabaseTest, TablesHaveTheProgramsColumnsInItsOrder) {
    std::vector<std::string> columns;
    for (const auto& row : query(database, "SELECT name, type FROM pragma_table_info('BSC')"))
        columns.push_back(std::get<std::string>(row[0]) + " " + std::get<std::string>(row[1]));
    const std::vector<std::string> expected = {
        "Vmag REAL",          "Spectral TEXT",     "pmRA REAL",          "pmDEC REAL",
        "Parallax REAL",      "Bayer TEXT",        "FRA REAL",           "FDEC REAL",
        "NAME TEXT",          "Con TEXT",          "DM TEXT",            "IRFlag TEXT",
        "r_IRflag TEXT",      "Multiple TEXT",     "ADS TEXT",           "ADSComp TEXT",
        "VarID TEXT",         "GLON REAL",         "GLAT REAL",          "n_Vmag TEXT",
        "u_Vmag TEXT",        "B-V REAL",          "u_B-V TEXT",         "U-B REAL",
        "u_U-B TEXT",         "R-I REAL",          "n_R-I TEXT",         "n_SpType TEXT",
        "n_Parallax TEXT",    "RadVel REAL",       "n_RadVel TEXT",      "l_RotVel TEXT",
        "RotVel REAL",        "u_RotVel TEXT",     "Dmag REAL",          "Sep REAL",
        "MultID TEXT",        "NoteFlag TEXT",     "HD INTEGER",         "SAO INTEGER",
        "FK5 INTEGER",        "Flamsteed INTEGER", "HR INTEGER",         "MultCnt INTEGER",
        "MarkAsDouble BOOLEAN", "MarkAsVariable BOOLEAN"};
    EXPECT_EQ(columns, expected);

    columns.clear();
    for (const auto& row : query(database, "SELECT name, type FROM pragma_table_info('BSCNOTES')"))
        columns.push_back(std::get<std::string>(row[0]) + " " + std::get<std::string>(row[1]));
    EXPECT_EQ(columns, (std::vector<std::string>{"Category TEXT", "Note TEXT", "ID INTEGER", "HR INTEGER",
                                                 "Count SMALLINT"}));
}

// No ORDER BY is given, so this checks the order in which the rows come back as stored; the
// expected list skips 6.
TEST_F(FixtureDatabaseTest, RowsComeInHROrder) {
    std::vector<long long> numbers;
    for (const auto& row : query(database, "SELECT HR FROM BSC")) numbers.push_back(std::get<long long>(row[0]));
    EXPECT_EQ(numbers, (std::vector<long long>{1, 2, 3, 4, 5, 7}));
}

struct CellCase {
    long long hr;
    const char* column;
    // An empty Value stands for SQL NULL, so such a case demands that the cell is NULL.
    Value value;
};

TEST_F(FixtureDatabaseTest, CellsHoldTheCataloguesValuesOrNull) {
    const CellCase cases[] = {
        // An undesignated double star: constellation from its position.
        {1, "Con", std::string("Psc")},      {1, "Bayer", Value{}},
        {1, "Flamsteed", Value{}},           {1, "NAME", Value{}},
        {1, "DM", std::string("BD+10    1")}, {1, "HD", 100LL},
        {1, "FK5", Value{}},                 {1, "ADS", std::string("12")},
        {1, "ADSComp", std::string("AB")},   {1, "MarkAsDouble", 1LL},
        {1, "MarkAsVariable", 0LL},          {1, "Parallax", 0.007},
        {1, "pmDEC", -0.020},                {1, "RadVel", -18.0},
        {1, "RotVel", 120.0},                {1, "U-B", Value{}},
        {1, "B-V", 0.10},                    {1, "Sep", 3.4},
        {1, "MultCnt", 2LL},                 {1, "NoteFlag", std::string("*")},
        {1, "GLAT", -50.0},
        // Flamsteed number and Bayer letter with its superscript.
        {2, "Bayer", std::string("*q1")},    {2, "Flamsteed", 12LL},
        {2, "Con", std::string("Tau")},      {2, "NAME", std::string("Tauceta")},
        {2, "VarID", std::string("V123 Tau")}, {2, "MarkAsVariable", 1LL},
        {2, "MarkAsDouble", 0LL},            {2, "IRFlag", std::string("I")},
        {2, "FK5", 1234LL},                  {2, "n_Vmag", std::string("H")},
        {2, "Spectral", std::string("K0III")},
        // Designated in Cen, "lying" in Lup: the designation wins.
        {3, "Bayer", std::string("*j")},     {3, "Con", std::string("Cen")},
        {3, "MarkAsDouble", 1LL},            {3, "Multiple", std::string("W")},
        {4, "Flamsteed", 4LL},               {4, "Con", std::string("Cet")},
        {4, "NoteFlag", Value{}},
        // No position: the catalogue's own name text, no constellation.
        {5, "NAME", std::string("NOVA 1900")}, {5, "FRA", Value{}},
        {5, "FDEC", Value{}},                {5, "Con", Value{}},
        {5, "Flamsteed", Value{}},           {5, "MarkAsVariable", 1LL},
        {7, "NAME", std::string("Fixturia")}, {7, "Con", std::string("Ori")},
    };
    for (const CellCase& c : cases) {
        const Value value = cell(c.hr, c.column);
        // Doubles must come back as doubles, so a NULL or an integer cannot pass, and they need
        // only match within 1e-12. Every other kind, NULL included, must match exactly.
        if (const auto* expected = std::get_if<double>(&c.value)) {
            ASSERT_TRUE(std::holds_alternative<double>(value)) << "HR " << c.hr << " " << c.column;
            EXPECT_NEAR(std::get<double>(value), *expected, 1e-12) << "HR " << c.hr << " " << c.column;
        } else {
            EXPECT_EQ(value, c.value) << "HR " << c.hr << " " << c.column;
        }
    }
}

TEST_F(FixtureDatabaseTest, PositionsAreJ2000Radians) {
    // 1h 10m 20s is 1.17222 hours; times 15 gives 17.5833 degrees, about 0.30689 radians. 10° 20'
    // 30" is 10.3417 degrees, about 0.18050 radians.
    const double ra1 = (1 + 10 / 60.0 + 20.0 / 3600) * 15 * Pi / 180;
    const double dec1 = (10 + 20 / 60.0 + 30.0 / 3600) * Pi / 180;
    EXPECT_NEAR(std::get<double>(cell(1, "FRA")), ra1, 1e-14);
    EXPECT_NEAR(std::get<double>(cell(1, "FDEC")), dec1, 1e-14);
    EXPECT_NEAR(std::get<double>(cell(3, "FRA")), 13.5 * 15 * Pi / 180, 1e-14);
    EXPECT_NEAR(std::get<double>(cell(3, "FDEC")), -40 * Pi / 180, 1e-14);
}

// Each lookup differs from the stored text only in letter case: tau for Tau, *Q1 for *q1, nova
// 1900 for NOVA 1900, var for VAR.
TEST_F(FixtureDatabaseTest, TextComparesWithoutLetterCase) {
    EXPECT_EQ(queryValue(database, "SELECT HR FROM BSC WHERE Con = 'tau'"), Value{2LL});
    EXPECT_EQ(queryValue(database, "SELECT HR FROM BSC WHERE Bayer = '*Q1'"), Value{2LL});
    EXPECT_EQ(queryValue(database, "SELECT HR FROM BSC WHERE NAME = 'nova 1900'"), Value{5LL});
    EXPECT_EQ(queryValue(database, "SELECT HR FROM BSCNOTES WHERE Category = 'var' AND Count = 2"), Value{2LL});
}

// ID numbers every note line from 1 to 5 in file order, while Count numbers the lines within one
// star's remark, so HR 2's two VAR lines get 1 and 2. The C note keeps its leading and inner
// spaces.
TEST_F(FixtureDatabaseTest, NotesKeepEveryLineInFileOrder) {
    const auto rows = query(database, "SELECT Category, Note, ID, HR, Count FROM BSCNOTES");
    const std::vector<std::vector<Value>> expected = {
        {std::string("D"), std::string("AB: fixture pair, 3.4\" apart."), 1LL, 1LL, 1LL},
        {std::string("VAR"), std::string("Category written without its colon."), 2LL, 2LL, 1LL},
        {std::string("VAR"), std::string("Second line of the same remark."), 3LL, 2LL, 2LL},
        {std::string("N"), std::string("Phi Cen lies in Lup."), 4LL, 3LL, 1LL},
        {std::string("C"), std::string("  row  1.23   4.56"), 5LL, 7LL, 1LL},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(FixtureDatabaseTest, SummaryCountsStarsNotesNamesAndDisagreements) {
    EXPECT_EQ(summary.stars, 6);
    EXPECT_EQ(summary.starsWithPosition, 5);
    EXPECT_EQ(summary.notes, 5);
    EXPECT_EQ(summary.names, 2);
    // The five stars with a position split into 3 whose constellation comes from the designation
    // and 2 whose constellation comes from the boundaries; HR 5, with no position, has neither.
    EXPECT_EQ(summary.constellations.fromDesignation, 3);
    EXPECT_EQ(summary.constellations.fromBoundaries, 2);
    // Of the two disagreements, HR 3 (Cen against Lup) has a note and is printed as remarked. HR 4
    // (Cet against Psc) is the one unexplained, so its report line ends with no suffix.
    ASSERT_EQ(summary.constellations.disagreements.size(), 2u);
    EXPECT_EQ(summary.constellations.unexplained(), 1);

    std::ostringstream report;
    mkdata::printBscSummary(report, summary, true);
    EXPECT_NE(report.str().find("HR 3: named in Cen, lies in Lup (remarked)"), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("HR 4: named in Cet, lies in Psc\n"), std::string::npos) << report.str();
}

TEST_F(FixtureDatabaseTest, ABuildReplacesTheOldDatabaseAndLeavesNoTemporaryFile) {
    // The rewritten bytes make HR 1's magnitude 7.77, so the rebuild must read the changed
    // catalogue and overwrite the existing database.
    overwriteBytes(scratch.path() / "bsc5" / "catalog", 1, 103, " 7.77");
    mkdata::buildBscDatabase(mkdata::BscSources::in(scratch.path()), database, fixtureLocator());
    EXPECT_EQ(cell(1, "Vmag"), Value{7.77});
    // Exactly one entry left in the data folder, the database itself, means no temporary or
    // journal file survives the build.
    EXPECT_EQ(std::distance(fs::directory_iterator(database.parent_path()), fs::directory_iterator()), 1);
}

}  // namespace
