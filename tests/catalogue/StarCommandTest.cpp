/*
 * Runs the star subcommand through cli::runCli and checks the printed data sheet for one HR
 * number. SetUp writes Rigel with position, motion, photometry and SAO data plus one note, and HR
 * 9000 with nothing but its number and constellation. The first test fixes the whole page: title,
 * names line, then four headed grids with a blank line between them. In the Double / Multiple
 * grid, the one empty row of an empty grid prints no line. The parameterized failures check status
 * and message with nothing on standard output: 1 for a star not in the catalogue, 2 for usage and
 * epoch errors.
 */
#include "support/CliRun.h"
#include "CatalogueFixture.h"

#include "cli/CliMain.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testsupport::CliRun;

class StarCommandTest : public testing::Test {
protected:
    void SetUp() override {
        catalogue::TStarRow rigel = Star(1713, "Rigel", "*b", 19, "Ori", 0.12);
        // The expected text matches FRA read in radians: 1.3724303 × 12/π ≈ 5.24230 h, which is 5h
        // 14m 32.3s; FDEC -0.1431450 gives -8.2016°, shown as -8° 12' 06''.
        rigel.FRA = 1.3724303;
        rigel.FDEC = -0.1431450;
        rigel.pmRA = 0.0;
        rigel.pmDEC = -0.001;
        rigel.Parallax = 0.013;
        rigel.RadVel = 21;
        rigel.GLON = 209.24;
        rigel.GLAT = -25.25;
        rigel.Spectral = "B8Ia";
        rigel.B_V = -0.03;
        rigel.SAO = 131907;
        catalogue::TNoteRow note;
        note.Category = "N";
        note.Note = "RIGEL.";
        note.HR = 1713;
        note.Count = 1;
        // HR 9000 has no name, Bayer, Flamsteed, SAO or position, so its title falls back to "SAO
        // " with no number and its names line holds only "HR 9000".
        fixture.create({rigel, Star(9000, nullptr, nullptr, std::nullopt, "Ori", std::nullopt)}, {note});
    }

    CliRun run(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"star", "--data", fixture.dataFolder()});
        std::ostringstream out, err;
        const int status = cli::runCli(arguments, out, err);
        return {status, out.str(), err.str()};
    }

    CatalogueFixture fixture;
};

TEST_F(StarCommandTest, PrintsTitleNamesAndTheFourGrids) {
    // For epoch 2000 the place of date differs from the J2000 text (32.3s becomes 33.6s, 06''
    // becomes 08''), so the date rows are computed rather than copied.
    const CliRun result = run({"--epoch", "2000", "1713"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "Rigel\n"
              "beta  Ori, 19 Ori, SAO 131907, HR 1713\n"
              "\n"
              "Position, Motion, Parallax\n"
              "  Right asc. (J2000): 5h 14m 32.3s\n"
              "  Declination (J2000): -8\u00b0 12' 06''\n"
              "  Right asc. (2000.00): 5h 14m 33.6s\n"
              "  Declination (2000.00): -8\u00b0 12' 08''\n"
              "  Proper motion in RA: 0.000\"/a\n"
              "  Proper motion in DEC: -0.001\"/a\n"
              "  Trigonometric Parallax: 0.013\"\n"
              "  Radial velocity: 21 km/s\n"
              "  Galactic longitude: 209.24\u00b0\n"
              "  Galactic latitude: -25.25\u00b0\n"
              "\n"
              "Magnitude, Spectra\n"
              "  Visual magnitude: 0.12\n"
              "  Spectral class: B8Ia\n"
              "  B-V: -0.03\n"
              "\n"
              "Double / Multiple Information\n"
              "\n"
              "Notes\n"
              "  N: RIGEL.\n");
}

TEST_F(StarCommandTest, StarWithNothingButItsNumber) {
    // The "--epoch=value" form is taken as well; the caption shows the epoch with two decimals,
    // and the value is empty because the star has no position.
    const CliRun result = run({"--epoch=2030.5", "9000"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("SAO \nHR 9000\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("  Right asc. (2030.50): \n"), std::string::npos) << result.out;
}

// message only needs to appear somewhere in standard error, so a case can give just the part of
// the text that matters.
struct FailureCase {
    std::vector<std::string> arguments;
    int status;
    const char* message;
};

// Inherits StarCommandTest, so every failure case runs against the same two-star database.
class StarCommandFailures : public StarCommandTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(StarCommandFailures, ReportedOnStandardError) {
    const CliRun result = run(GetParam().arguments);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StarCommandFailures,
    testing::Values(FailureCase{{"2061"}, 1, "HR 2061 is not in the catalogue."},
                    FailureCase{{}, 2, "Usage: lumarel-cli star"},
                    FailureCase{{"1713", "9000"}, 2, "Usage: lumarel-cli star"},
                    FailureCase{{"Rigel"}, 2, "HR must be"},
                    FailureCase{{"--epoch", "soon", "1713"}, 2, "--epoch must be a number"},
                    FailureCase{{"--epoch", "4000", "1713"}, 2, "outside the supported dates"},
                    FailureCase{{"--epoch", "nan", "1713"}, 2, "outside the supported dates"},
                    // The message names the range that is taken, at both ends.
                    FailureCase{{"--epoch", "-3000", "1713"}, 2, "outside the supported dates (-2999 to 3000"},
                    FailureCase{{"--epoch", "-2999.01", "1713"}, 2, "outside the supported dates (-2999 to 3000"},
                    FailureCase{{"--epoch", "3000.01", "1713"}, 2, "outside the supported dates (-2999 to 3000"}));

TEST_F(StarCommandTest, TheEpochsAtTheEndsOfTheRangeAreTaken) {
    // Both ends of the range are accepted, and so is a leading plus sign.
    for (const char* epoch : {"-2999", "3000", "+2000.5"})
        EXPECT_EQ(run({"--epoch", epoch, "1713"}).status, 0) << epoch;
}

TEST(StarCommand, MissingDatabaseIsAFailureWithItsPath) {
    CatalogueFixture empty;
    std::ostringstream out, err;
    // Only the path is checked here; SearchCommandTest fixes the full wording.
    const int status = cli::runCli({"star", "--data", empty.dataFolder(), "1"}, out, err);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find(empty.databasePath()), std::string::npos) << err.str();
}

}  // namespace
