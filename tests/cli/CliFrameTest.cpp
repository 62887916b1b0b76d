/*
 * Tests the command-line front end through runCli, which returns the exit status and the captured
 * standard output and error. The status is 2 for usage errors, 1 for failures and 0 for success.
 * The last tests call the argument parser and number conversions directly and expect a UsageError
 * on bad input.
 */
#include "support/CliRun.h"
#include "cli/Arguments.h"
#include "cli/CliMain.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testsupport::CliRun;
using testsupport::runCli;

TEST(CliFrame, UnknownCommandIsAUsageErrorNamingIt) {
    // A usage error writes only to standard error and leaves the output empty.
    const CliRun run = runCli({"frobnicate"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("unknown command \"frobnicate\""), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

// With no command the help text still appears, but on standard error with status 2.
TEST(CliFrame, NoArgumentsPrintsHelpAsUsageError) {
    const CliRun run = runCli({});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Usage: lumarel-cli"), std::string::npos);
}

TEST(CliFrame, HelpListsEveryCommandAndVersionPrintsIt) {
    const CliRun help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("constellation"), std::string::npos);
    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind from position 0 equal to 0 means the output starts with that text.
    EXPECT_EQ(version.out.rfind("lumarel-cli ", 0), 0u);
}

TEST(CliFrame, CommandHelpShowsItsUsage) {
    const CliRun run = runCli({"constellation", "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("constellation NAME_OR_ABBR"), std::string::npos);
}

TEST(CliFrame, WrongArgumentCountAndUnknownOptionAreUsageErrors) {
    EXPECT_EQ(runCli({"constellation"}).status, 2);
    EXPECT_EQ(runCli({"constellation", "Ori", "Tau"}).status, 2);
    const CliRun run = runCli({"constellation", "--bogus", "Ori"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("unknown option --bogus"), std::string::npos) << run.err;
}

// Matching ignores case and also accepts the genitive. The output is tab-separated: index,
// abbreviation, name, genitive.
TEST(ConstellationCommand, PrintsIndexAbbreviationNameAndGenitive) {
    const CliRun run = runCli({"constellation", "orionis"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "60\tOri\tOrion\tOrionis\n");
    EXPECT_EQ(runCli({"constellation", "Canes Venatici"}).out,
              "13\tCVn\tCanes Venatici\tCanum Venaticorum\n");
}

TEST(ConstellationCommand, NothingMatchedIsAFailureWithAClearMessage) {
    const CliRun run = runCli({"constellation", "Xyz"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("no constellation is called \"Xyz\""), std::string::npos) << run.err;
}

// A value option takes the next word or an attached =value. "-4712" is not a listed option, so it
// stays positional. After "--" every word is positional.
TEST(Arguments, SeparatesFlagsValuesAndPositionalWords) {
    const cli::ArgumentRules rules{.flags = {"--csv"}, .valueOptions = {"--sort"}};
    const cli::Arguments parsed =
        cli::parseArguments({"--sort", "HR", "orion", "--csv", "-4712", "--", "--csv"}, rules);
    EXPECT_EQ(parsed.value("--sort"), "HR");
    EXPECT_TRUE(parsed.has("--csv"));
    EXPECT_EQ(parsed.positional, (std::vector<std::string>{"orion", "-4712", "--csv"}));
    EXPECT_EQ(cli::parseArguments({"--sort=Con"}, rules).value("--sort"), "Con");
    // A value option with nothing after it, or a flag given a value, is a usage error.
    EXPECT_THROW(cli::parseArguments({"--sort"}, rules), cli::UsageError);
    EXPECT_THROW(cli::parseArguments({"--csv=1"}, rules), cli::UsageError);
}

// The whole text must convert, so trailing characters and the empty string are refused.
TEST(Arguments, NumberConversionsRejectTrailingText) {
    EXPECT_EQ(cli::parseInteger("-12", "HR"), -12);
    EXPECT_THROW(cli::parseInteger("12x", "HR"), cli::UsageError);
    EXPECT_THROW(cli::parseInteger("", "HR"), cli::UsageError);
    EXPECT_DOUBLE_EQ(cli::parseReal("2451545.25", "JD"), 2451545.25);
    EXPECT_THROW(cli::parseReal("1e", "JD"), cli::UsageError);
}

}  // namespace
