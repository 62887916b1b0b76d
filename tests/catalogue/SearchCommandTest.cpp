/*
 * Runs the search subcommand through cli::runCli with captured streams and checks its exact
 * output, exit status and error text. SetUp writes four stars. One has a name holding a comma and
 * quotes and has no Bayer, Flamsteed or magnitude. Sirius carries SAO and FK5 numbers, so CSV
 * quoting and the catalogue-keyword columns can be shown. run puts "search --data <folder>" before
 * each argument list, so a test gives only options and search words. The statuses seen are 0 when
 * rows are found, 1 for no match, a refused number or a missing database, and 2 for an unknown
 * sort key.
 */
#include "support/CliRun.h"
#include "CatalogueFixture.h"

#include "cli/CliMain.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testsupport::CliRun;

class SearchCommandTest : public testing::Test {
protected:
    void SetUp() override {
        catalogue::TStarRow sirius = Star(2491, "Sirius", "*a", 9, "CMa", -1.46);
        sirius.SAO = 151881;
        sirius.FK5 = 257;
        // Of the catalogue numbers this row has only an SAO number, so it is listed under the
        // "sao" keyword but not under "FK5".
        catalogue::TStarRow comma = Star(1, "Comma, \"quoted\"", nullptr, std::nullopt, "And", std::nullopt);
        comma.SAO = 36042;
        fixture.create({
            comma,
            Star(1713, "Rigel", "*b", 19, "Ori", 0.12),
            Star(2061, "Betelgeuse", "*a", 58, "Ori", 0.5),
            sirius,
        });
    }

    CliRun run(std::vector<std::string> arguments) const {
        // Inserting at the front keeps the test's own options and words after the data folder
        // option, as the command expects.
        arguments.insert(arguments.begin(), {"search", "--data", fixture.dataFolder()});
        std::ostringstream out, err;
        const int status = cli::runCli(arguments, out, err);
        return {status, out.str(), err.str()};
    }

    CatalogueFixture fixture;
};

TEST_F(SearchCommandTest, PrintsConditionThenAlignedRowsByMagnitude) {
    // "orion" becomes a constellation condition. Rows come by magnitude, Rigel at 0.12 before
    // Betelgeuse at 0.50, and the CMa and And rows are left out.
    const CliRun result = run({"orion"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "condition: (Con=\"Ori\")\n"
              "  HR  Name        Bayer   Flamsteed  Con   Mag\n"
              "1713  Rigel       beta           19  Ori  0.12\n"
              "2061  Betelgeuse  alpha          58  Ori  0.50\n");
}

TEST_F(SearchCommandTest, WordsFormOneSearchText) {
    // The two words are joined into one search text, so the condition tests the constellation and
    // the Bayer pattern together rather than making two searches.
    const CliRun result = run({"alpha", "ori"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
              "condition: ((Con = \"ORI\") AND (Bayer LIKE \"*a%\"))");
    EXPECT_NE(result.out.find("2061  Betelgeuse"), std::string::npos) << result.out;
}

// Standard output holds the CSV alone (a condition line would be read as a
// row) and a field holds its value without the grid's padding blank.
TEST_F(SearchCommandTest, CsvWithHeaderAndQuotedFields) {
    // The empty last argument is the search text and matches all four rows. With --sort hr they
    // come as 1, 1713, 2061, 2491; a missing value leaves nothing between its commas.
    const CliRun result = run({"--csv", "--sort", "hr", ""});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "HR,Name,Bayer,Flamsteed,Con,Mag\n"
              "1,\"Comma, \"\"quoted\"\"\",,,And,\n"
              "1713,Rigel,beta,19,Ori,0.12\n"
              "2061,Betelgeuse,alpha,58,Ori,0.50\n"
              "2491,Sirius,alpha,9,CMa,-1.46\n");
    EXPECT_TRUE(result.err.empty()) << result.err;
}

TEST_F(SearchCommandTest, CatalogueKeywordsChangeTheFirstColumn) {
    // With a catalogue keyword, only rows that have that number are listed: two rows for SAO and
    // only Sirius for FK5.
    const CliRun sao = run({"--csv", "sao"});
    EXPECT_EQ(sao.out, "SAO,Name,Bayer,Flamsteed,Con,Mag\n"
                       "36042,\"Comma, \"\"quoted\"\"\",,,And,\n151881,Sirius,alpha,9,CMa,-1.46\n");
    const CliRun fk5 = run({"--csv", "--sort", "Name", "FK5"});
    EXPECT_EQ(fk5.out, "FK5,Name,Bayer,Flamsteed,Con,Mag\n"
                       "257,Sirius,alpha,9,CMa,-1.46\n");
}

TEST_F(SearchCommandTest, NoMatchIsReportedWithAFailureStatus) {
    // No star matches, yet the condition line still goes to standard output while the failure text
    // goes to standard error.
    const CliRun result = run({"Vega"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "The search was not successful.\n");
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "condition: (NAME LIKE \"Vega%\")");
}

TEST_F(SearchCommandTest, RefusedNumberAndUnknownSortKey) {
    // The text after "hr" is refused before any search runs, so standard output stays empty; an
    // unknown sort key is a usage error and gets status 2 instead of 1.
    const CliRun refused = run({"hr", "1)OR(1=1"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("\"1)OR(1=1\" is not an HR number"), std::string::npos) << refused.err;
    EXPECT_TRUE(refused.out.empty());
    const CliRun badKey = run({"--sort", "colour", "orion"});
    EXPECT_EQ(badKey.status, 2);
    EXPECT_NE(badKey.err.find("unknown sort key \"colour\""), std::string::npos) << badKey.err;
}

TEST(SearchCommand, MissingDatabaseNamesTheFile) {
    CatalogueFixture empty;
    std::ostringstream out, err;
    // This fixture is never created, so no database file exists and the message must name its full
    // path.
    const int status = cli::runCli({"search", "--data", empty.dataFolder(), "orion"}, out, err);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(), "lumarel-cli search: The catalogue database \"" + empty.databasePath() +
                             "\" cannot be opened: the file does not exist.\n");
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
