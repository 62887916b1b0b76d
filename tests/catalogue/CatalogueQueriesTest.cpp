/*
 * Tests the query layer: the SQL text from StarStatement and NotesStatement, and TCatalogueQueries
 * running against a CatalogueFixture database. They cover ordering, row values, cursor movement,
 * notes, failed statements and the rules for opening a TCatalogueDatabase. The fixture class gives
 * each test eight stars and four notes, then points the queries at the fixture's data folder.
 */
#include "CatalogueFixture.h"

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueQueries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace catalogue;

struct StatementCase {
    const char* condition;
    const char* sortKey;
    const char* statement;
};

TEST(StarStatement, LinesAndOrderExpressionPerSortKey) {
    // Numeric keys VMag and Flamsteed map NULL to 1000 and text keys Name and Bayer map it to
    // "zzz", so NULLs sort after real values. Other keys are used bare. Lines are joined with
    // CRLF, and the WHERE line appears only for a non-empty condition.
    const StatementCase cases[] = {
        {"", "VMag", "SELECT * FROM bsc\r\nORDER BY\r\nIIF(ISNULL(VMag),1000,VMag)"},
        {"", "Flamsteed", "SELECT * FROM bsc\r\nORDER BY\r\nIIF(ISNULL(Flamsteed),1000,Flamsteed)"},
        {"", "Name", "SELECT * FROM bsc\r\nORDER BY\r\nIIF(ISNULL(Name),\"zzz\",Name)"},
        {"", "Bayer", "SELECT * FROM bsc\r\nORDER BY\r\nIIF(ISNULL(Bayer),\"zzz\",Bayer)"},
        {"(Con=\"Ori\")", "HR", "SELECT * FROM bsc\r\nWHERE (Con=\"Ori\")\r\nORDER BY\r\nHR"},
        {"", "Con", "SELECT * FROM bsc\r\nORDER BY\r\nCon"},
        {"(FK5 >= 1)", "FK5", "SELECT * FROM bsc\r\nWHERE (FK5 >= 1)\r\nORDER BY\r\nFK5"},
        {"", "SAO", "SELECT * FROM bsc\r\nORDER BY\r\nSAO"},
        // The key is compared with exact letter case: other spellings are used bare.
        {"", "vmag", "SELECT * FROM bsc\r\nORDER BY\r\nvmag"},
        {"", "NAME", "SELECT * FROM bsc\r\nORDER BY\r\nNAME"},
    };
    for (const StatementCase& c : cases)
        EXPECT_EQ(StarStatement(c.condition, c.sortKey), c.statement) << c.sortKey;
    // Notes are ordered by Category first, then by Count.
    EXPECT_EQ(NotesStatement(2061), "SELECT * FROM BSCNOTES WHERE HR=2061 ORDER BY Category, Count");
}

// Eight stars in catalogue order; ties and NULLs chosen to show the ordering.
class CatalogueQueriesTest : public testing::Test {
protected:
    // gtest builds a new test object for each test, so each one gets its own folder and database.
    void SetUp() override {
        fixture.create(
            {
                Star(1, nullptr, "*b", 5, "And", 4.0),
                Star(2, "sirius", "*a", 9, "CMa", -1.46),
                Star(3, "Betelgeuse", "*a", 58, "Ori", std::nullopt),
                Star(4, "Adhara", "*e", 21, "CMa", 1.5),
                Star(5, nullptr, nullptr, std::nullopt, "Ori", 4.0),
                Star(6, "alnitak", "*z", 50, "Ori", 1.5),
                Star(7, nullptr, "A", std::nullopt, "Car", std::nullopt),
                Star(8, "Zeta", nullptr, 3, "ori", 1.5),
            },
            {
                {"S", "second S line", 1, 2, 2},
                {"C", "colour line", 2, 2, 1},
                {"S", "first S line", 3, 2, 1},
                {"N", "other star", 4, 3, 1},
            });
        queries.ConfigureCatalogue(fixture.dataFolder());
    }

    std::vector<int> hrs() const {
        std::vector<int> result;
        // -1 stands for a row without an HR.
        for (const TStarRow& row : queries.stars()) result.push_back(row.HR.value_or(-1));
        return result;
    }

    CatalogueFixture fixture;
    TCatalogueQueries queries;
};

struct OrderCase {
    const char* condition;
    const char* sortKey;
    std::vector<int> hrs;
};

TEST_F(CatalogueQueriesTest, OrdersNullsLastTextWithoutCaseAndTiesInCatalogueOrder) {
    // VMag traced: -1.46 (HR 2), then the 1.5 ties 4, 6 and 8 in catalogue order, then the 4.0
    // ties 1 and 5, then the NULLs 3 and 7 read as 1000. For Con, NOCASE puts "Car" before "CMa"
    // and mixes "Ori" with "ori". The filter "ORI" matches both spellings. LIKE "S%" finds
    // "sirius" because LIKE ignores ASCII case.
    const OrderCase cases[] = {
        {"", "VMag", {2, 4, 6, 8, 1, 5, 3, 7}},
        {"", "Name", {4, 6, 3, 2, 8, 1, 5, 7}},
        {"", "Bayer", {2, 3, 1, 4, 6, 7, 5, 8}},
        {"", "Flamsteed", {8, 1, 2, 4, 6, 3, 5, 7}},
        {"", "Con", {1, 7, 2, 4, 3, 5, 6, 8}},
        {"", "HR", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"(Con = \"ORI\")", "VMag", {6, 8, 5, 3}},
        {"(Con=\"Ori\")", "HR", {3, 5, 6, 8}},
        {"(NAME LIKE \"S%\")", "HR", {2}},
        {"(HR = 99)", "HR", {}},
    };
    for (const OrderCase& c : cases) {
        queries.RunStarQuery(c.condition, c.sortKey);
        EXPECT_EQ(hrs(), c.hrs) << c.condition << " by " << c.sortKey;
        EXPECT_TRUE(queries.starsOpen());
        // The cursor starts on the first row, or at -1 when there are no rows.
        EXPECT_EQ(queries.position(), c.hrs.empty() ? -1 : 0);
    }
}

TEST_F(CatalogueQueriesTest, RowsCarryTheirValuesAndBayStr) {
    queries.RunStarQuery("(HR = 2)", "HR");
    ASSERT_EQ(queries.rowCount(), 1);
    const TStarRow& row = *queries.currentRow();
    EXPECT_EQ(row.NAME, "sirius");
    EXPECT_EQ(row.Bayer, "*a");
    // BayStr is derived from Bayer: "*a" reads as "alpha " with a trailing blank.
    EXPECT_EQ(row.BayStr, "alpha ");
    EXPECT_EQ(row.Flamsteed, 9);
    EXPECT_EQ(row.Con, "CMa");
    EXPECT_DOUBLE_EQ(*row.Vmag, -1.46);
    EXPECT_FALSE(row.SAO.has_value());
    EXPECT_FALSE(row.MarkAsDouble.has_value());
}

TEST_F(CatalogueQueriesTest, LocateHRMovesToTheStarOrStaysPut) {
    queries.RunStarQuery("", "VMag");
    queries.LocateHR(3);
    EXPECT_EQ(queries.currentRow()->HR, 3);
    // In VMag order 2, 4, 6, 8, 1, 5, 3, 7, HR 3 is at index 6. An unknown HR leaves the cursor
    // where it is.
    EXPECT_EQ(queries.position(), 6);
    queries.LocateHR(4711);
    EXPECT_EQ(queries.position(), 6);
    queries.setPosition(0);
    EXPECT_EQ(queries.currentRow()->HR, 2);
    // Eight rows means valid positions run from 0 to 7.
    EXPECT_THROW(queries.setPosition(8), std::out_of_range);
}

TEST_F(CatalogueQueriesTest, NotesOfOneStarByCategoryAndCount) {
    // HR 2 has three notes: C/1, S/1 and S/2, which is the order Category then Count gives.
    queries.RunNotesQuery(2);
    ASSERT_EQ(queries.notes().size(), 3u);
    EXPECT_EQ(queries.notes()[0].Note, "colour line");
    EXPECT_EQ(queries.notes()[1].Note, "first S line");
    EXPECT_EQ(queries.notes()[2].Note, "second S line");
    EXPECT_EQ(queries.notes()[2].Count, 2);
    queries.RunNotesQuery(8);
    EXPECT_TRUE(queries.notes().empty());
}

TEST_F(CatalogueQueriesTest, RejectedStatementLeavesTheResultClosed) {
    queries.RunStarQuery("", "VMag");
    ASSERT_EQ(queries.rowCount(), 8);
    try {
        // "(HR = )" is not valid SQL, so the statement is refused, and the error names the
        // database file.
        queries.RunStarQuery("(HR = )", "VMag");
        FAIL() << "the statement was accepted";
    } catch (const TDatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find(fixture.databasePath()), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(queries.starsOpen());
    EXPECT_EQ(queries.rowCount(), 0);
    EXPECT_EQ(queries.currentRow(), nullptr);
    // The connection stays usable.
    queries.RunStarQuery("(HR = 1)", "VMag");
    EXPECT_EQ(queries.rowCount(), 1);
}

// ReadStarRows finds columns by name whatever their letter case, and a column the table lacks,
// such as Con here, reads as NULL.
TEST_F(CatalogueQueriesTest, ColumnsAreFoundWhateverTheirLetterCaseAndMissingOnesReadAsNull) {
    fixture.execute("CREATE TABLE Other (hr INTEGER, name TEXT, VMAG REAL)");
    fixture.execute("INSERT INTO Other VALUES (42, 'Lower', 2.5)");
    TCatalogueDatabase database(fixture.databasePath());
    TSqlQuery query(database, "SELECT * FROM Other");
    const std::vector<TStarRow> rows = ReadStarRows(query);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].HR, 42);
    EXPECT_EQ(rows[0].NAME, "Lower");
    EXPECT_DOUBLE_EQ(*rows[0].Vmag, 2.5);
    EXPECT_FALSE(rows[0].Con.has_value());
}

TEST_F(CatalogueQueriesTest, IntegersBeyondThirtyTwoBitsReadAsNull) {
    // 4294967297 is 2^32 + 1, too big for an int, so SAO reads as NULL rather than as a cut-down
    // value.
    fixture.execute("UPDATE BSC SET SAO = 4294967297 WHERE HR = 1");
    queries.RunStarQuery("(HR = 1)", "HR");
    ASSERT_EQ(queries.rowCount(), 1);
    EXPECT_FALSE(queries.currentRow()->SAO.has_value());
}

// create is never called, so the folder exists but bsc.sqlite does not. Opening must report this
// and must not create the file.
TEST(CatalogueDatabase, MissingFileIsReportedByNameAndNotCreated) {
    CatalogueFixture fixture;
    TCatalogueQueries queries;
    queries.ConfigureCatalogue(fixture.dataFolder());
    try {
        queries.RunStarQuery("", "VMag");
        FAIL() << "no error for a missing database";
    } catch (const TDatabaseError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The catalogue database \"" + fixture.databasePath() +
                      "\" cannot be opened: the file does not exist.");
    }
    EXPECT_FALSE(std::filesystem::exists(fixture.databasePath()));
    EXPECT_THROW(queries.RunNotesQuery(1), TDatabaseError);
    EXPECT_FALSE(queries.starsOpen());
}

TEST(CatalogueDatabase, FileThatIsNoDatabaseIsReportedAtOpening) {
    CatalogueFixture fixture;
    // The temporary ofstream writes the text and closes the file at the end of the statement. The
    // failure must then come from the constructor, not from the first query.
    std::ofstream(fixture.databasePath()) << "This is not a database, just some text.\n";
    try {
        TCatalogueDatabase database(fixture.databasePath());
        FAIL() << "a text file was accepted";
    } catch (const TDatabaseError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(fixture.databasePath()), std::string::npos) << message;
        EXPECT_NE(message.find("cannot be opened"), std::string::npos) << message;
    }
}

TEST(CatalogueDatabase, IsOpenedReadOnly) {
    CatalogueFixture fixture;
    fixture.create({Star(1, "One", nullptr, std::nullopt, "And", 1.0)});
    TCatalogueDatabase database(fixture.databasePath());
    // The DELETE is refused only when it runs at next(), and the count that follows shows the row
    // is still there.
    EXPECT_THROW(TSqlQuery(database, "DELETE FROM BSC").next(), TDatabaseError);
    TSqlQuery count(database, "SELECT count(*) FROM BSC");
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.integer(0), 1);
}

TEST(CatalogueDatabase, UnconfiguredQueriesSaySo) {
    TCatalogueQueries queries;
    // ConfigureCatalogue was never called.
    EXPECT_THROW(queries.RunStarQuery("", "VMag"), TDatabaseError);
}

}  // namespace
