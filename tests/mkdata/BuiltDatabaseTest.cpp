/*
 * Checks the SQLite database built from the real catalogue against fixed row counts, the
 * constellation table and a few known rows. Each test runs SQL through queryValue or query from
 * the test support and compares the result.
 */
#include "astro/Constellations.h"

#include "MkdataTestSupport.h"

#include <gtest/gtest.h>

#include <set>

// The database the build made from the real catalogue, when there is one.

namespace {

using namespace mkdata::testing;
using mkdata::Value;

class BuiltDatabaseTest : public testing::Test {
protected:
    // GTEST_SKIP in SetUp ends the test before its body, so a checkout without a built bsc.sqlite
    // passes with skips instead of failing.
    void SetUp() override {
        database = fs::path(LUMAREL_DATA_FOLDER) / "bsc.sqlite";
        if (!fs::exists(database)) GTEST_SKIP() << "no built " << database;
    }
    fs::path database;
};

TEST_F(BuiltDatabaseTest, HoldsTheWholeCatalogueAndItsRemarks) {
    EXPECT_EQ(queryValue(database, "SELECT COUNT(*) FROM BSC"), Value{9110LL});
    EXPECT_EQ(queryValue(database, "SELECT COUNT(*) FROM BSCNOTES"), Value{9190LL});
    EXPECT_EQ(queryValue(database, "SELECT COUNT(*) FROM BSC WHERE FRA IS NULL"), Value{14LL});
    // Every row without FRA must carry a NAME.
    EXPECT_EQ(queryValue(database, "SELECT COUNT(*) FROM BSC WHERE FRA IS NULL AND NAME IS NULL"), Value{0LL});
    // Rows in HR order, every HR once.
    EXPECT_EQ(queryValue(database, "SELECT COUNT(*) FROM BSC WHERE HR <> rowid"), Value{0LL});
    // The smallest and largest ID are joined into one text, so a single comparison checks both
    // ends of the range.
    EXPECT_EQ(queryValue(database, "SELECT MIN(ID) || '-' || MAX(ID) FROM BSCNOTES"), Value{std::string("1-9190")});
}

TEST_F(BuiltDatabaseTest, EveryStarWithAPositionHasAConstellationOfTheTable) {
    EXPECT_EQ(queryValue(database, "SELECT COUNT(*) FROM BSC WHERE FRA IS NOT NULL AND Con IS NULL"), Value{0LL});
    std::set<std::string> abbreviations;
    for (const auto& row : query(database, "SELECT DISTINCT Con FROM BSC WHERE Con IS NOT NULL"))
        abbreviations.insert(std::get<std::string>(row[0]));
    // An index of 0 is refused, and the index must map back to the same abbreviation. A Con value
    // the table does not know, or one that does not round-trip, fails here.
    for (const std::string& abbreviation : abbreviations) {
        const int index = astro::ConstellationIndex(abbreviation);
        ASSERT_GT(index, 0) << abbreviation;
        EXPECT_EQ(abbreviation, astro::ConstellationAbbr[static_cast<std::size_t>(index)]);
    }
    EXPECT_EQ(abbreviations.size(), 88u);
}

TEST_F(BuiltDatabaseTest, KnownStarsReadAsExpected) {
    const struct {
        long long hr;
        const char* columns;
        const char* expected;
    } cases[] = {
        {2061, "NAME || '|' || Bayer || '|' || Flamsteed || '|' || Con", "Betelgeuse|*a|58|Ori"},
        {424, "NAME || '|' || Bayer || '|' || Con", "Polaris|*a|UMi"},
        {7228, "NAME || '|' || Bayer || '|' || Con", "Polaris Australis|*s|Oct"},
        {7724, "Bayer || '|' || Flamsteed || '|' || Con", "*r|67|Aql"},
        {5459, "NAME || '|' || Bayer", "Rigil Kentaurus|*a1"},
        {92, "NAME || '|' || IFNULL(FRA, 'none') || '|' || IFNULL(Con, 'none')", "NOVA 1572|none|none"},
        {11, "IFNULL(Flamsteed, 'none') || '|' || Con", "none|Psc"},
        {1, "Con || '|' || MarkAsDouble || MarkAsVariable", "And|10"},
        {5, "VarID || '|' || MarkAsVariable", "V640 Cas|1"},
    };
    // Each case builds "SELECT <columns> FROM BSC WHERE HR = <hr>". In SQL, || yields NULL if any
    // part is NULL, so columns that may be empty are wrapped in IFNULL. For HR 1, MarkAsDouble 1
    // and MarkAsVariable 0 join to "10".
    for (const auto& c : cases)
        EXPECT_EQ(queryValue(database, std::string("SELECT ") + c.columns + " FROM BSC WHERE HR = " + std::to_string(c.hr)),
                  Value{std::string(c.expected)}) << "HR " << c.hr;
}

}  // namespace
