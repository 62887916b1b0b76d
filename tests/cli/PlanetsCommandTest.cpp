/*
 * Runs the planets and riseset commands through runCli and checks their output field by field. The
 * helpers split stdout into lines, then each line into space-separated fields, and the tests read
 * fields by position. From the regexes and their use here, each line holds the name, RA and Dec in
 * degrees, the distance Δ, two two-decimal values, the diameter in arcseconds, and a three-decimal
 * fraction. With a site, altitude and azimuth follow. Failing command lines must exit with status
 * 1 or 2 and explain the problem on stderr.
 */
#include "support/CliRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The planets command and the bodies' names in riseset: the format of the
// lines, what the sky shows on a known evening, and the errors.

namespace {

using testsupport::CliRun;
using testsupport::runCli;

// Berlin at 21:00 UTC, which is 22h on its winter clock.
const std::string Evening = "2026-12-13T21:00:00Z";
// Latitude and longitude are given as degrees and minutes separated by a space, and the height as
// a plain number.
const std::vector<std::string> Berlin = {"--lat", "52 31", "--lon", "13 24", "--height", "34"};

// A trailing separator adds no empty part, because getline fails at end of input: "a\nb\n" gives
// {"a","b"} and "" gives no parts. Two separators in a row do give an empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    return parts;
}

// The lines of a successful run, each split into its fields.
std::vector<std::vector<std::string>> rows(const CliRun& run) {
    // These are EXPECTs, not ASSERTs, so a failed run still returns its rows. Callers then ASSERT
    // the row count before indexing.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    std::vector<std::vector<std::string>> result;
    for (const std::string& line : split(run.out, '\n')) result.push_back(split(line, ' '));
    return result;
}

// Arguments are taken by value, so inserting the command name leaves the caller's vector as it
// was.
CliRun planets(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "planets");
    return runCli(arguments);
}

TEST(PlanetsCommand, OneLinePerBodyInTheirOrderWithTheColumnsItsUsageNames) {
    const std::vector<std::string> names = {"Sun",     "Moon",   "Mercury", "Venus",  "Mars",
                                            "Jupiter", "Saturn", "Uranus",  "Neptune"};
    // Fields after the name: RA and Dec with six decimals, Δ with nine, then a signed and an
    // unsigned two-decimal value, then a fraction from 0.000 to 1.999.
    const std::string common = R"(-?\d+\.\d{6} -?\d+\.\d{6} \d+\.\d{9} -?\d+\.\d{2} \d+\.\d{2} [01]\.\d{3})";
    const std::regex geocentric("(\\w+) " + common);
    // A site appends a signed altitude and an unsigned azimuth, each with six decimals.
    const std::regex topocentric("(\\w+) " + common + R"( -?\d+\.\d{6} \d+\.\d{6})");
    std::vector<std::string> withSite = Berlin;
    withSite.insert(withSite.end(), {"--time", Evening});
    // Runs twice, first without a site against the geocentric format, then with Berlin against the
    // topocentric one.
    for (const auto& [arguments, format] :
         {std::pair{std::vector<std::string>{"--time", Evening}, geocentric}, std::pair{withSite, topocentric}}) {
        const CliRun run = planets(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = split(run.out, '\n');
        // Exactly nine lines, in the order of names.
        ASSERT_EQ(lines.size(), names.size()) << run.out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::smatch match;
            EXPECT_TRUE(std::regex_match(lines[i], match, format)) << lines[i];
            // When the match fails, match has no group 1, so "" is compared with the name and the
            // line fails here too.
            EXPECT_EQ(match.size() > 1 ? match[1].str() : "", names[i]);
        }
    }
}

TEST(PlanetsCommand, TheEveningSkyOfDecember13th2026) {
    // Indices follow the printed order: 0 is the Sun, 1 the Moon, 5 Jupiter.
    const std::vector<std::vector<std::string>> bodies = rows(planets({"--time", Evening}));
    ASSERT_EQ(bodies.size(), 9u);
    // Jupiter beside Regulus (RA 152.1°, Dec +12.0°).
    EXPECT_NEAR(std::stod(bodies[5][1]), 149.5, 0.3);
    EXPECT_NEAR(std::stod(bodies[5][2]), 13.3, 0.3);
    // The Moon, a waxing crescent, in Capricornus (RA 301° to 329°, Dec −8° to −28°).
    EXPECT_NEAR(std::stod(bodies[1][1]), 317, 1);
    EXPECT_LT(std::stod(bodies[1][2]), -8);
    EXPECT_GT(std::stod(bodies[1][2]), -28);
    // Field 6 is the lit fraction, and a crescent is under half lit.
    EXPECT_LT(std::stod(bodies[1][6]), 0.5);
    // The Sun at the winter solstice's declination, a week before it.
    EXPECT_NEAR(std::stod(bodies[0][2]), -23.2, 0.1);
    // Compared as text, so the three-decimal format is checked as well as the value.
    EXPECT_EQ(bodies[0][6], "1.000");
}

TEST(PlanetsCommand, ASiteShiftsTheMoonByItsParallaxAndAddsAltitudeAndAzimuth) {
    const std::vector<std::vector<std::string>> centre = rows(planets({"--time", Evening}));
    std::vector<std::string> arguments = Berlin;
    arguments.insert(arguments.end(), {"--time", Evening});
    const std::vector<std::vector<std::string>> site = rows(planets(arguments));
    ASSERT_EQ(centre.size(), 9u);
    ASSERT_EQ(site.size(), 9u);
    // Angular separation by the spherical law of cosines, returned in degrees; acos(-1) is π.
    // Identical positions give acos(1) = 0.
    const auto shift = [&](std::size_t body) {
        const double d2r = std::acos(-1.0) / 180;
        const double ra1 = std::stod(centre[body][1]) * d2r, dec1 = std::stod(centre[body][2]) * d2r;
        const double ra2 = std::stod(site[body][1]) * d2r, dec2 = std::stod(site[body][2]) * d2r;
        return std::acos(std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2)) /
               d2r;
    };
    // The Moon, near the western horizon, moves by most of its horizontal
    // parallax (0.94°); Jupiter, low in the east, by the Earth's radius seen
    // from it, 8.794″ / Δ, times the cosine of its altitude.
    EXPECT_GT(shift(1), 0.5);
    EXPECT_LT(shift(1), 1.0);
    const double d2r = std::acos(-1.0) / 180;
    // Expected shift in arcseconds: 8.794 / Δ × cos(altitude), with Δ from field 3 and altitude
    // from field 7. For example, Δ = 4 and altitude 60° give 8.794 / 4 × 0.5 ≈ 1.099″. The
    // tolerance is 0.02″.
    EXPECT_NEAR(shift(5) * 3600, 8.794 / std::stod(site[5][3]) * std::cos(std::stod(site[5][7]) * d2r), 0.02);
    // Every body, whether above the horizon or not, must have its altitude in [−90, 90] and its
    // azimuth in [0, 360).
    for (const auto& fields : site) {
        const double altitude = std::stod(fields[7]);
        const double azimuth = std::stod(fields[8]);
        EXPECT_GE(altitude, -90);
        EXPECT_LE(altitude, 90);
        EXPECT_GE(azimuth, 0);
        EXPECT_LT(azimuth, 360);
    }
    // At 22h local time the Sun is far below the horizon in the north.
    EXPECT_LT(std::stod(site[0][7]), -40);
    EXPECT_TRUE(std::stod(site[0][8]) > 270 || std::stod(site[0][8]) < 90);
}

// Body names need no catalogue, hence the nonexistent data folder. Names match in any case and are
// printed as Moon, Jupiter, Sun in the order given.
TEST(RiseSetCommand, TakesTheBodiesByNameBesideHrNumbersInTheirOrder) {
    std::vector<std::string> arguments = {"riseset", "--data", "/nonexistent", "--after", "2026-12-13T12:00:00Z",
                                          "moon", "JUPITER", "Sun"};
    arguments.insert(arguments.end(), Berlin.begin(), Berlin.end());
    const std::vector<std::vector<std::string>> lines = rows(runCli(arguments));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0][0], "Moon");
    EXPECT_EQ(lines[1][0], "Jupiter");
    EXPECT_EQ(lines[2][0], "Sun");
    // The Moon rises with its upper limb on the horizon: at the rise the
    // planets command shows its centre at −0°34′ less its semidiameter.
    ASSERT_EQ(lines[0].size(), 5u);
    std::vector<std::string> atRise = Berlin;
    atRise.insert(atRise.end(), {"--time", lines[0][1]});
    const std::vector<std::vector<std::string>> bodies = rows(planets(atRise));
    ASSERT_EQ(bodies.size(), 9u);
    // Field 5 is the diameter in arcseconds: halved, then divided by 3600 to give degrees.
    const double semidiameter = std::stod(bodies[1][5]) / 2 / 3600;
    // The rise is printed to the second: the Moon climbs 0.004° in it.
    EXPECT_NEAR(std::stod(bodies[1][7]), -34.0 / 60 - semidiameter, 0.005);
    EXPECT_LT(std::stod(bodies[1][8]), 180);  // in the east
}

TEST(RiseSetCommand, KeepsTheOrderOfBodiesAndStarsAndReportsAMissingStar) {
    const std::string data = std::string(LUMAREL_DATA_FOLDER) + "/";
    // Star numbers need bsc.sqlite from the data folder.
    if (!std::filesystem::exists(data + "bsc.sqlite")) GTEST_SKIP() << "needs the built catalogue";
    std::vector<std::string> arguments = {"riseset", "--data", data,  "--after", "2026-12-13T12:00:00Z",
                                          "Venus",   "2061",  "MOON", "99999",   "1713",
                                          "mars"};
    arguments.insert(arguments.end(), Berlin.begin(), Berlin.end());
    const CliRun run = runCli(arguments);
    // A missing star makes the status 1, yet the other names and numbers are still printed in
    // their order.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("HR 99999 is not in the catalogue."), std::string::npos) << run.err;
    std::vector<std::string> names;
    // Only the first field of each line is kept: the name, or the HR number as given.
    for (const std::string& line : split(run.out, '\n')) names.push_back(split(line, ' ').front());
    EXPECT_EQ(names, (std::vector<std::string>{"Venus", "2061", "Moon", "1713", "Mars"})) << run.out;
}

struct TUsageCase {
    std::vector<std::string> arguments;
    std::string message;  // part of stderr
};

class PlanetsUsageTest : public testing::TestWithParam<TUsageCase> {};

// Usage errors exit with status 2 and write nothing to stdout; the message only has to appear
// somewhere in stderr.
TEST_P(PlanetsUsageTest, RefusesWithAMessageAndPrintsNothing) {
    const CliRun run = runCli(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

// The years 1800 to 2200 are the limit at both ends. "Pluto" is no body name, so riseset reads it
// as an HR number and refuses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanetsUsageTest,
    testing::Values(
        TUsageCase{{"planets", "--lat", "52"}, "--lon is required"},
        TUsageCase{{"planets", "--height", "100"}, "--lat is required"},
        TUsageCase{{"planets", "--lat", "95", "--lon", "0"}, "Invalid input in latitude."},
        TUsageCase{{"planets", "--time", "tonight"}, "--time: \"tonight\" is not an ISO 8601 date and time"},
        TUsageCase{{"planets", "--time", "1799-12-31T23:59:59Z"},
                   "--time: the Sun, the Moon and the planets are computed for the years 1800 to 2200 only"},
        TUsageCase{{"planets", "--time", "2201-01-01"}, "1800 to 2200"},
        TUsageCase{{"planets", "Jupiter"}, "too many arguments"},
        TUsageCase{{"planets", "--jd", "2451545"}, "--jd"},
        TUsageCase{{"riseset", "--lat", "52", "--lon", "0", "--after", "1750-06-01", "Moon"}, "1800 to 2200"},
        TUsageCase{{"riseset", "--lat", "52", "--lon", "0", "Pluto"}, "HR must be an integer"}));

}  // namespace
