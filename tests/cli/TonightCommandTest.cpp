// lumarel-cli tonight on the built catalogue: its lines, their order, the
// agreement of its times with riseset, altaz and night, CSV, the files it
// writes, the night without darkness and the command line's mistakes.

#include "astro/IsoTime.h"
#include "support/CliRun.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::CliRun;
using testsupport::runCli;

// The trailing slash lets haveCatalogue and command append a file name to the folder directly.
const std::string DataFolder = std::string(LUMAREL_DATA_FOLDER) + "/";
// One site for every run through command() and for the night run below, so the times that
// different commands print refer to the same place.
const std::vector<std::string> Vienna = {"--lat", "48.2083", "--lon", "16.3731"};

// Every test skips rather than fails when the catalogue database has not been built.
bool haveCatalogue() { return std::filesystem::exists(DataFolder + "bsc.sqlite"); }

// The words come in a fixed order: command name, data folder, site, then the caller's own
// arguments. For example, command("riseset", {"--after", t, "2061"}) runs riseset --data <folder>
// --lat 48.2083 --lon 16.3731 --after t 2061.
CliRun command(const std::string& name, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {name, "--data", DataFolder};
    words.insert(words.end(), Vienna.begin(), Vienna.end());
    words.insert(words.end(), arguments.begin(), arguments.end());
    return runCli(words);
}

// getline drops each newline, and a final newline yields no empty last element.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) result.push_back(line);
    return result;
}

// The aligned columns: two blanks or more between them. A star's name may
// hold two blanks itself ("eta  Cep"): what is left over belongs to it.
std::vector<std::string> columns(const std::string& line) {
    // Built once for all calls; the -1 submatch index yields the text between the gaps, not the
    // gaps themselves.
    static const std::regex gap("  +");
    std::vector<std::string> parts{std::sregex_token_iterator(line.begin(), line.end(), gap, -1),
                                   std::sregex_token_iterator()};
    // The table has nine columns, so any surplus piece comes from a gap inside the name and is
    // joined back onto column 1. For example, "HR 8238  eta  Cep  star ..." splits into ten
    // pieces, and pieces 1 and 2 become "eta  Cep". A line with fewer than nine pieces is returned
    // as it is, so the nine-column checks catch it.
    while (parts.size() > 9) {
        parts[1] += "  " + parts[2];
        parts.erase(parts.begin() + 2);
    }
    return parts;
}

// Splits on any whitespace; used for the header and for output whose fields hold no blanks, such
// as night, riseset and altaz.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream stream(line);
    for (std::string word; stream >> word;) result.push_back(word);
    return result;
}

TEST(TonightCommand, BrightStarsOfADecemberNightAgreeWithRisesetAltazAndNight) {
    if (!haveCatalogue()) GTEST_SKIP() << "no built bsc.sqlite in " << DataFolder;
    // --mag 2 limits the list to magnitude 2 and brighter, which the magnitude check and the
    // expected names below rely on.
    const CliRun run = command("tonight", {"--date", "2026-12-13", "--mag", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    const std::vector<std::string> text = lines(run.out);
    ASSERT_GT(text.size(), 10u);
    EXPECT_EQ(words(text[0]),
              (std::vector<std::string>{"DESIGNATION", "NAME", "KIND", "MAG", "FROM", "BEST", "TO", "ALT", "AZ"}));
    std::map<std::string, std::vector<std::string>> rows;
    std::string previousBest;
    // Times are UTC with seconds and a Z; angles carry exactly six decimals.
    const std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)");
    const std::regex degrees(R"(-?\d{1,3}\.\d{6})");
    for (std::size_t i = 1; i < text.size(); ++i) {
        const std::vector<std::string> row = columns(text[i]);
        ASSERT_EQ(row.size(), 9u) << text[i];
        // Columns 4 to 6 are FROM, BEST and TO; columns 7 and 8 are ALT and AZ.
        for (std::size_t c : {4u, 5u, 6u}) EXPECT_TRUE(std::regex_match(row[c], iso)) << text[i];
        for (std::size_t c : {7u, 8u}) EXPECT_TRUE(std::regex_match(row[c], degrees)) << text[i];
        EXPECT_LE(std::stod(row[3]), 2.0) << text[i];
        // Fixed-width UTC strings sort by text in time order, so a string comparison checks the
        // order; the empty starting value is below any string.
        EXPECT_GE(row[5], previousBest) << "in order of the best time";
        previousBest = row[5];
        // Keyed by the NAME column; a repeated name would keep only its last row.
        rows[row[1]] = row;
    }
    for (const char* star : {"Betelgeuse", "Capella", "Rigel", "Aldebaran", "Jupiter"})
        EXPECT_TRUE(rows.contains(star)) << star;
    // Fomalhaut (1.16) culminates at 12° at Vienna; Achernar never rises there.
    EXPECT_FALSE(rows.contains("Fomalhaut"));
    EXPECT_FALSE(rows.contains("Achernar"));

    // The dark window is the night's nautical one.
    std::vector<std::string> nightCommand = {"night", "--date", "2026-12-13"};
    nightCommand.insert(nightCommand.end(), Vienna.begin(), Vienna.end());
    // Words 2 and 5 are used as the start and the end of the dark window.
    const std::vector<std::string> night = words(runCli(nightCommand).out);
    ASSERT_EQ(night.size(), 8u);
    EXPECT_EQ(rows["Deneb"][4], night[2]) << "high at dusk";
    EXPECT_EQ(rows["Arcturus"][6], night[5]) << "high at dawn";

    // The best time of a star that transits in the dark is its transit, at
    // the transit's altitude; from and to are where it passes 30°.
    const struct {
        const char* name;
        const char* hr;
    } stars[] = {{"Betelgeuse", "2061"}, {"Rigel", "1713"}, {"Aldebaran", "1457"}, {"Capella", "1708"}};
    for (const auto& star : stars) {
        const std::vector<std::string>& row = rows[star.name];
        // Searching after noon UTC finds the transit in the coming night; word 2 of the output is
        // its time and word 4 its altitude.
        const std::vector<std::string> riseset =
            words(command("riseset", {"--after", "2026-12-13T12:00:00Z", star.hr}).out);
        ASSERT_EQ(riseset.size(), 5u) << star.name;
        EXPECT_EQ(row[5], riseset[2]) << star.name;
        // Both sides are printed to six decimals, so 2e-6 allows a difference of rounding in the
        // last place.
        EXPECT_NEAR(std::stod(row[7]), std::stod(riseset[4]), 2e-6) << star.name;
        // All four stars transit south of the zenith at this latitude, so the azimuth at transit
        // is 180°.
        EXPECT_NEAR(std::stod(row[8]), 180, 0.01) << star.name;
        // FROM at dusk means darkness, not the 30° crossing, cut the window; this skips both ends
        // of that star.
        if (row[4] == night[2]) continue;  // already above 30° at dusk
        for (std::size_t c : {4u, 6u}) {
            if (row[c] == night[5]) continue;  // still above at dawn
            const std::vector<std::string> altaz = words(command("altaz", {"--time", row[c], star.hr}).out);
            ASSERT_EQ(altaz.size(), 3u) << star.name;
            // Word 1 of altaz is the altitude; both ends of a window set by the 30° limit must sit
            // on it within 0.005°.
            EXPECT_NEAR(std::stod(altaz[1]), 30, 0.005) << star.name << " at " << row[c];
        }
    }

    // On the site's clock, the same instants.
    const CliRun local = command("tonight", {"--date", "2026-12-13", "--mag", "2", "--tz", "Europe/Vienna"});
    ASSERT_EQ(local.status, 0) << local.err;
    const std::vector<std::string> localText = lines(local.out);
    ASSERT_EQ(localText.size(), text.size());
    const std::vector<std::string> first = columns(localText[1]);
    // Vienna keeps UTC+1 in December.
    EXPECT_TRUE(first[5].ends_with("+01:00")) << localText[1];
    // Parsing both strings compares the instants, not their text.
    EXPECT_EQ(astro::ParseIsoTime(first[5]), astro::ParseIsoTime(columns(text[1])[5]));
}

TEST(TonightCommand, CsvFilesTheSkySafariListAndTheOrder) {
    if (!haveCatalogue()) GTEST_SKIP() << "no built bsc.sqlite in " << DataFolder;
    const testsupport::ScratchFolder folder;
    const std::string csvFile = (folder.path() / "tonight.csv").string();
    const std::string skylist = (folder.path() / "tonight.skylist").string();
    // --out and --skylist send the CSV and the observing list to files; standard output then
    // carries only a report line per file.
    const CliRun run = command("tonight", {"--date", "2026-12-13", "--mag", "1", "--csv", "--sort", "magnitude",
                                           "--out", csvFile, "--skylist", skylist});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> report = lines(run.out);
    ASSERT_EQ(report.size(), 2u) << run.out;
    EXPECT_TRUE(report[0].starts_with(csvFile + ": ")) << report[0];
    EXPECT_TRUE(report[1].starts_with(skylist + ": SkySafari observing list of ")) << report[1];

    std::ifstream csvStream(csvFile);
    // Reads the whole file; {} is the end iterator.
    const std::string csv((std::istreambuf_iterator<char>(csvStream)), {});
    const std::vector<std::string> csvLines = lines(csv);
    ASSERT_GT(csvLines.size(), 3u);
    EXPECT_EQ(csvLines[0], "designation,name,kind,magnitude,constellation,from,best,to,altitude,azimuth,transit,moon,"
                           "minutes,ra2000,dec2000");
    // Below any magnitude, so the first row always passes.
    double previous = -100;
    for (std::size_t i = 1; i < csvLines.size(); ++i) {
        // Splits on every comma, so a field holding a comma would change the count; getline yields
        // no empty field after a trailing comma.
        const std::vector<std::string> fields = [&] {
            std::vector<std::string> parts;
            std::istringstream stream(csvLines[i]);
            for (std::string part; std::getline(stream, part, ',');) parts.push_back(part);
            return parts;
        }();
        ASSERT_EQ(fields.size(), 15u) << csvLines[i];
        EXPECT_GE(std::stod(fields[3]), previous) << "sorted by magnitude";
        previous = std::stod(fields[3]);
    }
    // Sorted by ascending magnitude, the brightest object comes first.
    EXPECT_TRUE(csvLines[1].starts_with("Jupiter,Jupiter,planet,-2.")) << csvLines[1];
    // Capella must appear exactly once, with its constellation.
    EXPECT_EQ(std::ranges::count_if(csvLines, [](const std::string& l) { return l.starts_with("HR 1708,Capella,star,0.08,Aur,"); }), 1);

    std::ifstream skyStream(skylist);
    const std::string sky((std::istreambuf_iterator<char>(skyStream)), {});
    EXPECT_TRUE(sky.starts_with("SkySafariObservingListVersion=3.0\n")) << sky;
    EXPECT_NE(sky.find("\tCommonName=Capella\n\tCatalogNumber=HR 1708\n"), std::string::npos) << sky;
    // Jupiter is in the CSV, but the observing list must not hold it.
    EXPECT_EQ(sky.find("Jupiter"), std::string::npos);

    // Standard output takes the list; the report goes to standard error.
    const CliRun toOutput = command("tonight", {"--date", "2026-12-13", "--mag", "0", "--csv"});
    ASSERT_EQ(toOutput.status, 0);
    EXPECT_TRUE(toOutput.out.starts_with("designation,name,")) << toOutput.out;
}

TEST(TonightCommand, NoDarknessAt78NorthInJuneSaysWhy) {
    if (!haveCatalogue()) GTEST_SKIP() << "no built bsc.sqlite in " << DataFolder;
    // runCli directly, since this site is not Vienna.
    const CliRun run = runCli({"tonight", "--data", DataFolder, "--lat", "78", "--lon", "15.6", "--date", "2026-06-21"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(lines(run.out).size(), 1u) << run.out;  // the header alone
    // 15.6 is printed as 15° 36' 00''; no elevation was given, so it reads 0 m.
    EXPECT_NE(run.err.find("No nautical darkness in the night of 2026-06-21 at 78° 00' 00'' N, 15° 36' 00'' E, 0 m"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("the Sun stays above -12° all night"), std::string::npos) << run.err;
}

TEST(TonightCommand, EveryLineHasAllItsColumns) {
    if (!haveCatalogue()) GTEST_SKIP() << "no built bsc.sqlite in " << DataFolder;
    // IC 1396 has no common name and Stock 2 none either; faint stars have no magnitude.
    const CliRun run = command("tonight", {"--date", "2026-12-13", "--kind", "deepsky,star", "--min-alt", "60"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> text = lines(run.out);
    ASSERT_GT(text.size(), 100u);
    bool unnamed = false;
    for (const std::string& line : text) {
        // The header counts too; an empty name or magnitude printed as blanks would merge two gaps
        // and lose a column.
        EXPECT_EQ(columns(line).size(), 9u) << line;
        // IC 1396 shows that at least one unnamed object was checked.
        unnamed = unnamed || columns(line)[0] == "IC 1396";
    }
    EXPECT_TRUE(unnamed);
}

TEST(TonightCommand, FiltersAndMistakes) {
    if (!haveCatalogue()) GTEST_SKIP() << "no built bsc.sqlite in " << DataFolder;
    // The filters combine: only stars of Orion at magnitude 2.5 or brighter.
    const CliRun orion = command("tonight", {"--date", "2026-12-13", "--con", "Ori", "--kind", "star", "--mag", "2.5"});
    ASSERT_EQ(orion.status, 0) << orion.err;
    const std::vector<std::string> text = lines(orion.out);
    std::vector<std::string> names;
    for (std::size_t i = 1; i < text.size(); ++i) names.push_back(columns(text[i])[1]);
    // Rows come in order of best time, so the names are sorted before comparing.
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Alnilam", "Alnitak", "Bellatrix", "Betelgeuse", "Mintaka", "Rigel",
                                               "Saiph"}));
    const CliRun planets = command("tonight", {"--date", "2026-12-13", "--kind", "planet", "--twilight", "astronomical",
                                               "--min-alt", "40", "--min-time", "120"});
    ASSERT_EQ(planets.status, 0) << planets.err;
    const std::vector<std::string> planetLines = lines(planets.out);
    ASSERT_GT(planetLines.size(), 1u);
    for (std::size_t i = 1; i < planetLines.size(); ++i) EXPECT_EQ(columns(planetLines[i])[2], "planet") << planetLines[i];

    // Each mistake must exit with 2 and write nothing to standard output. The message is searched
    // as a substring, so "--date: " checks only the prefix of a message whose rest varies.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } mistakes[] = {
        {{"--twilight", "dusk"}, "--twilight must be civil, nautical or astronomical, not \"dusk\""},
        {{"--kind", "comet"}, "--kind: unknown kind \"comet\"; give star, planet, moon, deepsky, open-cluster"},
        {{"--con", "Xyz"}, "--con: no constellation is called \"Xyz\""},
        {{"--sort", "height"}, "--sort: unknown column \"height\"; give one of designation, name"},
        {{"--date", "2026-13-01"}, "--date: "},
        {{"--date", "13.12.2026"}, "--date must be YYYY-MM-DD, not \"13.12.2026\""},
        {{"--min-alt", "95"}, "--min-alt must be between -90 and 90 degrees, not 95"},
        {{"--date", "2300-01-01"}, "--date: the Sun, the Moon and the planets are computed for the years 1800 to 2200"},
    };
    for (const auto& mistake : mistakes) {
        const CliRun run = command("tonight", mistake.arguments);
        EXPECT_EQ(run.status, 2) << mistake.message;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find(mistake.message), std::string::npos) << run.err;
    }
}

}  // namespace
