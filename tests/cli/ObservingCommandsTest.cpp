#include "support/CliRun.h"
#include "astro/IsoTime.h"
#include "astro/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ctime>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// altaz, riseset and night checked against the geometry of the sky rather
// than against numbers the program printed once: a star culminates on the
// meridian at 90° − |φ − δ|, rise and set lie symmetric about the meridian,
// the Sun sinks 15° an hour at the equator on the equinox, and the three
// commands must agree with each other.

namespace {

using testsupport::CliRun;
using testsupport::runCli;

const std::string DataFolder = std::string(LUMAREL_DATA_FOLDER) + "/";
const std::string After = "2026-03-20T00:00:00Z";

// 23h 56m 4.09s in days.
constexpr double SiderealDay = 0.99726957;
constexpr double SecondsPerDay = 86400;
// The geometric altitude of a rising or setting star: −0°34′.
constexpr double HorizonAltitude = -34.0 / 60;

constexpr int Polaris = 424;
constexpr int Rigel = 1713;
constexpr int Canopus = 2326;
constexpr int Acrux = 4730;

const std::string Iso = R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)";
const std::string IsoOrDash = "(" + Iso + "|-)";
const std::string Degrees = R"(-?\d{1,3}\.\d{6})";

bool haveCatalogue() { return std::filesystem::exists(DataFolder + "bsc.sqlite"); }

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    return parts;
}

// The command on the built catalogue.
CliRun observe(const std::string& command, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {command, "--data", DataFolder});
    return runCli(arguments);
}

// The single output line's fields, after checking the run succeeded.
std::vector<std::string> fieldsOfOneLine(const CliRun& run) {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    const std::vector<std::string> lines = split(run.out, '\n');
    EXPECT_EQ(lines.size(), 1u) << run.out;
    return lines.empty() ? std::vector<std::string>{} : split(lines.front(), ' ');
}

double number(const std::string& text) { return std::stod(text); }

double jdOf(const std::string& iso) { return static_cast<double>(astro::ParseIsoTime(iso)); }

// The star's declination of date in degrees (nutation and aberration
// included), from the place command.
double declinationOfDate(int hr, const std::string& iso) {
    const CliRun run = observe(
        "place", {"--nutation", "--jd", astro::FormatFixed(astro::ParseIsoTime(iso), 6, '.'), std::to_string(hr)});
    const std::vector<std::string> fields = fieldsOfOneLine(run);
    return fields.size() == 3 ? number(fields[2]) : std::nan("");
}

struct TAltAz {
    double altitude;
    double azimuth;
};

TAltAz altAz(int hr, const std::string& lat, const std::string& lon, const std::string& time,
             bool refraction = false) {
    std::vector<std::string> arguments{"--lat", lat, "--lon", lon, "--time", time, std::to_string(hr)};
    if (refraction) arguments.insert(arguments.begin(), "--refraction");
    const std::vector<std::string> fields = fieldsOfOneLine(observe("altaz", arguments));
    if (fields.size() != 3) return {std::nan(""), std::nan("")};
    return {number(fields[1]), number(fields[2])};
}

// RISE TRANSIT SET TRANSIT_ALT of one star.
std::vector<std::string> riseSet(int hr, const std::string& lat, const std::string& lon, const std::string& after) {
    std::vector<std::string> fields =
        fieldsOfOneLine(observe("riseset", {"--lat", lat, "--lon", lon, "--after", after, std::to_string(hr)}));
    if (!fields.empty()) fields.erase(fields.begin());
    return fields;
}

// Degrees between two azimuths, across north.
double azimuthDistance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}

class ObservingCatalogueTest : public testing::Test {
protected:
    void SetUp() override {
        if (!haveCatalogue()) GTEST_SKIP() << "no bsc.sqlite in " << DataFolder;
    }
};

// --- riseset: which events happen, and the culmination's altitude ----------

struct TPathCase {
    const char* what;
    int hr;
    const char* lat;
    const char* lon;
    const char* events;  // R, T, S where the rise, transit, set happen, '-' where not
};

void PrintTo(const TPathCase& c, std::ostream* os) { *os << c.what; }

class RiseSetPathTest : public testing::TestWithParam<TPathCase> {
protected:
    void SetUp() override {
        if (!haveCatalogue()) GTEST_SKIP() << "no bsc.sqlite in " << DataFolder;
    }
};

TEST_P(RiseSetPathTest, PrintsTheEventsThatHappenAndTheCulminationAltitude) {
    const TPathCase& c = GetParam();
    const CliRun run = observe("riseset", {"--lat", c.lat, "--lon", c.lon, "--after", After, std::to_string(c.hr)});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::regex line("^" + std::to_string(c.hr) + " " + IsoOrDash + " " + IsoOrDash + " " + IsoOrDash + " " +
                          Degrees + "\n$");
    ASSERT_TRUE(std::regex_match(run.out, line)) << run.out;

    const std::vector<std::string> fields = split(run.out.substr(0, run.out.size() - 1), ' ');
    const double after = jdOf(After);
    for (int i = 0; i < 3; ++i) {
        const bool happens = c.events[i] != '-';
        EXPECT_EQ(fields[1 + i] != "-", happens) << "event " << i << ": " << run.out;
        if (!happens || fields[1 + i] == "-") continue;
        // Each event is the first after the instant: within one turn of the sky.
        const double jd = jdOf(fields[1 + i]);
        EXPECT_GT(jd, after) << fields[1 + i];
        EXPECT_LE(jd, after + SiderealDay + 1 / SecondsPerDay) << fields[1 + i];
    }

    const double lat = number(c.lat);
    const double dec = declinationOfDate(c.hr, After);
    // On the meridian the altitude is 90° − |φ − δ|; at a pole nothing
    // culminates and the altitude is the declination seen from that pole.
    const double expected = std::fabs(lat) == 90 ? (lat > 0 ? dec : -dec) : 90 - std::fabs(lat - dec);
    EXPECT_NEAR(number(fields[4]), expected, 0.001) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Stars, RiseSetPathTest,
    testing::Values(
        TPathCase{"Rigel at Berlin", Rigel, "52.52", "13.4", "RTS"},
        TPathCase{"Polaris at 52 N is circumpolar", Polaris, "52", "0", "-T-"},
        TPathCase{"Canopus never rises at 52 N", Canopus, "52", "0", "---"},
        TPathCase{"Canopus at Sydney", Canopus, "-33.87", "151.21", "RTS"},
        TPathCase{"Rigel at Sydney culminates in the north", Rigel, "-33.87", "151.21", "RTS"},
        TPathCase{"Acrux at Sydney is circumpolar", Acrux, "-33.87", "151.21", "-T-"},
        TPathCase{"Polaris never rises at Sydney", Polaris, "-33.87", "151.21", "---"},
        // At a pole the sky turns about the zenith: nothing rises, sets or
        // culminates, whether the star is up or not.
        TPathCase{"Rigel at the North Pole", Rigel, "90", "0", "---"},
        TPathCase{"Polaris at the North Pole", Polaris, "90", "-120", "---"},
        TPathCase{"Rigel at the South Pole", Rigel, "-90", "0", "---"},
        TPathCase{"Canopus at the South Pole", Canopus, "-90", "45", "---"}));

// --- altaz at the instants riseset prints --------------------------------

struct TSkyCase {
    const char* what;
    int hr;
    const char* lat;
    const char* lon;
};

void PrintTo(const TSkyCase& c, std::ostream* os) { *os << c.what; }

class AltAzAtEventsTest : public testing::TestWithParam<TSkyCase> {
protected:
    void SetUp() override {
        if (!haveCatalogue()) GTEST_SKIP() << "no bsc.sqlite in " << DataFolder;
    }
};

TEST_P(AltAzAtEventsTest, AgreesWithRiseTransitAndSet) {
    const TSkyCase& c = GetParam();
    const std::vector<std::string> events = riseSet(c.hr, c.lat, c.lon, After);
    ASSERT_EQ(events.size(), 4u);
    const std::string &rise = events[0], &transit = events[1], &set = events[2];
    ASSERT_NE(transit, "-");

    // The printed times are whole seconds: half a second of the sky's turn
    // is 0.002° of altitude at most.
    if (rise != "-") {
        ASSERT_NE(set, "-");
        const TAltAz atRise = altAz(c.hr, c.lat, c.lon, rise);
        const TAltAz atSet = altAz(c.hr, c.lat, c.lon, set);
        EXPECT_NEAR(atRise.altitude, HorizonAltitude, 0.01) << rise;
        EXPECT_NEAR(atSet.altitude, HorizonAltitude, 0.01) << set;
        // A star rises in the east and sets in the west, mirrored in the meridian.
        EXPECT_LT(atRise.azimuth, 180);
        EXPECT_GT(atSet.azimuth, 180);
        EXPECT_NEAR(atRise.azimuth + atSet.azimuth, 360, 0.05);
    }

    const TAltAz atTransit = altAz(c.hr, c.lat, c.lon, transit);
    // South of the zenith it culminates due south, north of it due north.
    const double dec = declinationOfDate(c.hr, After);
    const double meridianAzimuth = dec < number(c.lat) ? 180 : 0;
    EXPECT_LT(azimuthDistance(atTransit.azimuth, meridianAzimuth), 0.01) << atTransit.azimuth;
    // The altitude is stationary on the meridian, so the rounding to the
    // second does not show.
    EXPECT_NEAR(atTransit.altitude, number(events[3]), 0.0001);
}

INSTANTIATE_TEST_SUITE_P(Stars, AltAzAtEventsTest,
                         testing::Values(TSkyCase{"Rigel at Berlin", Rigel, "52.52", "13.4"},
                                         TSkyCase{"Polaris at 52 N", Polaris, "52", "0"},
                                         TSkyCase{"Canopus at Sydney", Canopus, "-33.87", "151.21"},
                                         TSkyCase{"Rigel at Sydney", Rigel, "-33.87", "151.21"},
                                         TSkyCase{"Acrux at Sydney", Acrux, "-33.87", "151.21"},
                                         TSkyCase{"Rigel west of Greenwich", Rigel, "40.7", "-74"}));

TEST_F(ObservingCatalogueTest, JustAfterARiseTheNextRiseIsASiderealDayLater) {
    const std::vector<std::string> first = riseSet(Rigel, "52.52", "13.4", After);
    ASSERT_EQ(first.size(), 4u);
    ASSERT_NE(first[0], "-");
    const std::string oneSecondLater = astro::FormatIsoUtc(jdOf(first[0]) + 1 / SecondsPerDay);
    const std::vector<std::string> next = riseSet(Rigel, "52.52", "13.4", oneSecondLater);
    ASSERT_EQ(next.size(), 4u);
    ASSERT_NE(next[0], "-");
    EXPECT_NEAR((jdOf(next[0]) - jdOf(first[0])) * SecondsPerDay, SiderealDay * SecondsPerDay, 3);
    // The transit and set that followed the first rise still follow the instant.
    EXPECT_EQ(next[1], first[1]);
    EXPECT_EQ(next[2], first[2]);
}

// --- altaz on its own -----------------------------------------------------

TEST_F(ObservingCatalogueTest, RefractionLiftsALowStarByAboutHalfADegreeAndAHighOneBarely) {
    // At the rise the geometric altitude is −34′ precisely because the
    // refraction at the horizon lifts the star by that much into view.
    const std::vector<std::string> rigel = riseSet(Rigel, "52.52", "13.4", After);
    ASSERT_EQ(rigel.size(), 4u);
    const TAltAz geometric = altAz(Rigel, "52.52", "13.4", rigel[0]);
    const TAltAz refracted = altAz(Rigel, "52.52", "13.4", rigel[0], true);
    EXPECT_NEAR(refracted.altitude, 0, 0.05);
    EXPECT_GT(refracted.altitude - geometric.altitude, 0.5);
    EXPECT_LT(refracted.altitude - geometric.altitude, 0.65);
    EXPECT_EQ(refracted.azimuth, geometric.azimuth);

    // Acrux culminates about 60° high at Sydney, where the refraction is
    // close to 58″ · cot h.
    const std::vector<std::string> acrux = riseSet(Acrux, "-33.87", "151.21", After);
    ASSERT_EQ(acrux.size(), 4u);
    const TAltAz high = altAz(Acrux, "-33.87", "151.21", acrux[1]);
    const TAltAz highRefracted = altAz(Acrux, "-33.87", "151.21", acrux[1], true);
    ASSERT_GT(high.altitude, 55);
    const double lift = highRefracted.altitude - high.altitude;
    const double classical = 58.3 / 3600 / std::tan(high.altitude * std::numbers::pi / 180);
    EXPECT_NEAR(lift, classical, 0.1 * classical);
    EXPECT_LT(lift, 0.01);
}

TEST_F(ObservingCatalogueTest, AtAPoleTheAltitudeIsTheDeclination) {
    for (const int hr : {Rigel, Polaris, Canopus}) {
        const double dec = declinationOfDate(hr, After);
        EXPECT_NEAR(altAz(hr, "90", "0", After).altitude, dec, 0.001) << hr;
        EXPECT_NEAR(altAz(hr, "-90", "100", After).altitude, -dec, 0.001) << hr;
    }
}

TEST_F(ObservingCatalogueTest, TheSameInstantAndPlaceWrittenDifferentlyGiveTheSameLine) {
    const CliRun reference =
        observe("altaz", {"--lat", "52.52", "--lon", "-0.5", "--time", "2026-03-20T00:00:00Z", "1713"});
    ASSERT_EQ(reference.status, 0) << reference.err;
    const std::vector<std::vector<std::string>> variants = {
        {"--lat", "52.52", "--lon", "-0.5", "--time", "2026-03-20T00:00:00"},
        {"--lat", "52.52", "--lon", "-0.5", "--time", "2026-03-20T02:00:00+02:00"},
        {"--lat", "52.52", "--lon", "-0.5", "--time", "2026-03-19T21:30:00-0230"},
        {"--lat", "52 31 12", "--lon", "-0 30", "--time", "2026-03-20T00:00"},
        {"--lat", "+52.52", "--lon", "-0.5", "--time", "2026-03-20t02:00+02"},
        {"--lat", "52.52", "--lon", "-0.5", "--time", "2026-03-20T02:00:00+0200"},
        // A fraction too long for the library's conversions and for a
        // recursive matcher: read to the nanosecond, the rest only checked.
        {"--lat", "52.52", "--lon", "-0.5", "--time", "2026-03-20T00:00:00." + std::string(30000, '0') + "z"},
    };
    for (std::vector<std::string> arguments : variants) {
        arguments.push_back("1713");
        EXPECT_EQ(observe("altaz", arguments).out, reference.out) << arguments[1] << " " << arguments[5].substr(0, 40);
    }
}

TEST_F(ObservingCatalogueTest, AltAzPrintsOneLinePerStarInTheOrderAsked) {
    const CliRun run = observe("altaz", {"--lat", "52", "--lon", "0", "2326", "424", "1713"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = split(run.out, '\n');
    ASSERT_EQ(lines.size(), 3u) << run.out;
    const std::regex line("(\\d+) " + Degrees + " " + Degrees);
    const char* hrs[] = {"2326", "424", "1713"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[i], match, line)) << lines[i];
        EXPECT_EQ(match[1], hrs[i]);
        const std::vector<std::string> fields = split(lines[i], ' ');
        EXPECT_LE(std::fabs(number(fields[1])), 90);
        EXPECT_GE(number(fields[2]), 0);
        EXPECT_LT(number(fields[2]), 360);
    }
}

TEST_F(ObservingCatalogueTest, WithoutAnInstantRiseSetLooksAheadFromNow) {
    const double now = 2440587.5 + static_cast<double>(std::time(nullptr)) / SecondsPerDay;
    const CliRun run = observe("riseset", {"--lat", "52", "--lon", "0", "1713"});
    const std::vector<std::string> fields = fieldsOfOneLine(run);
    ASSERT_EQ(fields.size(), 5u) << run.out;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(std::regex_match(fields[i], std::regex(Iso))) << fields[i];
        EXPECT_GT(jdOf(fields[i]), now - 2 / SecondsPerDay);
        EXPECT_LT(jdOf(fields[i]), now + SiderealDay + 60 / SecondsPerDay);
    }
}

// --- stars the commands cannot place --------------------------------------

struct TStarFailureCase {
    const char* command;
    const char* timeOption;
};

class StarFailureTest : public testing::TestWithParam<TStarFailureCase> {
protected:
    void SetUp() override {
        if (!haveCatalogue()) GTEST_SKIP() << "no bsc.sqlite in " << DataFolder;
    }
};

// HR 92 is one of the catalogue's entries without a position (a star later
// found not to exist); 99999 is past the catalogue's end. The stars around
// them are still printed.
TEST_P(StarFailureTest, ReportsEachStarItCannotPlaceAndGoesOn) {
    const CliRun run = observe(GetParam().command, {"--lat", "52", "--lon", "0", GetParam().timeOption, After,
                                                    "1713", "92", "99999", "424"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("HR 92 has no position in the catalogue."), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("HR 99999 is not in the catalogue."), std::string::npos) << run.err;
    const std::vector<std::string> lines = split(run.out, '\n');
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0].rfind("1713 ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("424 ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Commands, StarFailureTest,
                         testing::Values(TStarFailureCase{"altaz", "--time"}, TStarFailureCase{"riseset", "--after"}));

// --- usage errors ---------------------------------------------------------

struct TUsageCase {
    std::vector<std::string> arguments;
    std::string message;  // part of stderr
};

class ObservingUsageTest : public testing::TestWithParam<TUsageCase> {};

TEST_P(ObservingUsageTest, RefusesWithAMessageAndPrintsNothing) {
    const CliRun run = runCli(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObservingUsageTest,
    testing::Values(
        TUsageCase{{"altaz", "--lon", "0", "1713"}, "--lat is required"},
        TUsageCase{{"riseset", "--lat", "52", "1713"}, "--lon is required"},
        TUsageCase{{"night", "--lon", "0"}, "--lat is required"},
        TUsageCase{{"altaz", "--lat", "95", "--lon", "0", "1713"}, "Invalid input in latitude."},
        TUsageCase{{"night", "--lat", "-90.5", "--lon", "0"}, "Invalid input in latitude."},
        TUsageCase{{"riseset", "--lat", "52 E", "--lon", "0", "1713"}, "Invalid input in latitude."},
        TUsageCase{{"altaz", "--lat", "52", "--lon", "abc", "1713"}, "Invalid input in longitude."},
        TUsageCase{{"night", "--lat", "52", "--lon", "181"}, "Invalid input in longitude."},
        TUsageCase{{"altaz", "--lat", "52", "--lon", "0", "--height", "high", "1713"}, "Invalid input in height."},
        TUsageCase{{"altaz", "--lat", "52", "--lon", "0", "--height", "9001", "1713"}, "Invalid input in height."},
        TUsageCase{{"altaz", "--lat", "52", "--lon", "0", "--height", "1e7", "1713"}, "Invalid input in height."},
        TUsageCase{{"altaz", "--lat", "52", "--lon", "0", "--time", "tonight", "1713"},
                   "--time: \"tonight\" is not an ISO 8601 date and time of the form "
                   "YYYY-MM-DD[THH:MM[:SS[.s]]][Z|+HH|+HHMM|+HH:MM]"},
        TUsageCase{{"altaz", "--lat", "52", "--lon", "0", "--time",
                    "2026-03-20T00:00:00." + std::string(7000, '1') + "x", "1713"},
                   "is not an ISO 8601 date and time of the form"},
        TUsageCase{{"riseset", "--lat", "52", "--lon", "0", "--after",
                    "2026-03-20T00:00:00." + std::string(30000, '1') + "+25:00", "1713"},
                   "is not an ISO 8601 date and time of the form"},
        TUsageCase{{"riseset", "--lat", "52", "--lon", "0", "--after", "1500-02-29", "1713"}, "--after"},
        TUsageCase{{"altaz", "--lat", "52", "--lon", "0", "--time", "2026-13-01T00:00", "1713"}, "--time"},
        TUsageCase{{"riseset", "--lat", "52", "--lon", "0", "--after", "2026-02-30", "1713"}, "--after"},
        TUsageCase{{"riseset", "--lat", "52", "--lon", "0", "--after", "3001-01-01", "1713"}, "--after"},
        TUsageCase{{"night", "--lat", "52", "--lon", "0", "--date", "2026-02-30"}, "--date"},
        TUsageCase{{"night", "--lat", "52", "--lon", "0", "--date", "2027-02-29"}, "--date"},
        TUsageCase{{"night", "--lat", "52", "--lon", "0", "--date", "2026-03-20T18:00"}, "--date must be YYYY-MM-DD"},
        TUsageCase{{"night", "--lat", "52", "--lon", "0", "1713"}, "too many arguments"},
        TUsageCase{{"altaz", "--lat", "52", "--lon", "0"}, "missing argument"},
        TUsageCase{{"riseset", "--lat", "52", "--lon", "0", "Rigel"}, "HR must be an integer"}));

// A German locale makes the process-wide separator a comma at start-up;
// the command line reads its numbers with a point all the same.
TEST(ObservingCommands, SiteNumbersHaveAPointWhateverTheLocale) {
    const auto night = [](const std::string& lat, const std::string& lon, const std::string& height) {
        return runCli({"night", "--lat", lat, "--lon", lon, "--height", height, "--date", "2026-12-13"});
    };
    const CliRun reference = night("52.5", "-33.87", "34.5");
    ASSERT_EQ(reference.status, 0) << reference.err;
    astro::SetDecimalSeparator(',');
    const CliRun point = night("52.5", "-33.87", "34.5");
    const CliRun comma = night("52,5", "-33,87", "34");
    astro::SetDecimalSeparator('.');
    EXPECT_EQ(point.status, 0) << point.err;
    EXPECT_EQ(point.out, reference.out);
    EXPECT_EQ(comma.status, 2);
    EXPECT_NE(comma.err.find("Invalid input in latitude."), std::string::npos) << comma.err;
}

// --- night ----------------------------------------------------------------

// The night's eight fields, after checking the line's shape.
std::vector<std::string> nightOf(const std::string& lat, const std::string& lon, const std::string& date) {
    const CliRun run = runCli({"night", "--lat", lat, "--lon", lon, "--date", date});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::regex_match(run.out, std::regex("^" + IsoOrDash + "( " + IsoOrDash + "){7}\n$"))) << run.out;
    return split(run.out.substr(0, run.out.empty() ? 0 : run.out.size() - 1), ' ');
}

struct TNightCase {
    const char* what;
    const char* lat;
    const char* lon;
    const char* date;
    const char* events;  // 'x' where the event happens, in the order printed
};

void PrintTo(const TNightCase& c, std::ostream* os) { *os << c.what; }

class NightPatternTest : public testing::TestWithParam<TNightCase> {};

TEST_P(NightPatternTest, PrintsTheEventsInOrderWithinTheNight) {
    const TNightCase& c = GetParam();
    const std::vector<std::string> fields = nightOf(c.lat, c.lon, c.date);
    ASSERT_EQ(fields.size(), 8u);
    // The night runs from local mean noon of the date to the next.
    const double noon = jdOf(std::string(c.date) + "T12:00:00Z") - number(c.lon) / 360;
    double previous = noon;
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(fields[i] != "-", c.events[i] == 'x') << "field " << i;
        if (fields[i] == "-") continue;
        const double jd = jdOf(fields[i]);
        EXPECT_GT(jd, previous) << fields[i];
        previous = jd;
    }
    EXPECT_LT(previous, noon + 1);
}

// The Sun's lowest altitude is −(90° − |φ + δ☉|), its highest 90° − |φ − δ☉|,
// with δ☉ ±23.4° at the solstices.
INSTANTIATE_TEST_SUITE_P(
    Nights, NightPatternTest,
    testing::Values(
        TNightCase{"equinox at 52 N", "52", "0", "2026-03-20", "xxxxxxxx"},
        TNightCase{"equinox at the equator west of Greenwich", "0", "-100", "2026-09-23", "xxxxxxxx"},
        // The Sun goes down to −14.6°: nautical but no astronomical night.
        TNightCase{"midsummer at 52 N", "52", "0", "2026-06-21", "xxx--xxx"},
        // The Sun stays between −11.4° and −35.4°.
        TNightCase{"polar night at 78 N", "78", "15", "2026-12-21", "--xxxx--"},
        TNightCase{"polar night at 78 S", "-78", "166", "2026-06-21", "--xxxx--"},
        // The Sun stays above +11.4°.
        TNightCase{"midnight sun at 78 N", "78", "15", "2026-06-21", "--------"},
        // At a pole the Sun's altitude is its declination, all day.
        TNightCase{"North Pole in December", "90", "0", "2026-12-21", "--------"},
        TNightCase{"South Pole in December", "-90", "0", "2026-12-21", "--------"}));

TEST(NightCommand, AtTheEquatorOnTheEquinoxTheSunSinksFifteenDegreesAnHour) {
    const std::vector<std::string> f = nightOf("0", "0", "2026-03-20");
    ASSERT_EQ(f.size(), 8u);
    for (const std::string& field : f) ASSERT_NE(field, "-");
    const auto minutes = [&](std::size_t from, std::size_t to) { return (jdOf(f[to]) - jdOf(f[from])) * 1440; };
    // Sunset at −0°50′, then −6°, −12°, −18°: 20.7, 24 and 24 minutes.
    const double stages[] = {(6 - 50.0 / 60) * 4, 24, 24};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(minutes(i, i + 1), stages[i], 0.3) << "dusk stage " << i;
        EXPECT_NEAR(minutes(6 - i, 7 - i), stages[i], 0.3) << "dawn stage " << i;
    }
    // Twelve hours less the 2 × 50′ the Sun needs to pass the horizon.
    EXPECT_NEAR(minutes(0, 7), 12 * 60 - 2 * 50.0 / 60 * 4, 0.5);
    // The middle of the night is apparent midnight, which the equation of
    // time puts some 7 minutes after mean midnight in late March.
    const double middle = (jdOf(f[0]) + jdOf(f[7])) / 2;
    EXPECT_NEAR((middle - jdOf("2026-03-21T00:00:00Z")) * 1440, 7.4, 1);
}

TEST(NightCommand, TheNightMovesWithTheLongitudeByFourMinutesADegree) {
    const std::vector<std::string> greenwich = nightOf("52", "0", "2026-03-20");
    ASSERT_EQ(greenwich.size(), 8u);
    for (const double lon : {90.0, -74.0, 179.5}) {
        const std::vector<std::string> shifted = nightOf("52", astro::FormatFixed(lon, 1, '.'), "2026-03-20");
        ASSERT_EQ(shifted.size(), 8u);
        for (std::size_t i = 0; i < 8; ++i) {
            // At the equinox the Sun's declination grows 0.4° a day, which
            // at 52° moves each event by some 2 minutes a day; the nights
            // compared lie up to half a day apart.
            EXPECT_NEAR((jdOf(shifted[i]) - jdOf(greenwich[i])) * 1440, -lon * 4, 1.5) << lon << " field " << i;
        }
    }
}

TEST(NightCommand, WithoutADateTheNightInProgressOrTheComingOneIsPrinted) {
    const double now = 2440587.5 + static_cast<double>(std::time(nullptr)) / SecondsPerDay;
    const CliRun run = runCli({"night", "--lat", "0", "--lon", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    // At the equator every night has all eight events.
    ASSERT_TRUE(std::regex_match(run.out, std::regex("^" + Iso + "( " + Iso + "){7}\n$"))) << run.out;
    const std::vector<std::string> f = split(run.out.substr(0, run.out.size() - 1), ' ');
    // Its noon is the last local mean noon, so the sunset (about 18h10m at
    // the equator) lies less than 18h10m before now or 6h10m after, and the
    // sunrise (about 6h) no more than 6h before now.
    EXPECT_GT(jdOf(f[0]), now - 0.76);
    EXPECT_LT(jdOf(f[0]), now + 0.27);
    EXPECT_GT(jdOf(f[7]), now - 0.26);
}

}  // namespace
