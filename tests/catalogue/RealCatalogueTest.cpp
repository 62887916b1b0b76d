// Against the catalogue database the build makes from the published
// catalogue; skipped when the data folder has none.
#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/StarTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <variant>

namespace {

using namespace catalogue;

// Each test configures its own queries object on the built data folder, and every test is skipped
// when the catalogue file is absent.
class RealCatalogueTest : public testing::Test {
protected:
    void SetUp() override {
        // Checked before ConfigureCatalogue, so without the file nothing is opened and the test is
        // reported as skipped rather than failed.
        if (!std::filesystem::exists(std::string(LUMAREL_DATA_FOLDER) + "/" + CatalogueFileName))
            GTEST_SKIP() << "no " << CatalogueFileName << " in " << LUMAREL_DATA_FOLDER;
        queries.ConfigureCatalogue(std::string(LUMAREL_DATA_FOLDER) + "/");
    }

    // HR numbers of the current result, in result order. A row without an HR gives 0, so it still
    // counts in sizes.
    std::vector<int> hrs() const {
        std::vector<int> result;
        for (const TStarRow& row : queries.stars()) result.push_back(row.HR.value_or(0));
        return result;
    }

    // Rebuilds the whole HR list on every call.
    bool contains(int hr) const {
        const std::vector<int> all = hrs();
        return std::find(all.begin(), all.end(), hr) != all.end();
    }

    // Each RunStarQuery or SearchCatalogue call replaces the result that stars(), star() and
    // rowCount() read.
    TCatalogueQueries queries;
};

TEST_F(RealCatalogueTest, HasEveryColumnTheRowsRead) {
    TCatalogueDatabase database(queries.databasePath());
    // Selecting every column means a column named in StarColumns but missing from the table makes
    // findColumn return below 0.
    TSqlQuery query(database, "SELECT * FROM BSC");
    for (const TStarColumn& column : StarColumns())
        EXPECT_GE(query.findColumn(column.name), 0) << column.name;
}

// The result is picked from a copy of the table by the row ids of the
// statement: it must be the rows and order the statement itself gives.
TEST_F(RealCatalogueTest, ResultEqualsTheFullStatementForEverySortKey) {
    TCatalogueDatabase database(queries.databasePath());
    // An empty condition selects the whole table. The two LIKE conditions match by prefix on Name
    // and on Bayer.
    for (const char* condition : {"", "(Con=\"Ori\")", "(NAME LIKE \"Al%\")", "(Bayer LIKE \"*a%\")"}) {
        for (const char* key : {"HR", "Name", "Bayer", "Flamsteed", "Con", "VMag", "FK5", "SAO"}) {
            // The reference: the statement run directly, in the order the database itself returns.
            TSqlQuery full(database, StarStatement(condition, key));
            std::vector<int> expected;
            for (const TStarRow& row : ReadStarRows(full)) expected.push_back(row.HR.value_or(0));
            // The same condition and key run through queries must give the same HR numbers in the
            // same order.
            queries.RunStarQuery(condition, key);
            EXPECT_EQ(hrs(), expected) << condition << " by " << key;
        }
    }
}

// Every column of a row as text, to compare rows read different ways.
std::string rowText(const TStarRow& row) {
    std::string text;
    for (const TStarColumn& column : StarColumns()) {
        std::visit(
            [&](auto field) {
                // field is a pointer to a member whose type depends on the variant's alternative,
                // so this lambda is compiled once per type.
                const auto& value = row.*field;
                std::ostringstream cell;
                // An empty value prints as NULL, so a missing value and a value of 0 give
                // different text.
                if (value) cell << *value; else cell << "NULL";
                text += std::string(column.name) + "=" + cell.str() + ";";
            },
            column.field);
    }
    // BayStr is appended after the column loop.
    return text + "BayStr=" + row.BayStr;
}

// A small result before any large one reads only its own rows; after a
// large one it comes from the whole copy. Both are the rows the statement
// itself gives, column for column.
TEST_F(RealCatalogueTest, SmallResultsReadAloneOrFromTheWholeCopyAreTheSameRows) {
    TCatalogueDatabase database(queries.databasePath());
    const std::pair<const char*, const char*> small[] = {
        {"(HR=2061)", "HR"}, {"(HR=1)", "HR"}, {"(HR=9110)", "HR"}, {"(HR=92)", "HR"}, {"(Con=\"Ori\")", "VMag"}};
    auto expected = [&](const char* condition, const char* key) {
        TSqlQuery full(database, StarStatement(condition, key));
        std::vector<std::string> rows;
        for (const TStarRow& row : ReadStarRows(full)) rows.push_back(rowText(row));
        return rows;
    };
    auto found = [&] {
        std::vector<std::string> rows;
        for (const TStarRow& row : queries.stars()) rows.push_back(rowText(row));
        return rows;
    };
    // The false pass runs first, while no large result has been read yet.
    for (const bool wholeCopy : {false, true}) {
        if (wholeCopy) {
            queries.RunStarQuery("", "HR");
            // The unfiltered query has 9110 rows, as the full-catalogue search below also expects.
            ASSERT_EQ(queries.rowCount(), 9110);
        }
        for (const auto& [condition, key] : small) {
            queries.RunStarQuery(condition, key);
            ASSERT_GT(queries.rowCount(), 0) << condition;
            EXPECT_EQ(found(), expected(condition, key)) << condition << (wholeCopy ? " (whole copy)" : " (alone)");
        }
    }
}

TEST_F(RealCatalogueTest, AllStarsBrightestFirstWithoutMagnitudeLast) {
    // A bare "HR" with no number returns every star.
    SearchCatalogue(queries, "HR");
    ASSERT_EQ(queries.rowCount(), 9110);
    EXPECT_EQ(queries.star(0).HR, 2491);  // Sirius
    EXPECT_EQ(StarDisplayName(queries.star(0)), "Sirius");
    // Once a row without a magnitude has been seen, every later row must lack one as well.
    bool magnitudeEnded = false;
    // Starts below any magnitude, so the first row always passes the ordering check.
    double previous = -100;
    for (const TStarRow& row : queries.stars()) {
        if (!row.Vmag) {
            magnitudeEnded = true;
            continue;
        }
        ASSERT_FALSE(magnitudeEnded) << "HR " << *row.HR << " has a magnitude after stars without one";
        ASSERT_GE(*row.Vmag, previous) << "HR " << *row.HR;
        previous = *row.Vmag;
    }
    // At least one row must lack a magnitude, otherwise the check on the tail would prove nothing.
    EXPECT_TRUE(magnitudeEnded);
}

TEST_F(RealCatalogueTest, OrionGivesOrionsStars) {
    SearchCatalogue(queries, "orion");
    ASSERT_GT(queries.rowCount(), 100);
    for (const TStarRow& row : queries.stars()) EXPECT_EQ(row.Con, "Ori") << "HR " << *row.HR;
    EXPECT_EQ(queries.star(0).HR, 1713);  // Rigel, the brightest
    EXPECT_TRUE(contains(2061));          // Betelgeuse
    const int orion = queries.rowCount();
    SearchCatalogue(queries, "ORI");
    // A different spelling and case of the constellation gives the same count as "orion".
    EXPECT_EQ(queries.rowCount(), orion);
}

TEST_F(RealCatalogueTest, DesignationsFindTheirStars) {
    // Bayer, Flamsteed, HR, a bare number, SAO and a name prefix must all narrow the result to the
    // single star 2061.
    for (const char* text : {"alpha Ori", "58 Ori", "hr 2061", "2061", "sao 113271", "Betelg"}) {
        SearchCatalogue(queries, text);
        EXPECT_EQ(hrs(), std::vector<int>{2061}) << text;
    }
    SearchCatalogue(queries, "theta 1 Ori");
    // Four stars share the Bayer text "theta 1" in Orion.
    EXPECT_EQ(queries.rowCount(), 4);
    for (const TStarRow& row : queries.stars()) EXPECT_EQ(row.BayStr, "theta 1");
    SearchCatalogue(queries, "FK5");
    ASSERT_GT(queries.rowCount(), 1000);
    // The comparator dereferences FK5 directly, so every row that the FK5 search returns must have
    // an FK5 number.
    EXPECT_TRUE(std::ranges::is_sorted(queries.stars(),
                               [](const TStarRow& a, const TStarRow& b) { return *a.FK5 < *b.FK5; }));
}

TEST_F(RealCatalogueTest, NotesOfAStarInCategoryOrder) {
    queries.RunNotesQuery(2061);
    ASSERT_FALSE(queries.notes().empty());
    EXPECT_TRUE(std::is_sorted(queries.notes().begin(), queries.notes().end(),
                               [](const TNoteRow& a, const TNoteRow& b) {
                                   // Orders by category, then by count within a category.
                                   return std::pair(*a.Category, *a.Count) < std::pair(*b.Category, *b.Count);
                               }));
    for (const TNoteRow& note : queries.notes()) EXPECT_EQ(note.HR, 2061);
}

}  // namespace

namespace {

// An expected search result: its size, plus a prefix of its HR numbers that may be shorter than
// the result.
struct KeptSearch {
    const char* text;
    std::size_t count;
    std::vector<int> first;  // the first HR numbers of the result, in its order
};

}  // namespace

// What the established forms found in the built catalogue before the
// genitive, Greek-symbol and HD forms came in, and what a search for a
// deep-sky object finds among the stars (none): the same rows, the same order.
TEST_F(RealCatalogueTest, EstablishedFormsFindWhatTheyFoundBefore) {
    const KeptSearch cases[] = {
        {"Orion", 225, {1713, 2061, 1790, 1903, 1948, 2004}},
        {"Canis Major", 155, {2491, 2618, 2693, 2294, 2827, 2282}},
        {"ori", 225, {1713, 2061, 1790, 1903, 1948, 2004}},
        {"UMa", 224, {4905, 4301, 5191, 5054, 4295, 4554}},
        {"2061", 1, {2061}},
        {"alpha", 93, {2491, 2326, 5340, 5459, 7001, 1708}},
        {"Alpha Ori", 1, {2061}},
        {"alpha  Ori", 1, {2061}},
        {"A Car", 0, {}},
        {"b ori", 0, {}},
        {"58 Ori", 1, {2061}},
        {"theta 1 Ori", 4, {1895, 1896, 1893, 1894}},
        {"hr 2061", 1, {2061}},
        {"sao 113271", 1, {2061}},
        {"Sir", 1, {2491}},
        {"Betel", 1, {2061}},
        {"AB Ori", 0, {}},
        {"HD", 0, {}},
        {"Alpha Centaurus", 0, {}},
        {"M 42", 0, {}},
        {"m42", 0, {}},
        {"NGC 1976", 0, {}},
        {"C 14", 0, {}},
        {"IC 434", 0, {}},
        {"Orion Nebula", 0, {}},
        {"Double Cluster", 0, {}},
    };
    for (const KeptSearch& search : cases) {
        SearchCatalogue(queries, search.text);
        const std::vector<int> found = hrs();
        EXPECT_EQ(found.size(), search.count) << search.text;
        // Compares only the leading part both lists share. For "Orion", 225 rows against 6
        // expected gives the first 6; for a count of 0 both lists are empty.
        const std::vector<int> first(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(
                                                                     std::min(found.size(), search.first.size())));
        EXPECT_EQ(first, search.first) << search.text;
    }
}

// The genitive, a Greek letter typed as such, and HD numbers find the star.
TEST_F(RealCatalogueTest, GenitivesGreekLettersAndHDNumbersFindTheStar) {
    // The genitive, the Greek letter and the abbreviation each find the same single star; "theta 1
    // Orionis" returns the same four rows, in the same order, as "theta 1 Ori".
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"alpha Orionis", {2061}},
        {"α Orionis", {2061}},
        {"α Ori", {2061}},
        {"Alpha Ori", {2061}},
        {"58 Orionis", {2061}},
        {"theta 1 Orionis", {1895, 1896, 1893, 1894}},
        {"alpha Canis Majoris", {2491}},
        {"HD 39801", {2061}},
        {"hd 48915", {2491}},
    };
    for (const auto& [text, expected] : cases) {
        SearchCatalogue(queries, text);
        EXPECT_EQ(hrs(), expected) << text;
    }
}
