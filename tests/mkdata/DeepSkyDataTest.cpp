/*
 * Tests the deep-sky converter at three levels. The first is the pure helpers: designation text,
 * naming and kind mapping. The second is the build of deepsky.dat from the fixture's small OpenNGC
 * tables and its three tables, read back through the chart's own reader. The third is the mkdata
 * command. Every build in these tests runs in the fixture's scratch folder. The failure tests
 * check the same contract each time: a SourceError whose message starts with file and line, and an
 * earlier deepsky.dat left unchanged.
 */
#include "mkdata/DeepSkyDataOutput.h"
#include "mkdata/MkdataMain.h"
#include "mkdata/SemicolonCsv.h"
#include "mkdata/SourceError.h"

#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/TypedValueReader.h"

#include "DeepSkyFixture.h"
#include "MkdataTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <typeinfo>

namespace {

using namespace mkdata::testing;

// designationText puts a blank between the leading letters and the number and drops the number's
// leading zeros, keeping one digit ("NGC0000" gives "NGC 0"). Anything after the number is kept. A
// text with no letter prefix or no number comes back as it was.
TEST(DeepSkyNames, APrefixThenABlankAndTheNumberWithoutLeadingZeros) {
    const struct {
        const char* source;
        const char* name;
    } cases[] = {{"NGC2244", "NGC 2244"}, {"IC1396", "IC 1396"},       {"NGC0001", "NGC 1"},
                 {"IC0080 NED01", "IC 80 NED01"}, {"IC0186A", "IC 186A"}, {"NGC0000", "NGC 0"},
                 {"Mel022", "Mel 22"},    {"ESO056-115", "ESO 56-115"}, {"Sh2-155", "Sh 2-155"},
                 {"HCG079", "HCG 79"},    {"Barnard", "Barnard"},        {"123", "123"}};
    for (const auto& c : cases) EXPECT_EQ(mkdata::designationText(c.source), c.name) << c.source;
}

// With a Messier number the label is "M n" and the source designation becomes altName. Otherwise
// the source designation is the label, and a Caldwell number found among the comma-separated
// identifiers becomes altName. Identifiers are trimmed, as " C 014 " shows.
TEST(DeepSkyNames, TheMessierNumberLabelsAndTheOtherDesignationIsKept) {
    const struct {
        const char* source;
        std::optional<int> messier;
        const char* identifiers;
        const char* name;
        const char* altName;
    } cases[] = {
        {"NGC0224", 31, "2MASX J00424433+4116074,PGC 002557", "M 31", "NGC 224"},
        {"Mel022", 45, "MWSC 0305", "M 45", "Mel 22"},
        {"NGC4755", std::nullopt, "C 094,MWSC 2072", "NGC 4755", "C 94"},
        {"IC2602", std::nullopt, "C 102,MWSC 1841", "IC 2602", "C 102"},
        // The Hyades are a Caldwell object only: the Melotte number is the other one.
        {"C041", std::nullopt, "Cl 050,Mel 025", "C 41", "Mel 25"},
        {"Mel111", std::nullopt, "", "Mel 111", ""},
        {"ESO056-115", std::nullopt, "ESO-LV 0561150,IRAS 05240-6948,PGC 017223", "ESO 56-115", ""},
        {"NGC7000", std::nullopt, "", "NGC 7000", ""},
        // Only whole identifiers count: "C 0341+321" is no Caldwell number, "CGCG" no "C".
        {"IC0348", std::nullopt, "C 0341+321,CGCG 123-4, C 5x", "IC 348", ""},
        {"NGC0869", std::nullopt, " C 014 ,MWSC 0175", "NGC 869", "C 14"},
    };
    for (const auto& c : cases) {
        const mkdata::DeepSkyDesignations designations = mkdata::designationsOf(c.source, c.messier, c.identifiers);
        EXPECT_EQ(designations.name, c.name) << c.source;
        EXPECT_EQ(designations.altName, c.altName) << c.source;
    }
}

// Matching is case-sensitive ("ocl" gives 0), and 0 is every type the chart does not draw,
// including the empty string.
TEST(DeepSkyKinds, OpenNgcTypesMapToTheChartsKinds) {
    const struct {
        const char* type;
        int kind;
    } cases[] = {{"OCl", 1}, {"Cl+N", 2}, {"GCl", 3},   {"G", 4},     {"GPair", 4}, {"GTrpl", 4},
                 {"GGroup", 5}, {"PN", 6}, {"Neb", 7},  {"EmN", 7},   {"RfN", 7},   {"HII", 7},
                 {"SNR", 7},  {"*", 0},    {"**", 0},   {"*Ass", 0},  {"Dup", 0},   {"NonEx", 0},
                 {"Other", 0}, {"DrkN", 0}, {"Nova", 0}, {"ocl", 0},   {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(mkdata::deepSkyKindOf(c.type), c.kind) << c.type;
}

// With the fixture, 16 source objects are of drawn kinds. Two are left out, so 14 are written: 10
// clusters, nebulae and groups plus 4 galaxies.
TEST_F(DeepSkyDataTest, KeepsClustersNebulaeAndGroupsWithAMagnitudeOrSizeAndGalaxiesWithAMagnitude) {
    const mkdata::DeepSkySummary summary = mkdata::buildDeepSkyData(sources(), target);
    EXPECT_EQ(summary.sourceObjects, 16);
    EXPECT_EQ(summary.written, 14);
    EXPECT_EQ(summary.clustersAndNebulae, 10);
    EXPECT_EQ(summary.galaxies, 4);
    const auto objects = readDeepSkyFile(target);
    std::vector<std::string> names;
    for (const auto& object : objects) names.push_back(object->Name());
    // Source order; left out: IC 59 (neither magnitude nor size), IC 80 NED01
    // (a galaxy without a magnitude), and the types the chart does not draw.
    EXPECT_EQ(names, (std::vector<std::string>{"M 31", "M 33", "M 1", "M 42", "NGC 2244", "M 87", "NGC 4567",
                                               "NGC 4755", "M 13", "M 57", "NGC 7000", "NGC 7317", "M 45", "C 41"}));

    // The summary's per-kind rows are keyed by kind code. Seven codes occur. Written plus
    // withoutMagnitudeOrSize makes up inSources for galaxies: 4 plus 1 gives 5.
    std::map<int, mkdata::DeepSkyKindCount> kinds;
    for (const auto& kind : summary.kinds) kinds[kind.kind] = kind;
    ASSERT_EQ(kinds.size(), 7u);
    EXPECT_EQ(kinds[1].inSources, 4);
    EXPECT_EQ(kinds[1].written, 4);  // the Hyades by their size and published magnitude
    EXPECT_EQ(kinds[4].inSources, 5);
    EXPECT_EQ(kinds[4].written, 4);
    EXPECT_EQ(kinds[4].withoutMagnitudeOrSize, 1);
    EXPECT_EQ(kinds[5].written, 1);
    EXPECT_EQ(kinds[7].inSources, 3);
    EXPECT_EQ(kinds[7].withoutMagnitudeOrSize, 1);
    // Each entry reads label, common names in parentheses, magnitude, then the table's source
    // text. The entries are in table order, and the semicolon inside the quoted source field is
    // kept.
    EXPECT_EQ(summary.publishedMagnitudes,
              (std::vector<std::string>{"NGC 4755 (Herschel's Jewel Box, kappa Crucis Cluster) 4.2: Caldwell list; C 94",
                                        "C 41 (Hyades) 0.5: Caldwell list, C 41"}));
}

// Indices follow the source order of the names checked in the previous test.
TEST_F(DeepSkyDataTest, EachKindCarriesItsFields) {
    mkdata::buildDeepSkyData(sources(), target);
    const auto objects = readDeepSkyFile(target);
    ASSERT_EQ(objects.size(), 14u);

    const auto& andromeda = dynamic_cast<const chart::TGalaxy&>(*objects[0]);
    EXPECT_EQ(andromeda.Name(), "M 31");
    EXPECT_EQ(andromeda.AltName(), "NGC 224");
    EXPECT_EQ(andromeda.Details(), "Andromeda Galaxy");
    // Right ascension is stored in degrees: 00:42:44.35 is (0 + 42/60 + 44.35/3600) hours, times
    // 15, which is about 10.6848 degrees.
    EXPECT_NEAR(andromeda.RA2000(), (42 / 60.0 + 44.35 / 3600) * 15, 1e-12);
    EXPECT_NEAR(andromeda.Dec2000(), 41 + 16 / 60.0 + 8.6 / 3600, 1e-12);
    EXPECT_EQ(andromeda.Magnitude(), 3.44);
    EXPECT_EQ(andromeda.Magnitude2(), 4.29);
    EXPECT_EQ(andromeda.MajorAxis(), 177.83);
    EXPECT_EQ(andromeda.Size(), 177.83);
    EXPECT_EQ(andromeda.MinorAxis(), 69.66);
    EXPECT_EQ(andromeda.PositionAngle(), 35);
    EXPECT_TRUE(andromeda.HasPositionAngle());

    const auto& triangulum = dynamic_cast<const chart::TGalaxy&>(*objects[1]);
    EXPECT_EQ(triangulum.Details(), "Triangulum Galaxy, Triangulum Pinwheel");
    // A missing position angle reads as -1, with HasPositionAngle false. A missing second
    // magnitude reads as 99.
    EXPECT_EQ(triangulum.PositionAngle(), -1);
    EXPECT_FALSE(triangulum.HasPositionAngle());
    EXPECT_EQ(triangulum.Magnitude2(), 99);

    const auto& crab = dynamic_cast<const chart::TNebula&>(*objects[2]);
    EXPECT_EQ(crab.AltName(), "NGC 1952");
    EXPECT_EQ(crab.PrimarySize(), 8);
    EXPECT_EQ(crab.Size2(), 4);

    const chart::TDeepSkyObject& orion = *objects[3];
    EXPECT_EQ(typeid(orion), typeid(chart::TOpenClusterNeb));
    EXPECT_EQ(orion.Name(), "M 42");
    EXPECT_EQ(orion.AltName(), "NGC 1976");
    EXPECT_EQ(orion.Details(), "Great Orion Nebula, Orion Nebula");
    // A negative sign applies to the whole sexagesimal value, not only to the degrees.
    EXPECT_NEAR(orion.Dec2000(), -(5 + 23 / 60.0 + 22.8 / 3600), 1e-12);
    EXPECT_EQ(orion.Size(), 90);

    const auto& rosette = dynamic_cast<const chart::TOpenCluster&>(*objects[4]);
    EXPECT_EQ(typeid(rosette), typeid(chart::TOpenCluster));
    EXPECT_EQ(rosette.AltName(), "");  // no other designation: the hover text shows the name
    EXPECT_EQ(rosette.Details(), "Satellite Cluster");
    EXPECT_EQ(rosette.ExtraMagnitude(), 99);
    EXPECT_EQ(rosette.ExtraCount(), 0);

    const chart::TDeepSkyObject& m87 = *objects[5];
    EXPECT_EQ(m87.Magnitude(), 9.59);  // B when there is no V
    EXPECT_EQ(m87.Magnitude2(), 99);
    EXPECT_EQ(m87.Details(), "E");  // the Hubble type when there are no common names

    const chart::TDeepSkyObject& jewelBox = *objects[7];
    EXPECT_EQ(jewelBox.Name(), "NGC 4755");
    EXPECT_EQ(jewelBox.AltName(), "C 94");
    EXPECT_EQ(jewelBox.Magnitude(), 4.2);  // published: OpenNGC has neither V nor B
    EXPECT_EQ(jewelBox.Magnitude2(), 99);

    EXPECT_EQ(typeid(*objects[8]), typeid(chart::TGlobularCluster));
    EXPECT_EQ(objects[8]->Size(), 16.2);
    const auto& ring = dynamic_cast<const chart::TPlanetaryNebula&>(*objects[9]);
    EXPECT_EQ(ring.ExtraMagnitude(), 15.75);
    EXPECT_EQ(ring.PrimarySize(), 1.43);
    EXPECT_EQ(ring.Size2(), 1.1);
    EXPECT_EQ(objects[10]->Magnitude(), 99);  // kept for its size: nobody published a magnitude
    EXPECT_EQ(typeid(*objects[11]), typeid(chart::TGalaxyCluster));
    EXPECT_EQ(objects[11]->Size(), 3.2);
    EXPECT_EQ(objects[12]->Name(), "M 45");
    EXPECT_EQ(objects[12]->AltName(), "Mel 22");

    const chart::TDeepSkyObject& hyades = *objects[13];
    EXPECT_EQ(hyades.Name(), "C 41");
    EXPECT_EQ(hyades.AltName(), "Mel 25");
    EXPECT_EQ(hyades.Details(), "Hyades");
    EXPECT_EQ(hyades.Magnitude(), 0.5);
    EXPECT_EQ(hyades.Size(), 329);
}

// Given 10 places, all 8 non-galaxies qualify and are taken. Only the 2 brightest of the 4
// galaxies with a magnitude fill the remaining places, so M 87 and NGC 4567 drop out. The output
// stays in source order, not in order of brightness. faintestGalaxy is the magnitude of the
// faintest galaxy taken.
TEST_F(DeepSkyDataTest, TheBrightestGalaxiesFillThePlacesLeft) {
    std::vector<mkdata::OpenNgcObject> objects = mkdata::readOpenNgc(ngc());
    // 8 clusters, nebulae and groups with a magnitude or size here; 4 galaxies with a magnitude.
    const mkdata::DeepSkySelection selection = mkdata::selectDeepSky(objects, 10);
    std::vector<std::string> names;
    for (const auto* object : selection.objects) names.push_back(object->name);
    EXPECT_EQ(names, (std::vector<std::string>{"M 31", "M 33", "M 1", "M 42", "NGC 2244", "NGC 4755", "M 13", "M 57",
                                               "NGC 7000", "NGC 7317"}));
    EXPECT_EQ(selection.clustersAndNebulae, 8);
    EXPECT_EQ(selection.galaxiesWithMagnitude, 4);
    EXPECT_EQ(selection.faintestGalaxy, 5.79);

    // If fewer places are given than there are non-galaxies that qualify, selection throws rather
    // than dropping any of them. ADD_FAILURE records a failure only when no exception came.
    try {
        mkdata::selectDeepSky(objects, 7);
        ADD_FAILURE() << "more clusters and nebulae than places were accepted";
    } catch (const mkdata::SourceError& error) {
        EXPECT_NE(std::string(error.what()).find("more than 7 clusters, nebulae and galaxy groups"), std::string::npos)
            << error.what();
    }
}

TEST_F(DeepSkyDataTest, AWrongPublishedMagnitudeStopsNamingTheTableLine) {
    const TableDefect defects[] = {
        {"NGC9999;;5.0;a book", "NGC9999 is not a cluster, nebula or galaxy of the OpenNGC tables"},
        {"NGC0001;;5.0;a book", "NGC0001 is not a cluster, nebula or galaxy"},  // a star: not drawn
        {"IC0059;;bright;a book", "the magnitude of IC0059 is not a number from -2 to 25: \"bright\""},
        {"IC0059;;;a book", "is not a number from -2 to 25"},
        {"IC0059;;26;a book", "is not a number from -2 to 25: \"26\""},
        {"IC0059;;8.0;", "the magnitude of IC0059 names no source"},
        {";;8.0;a book", "the row names no object"},
        {"C041;;0.7;another book", "C041 has a magnitude in an earlier row already"},
        {"IC0059;;8.0", "the row has 3 fields, the header 4"},
        {"IC0059;M 111;8.0;a book", "\"M 111\" is neither a Messier number (M 1 to M 110) nor a Caldwell number"},
        {"IC0059;C 0;8.0;a book", "\"C 0\" is neither a Messier number"},
        {"IC0059;C 110;8.0;a book", "\"C 110\" is neither"},
        {"IC0059;M 07;8.0;a book", "\"M 07\" is neither"},
        {"IC0059;NGC 59;8.0;a book", "\"NGC 59\" is neither"},
    };
    expectEachDefectRefused(magnitudes(), "Name;Designation;Magnitude;Source\nC041;C 41;0.5;a book", defects);
}

// Each table is removed in turn and restored at the end of its loop pass, so each build lacks
// exactly one table. The error must name that table's path, and no target may be created.
TEST_F(DeepSkyDataTest, AMissingTableStopsTheBuild) {
    for (const fs::path& table : {magnitudes(), addedObjects(), corrections()}) {
        const std::string text = readText(table);
        fs::remove(table);
        try {
            mkdata::buildDeepSkyData(sources(), target);
            ADD_FAILURE() << "built without " << table;
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(table.string()), std::string::npos) << error.what();
        }
        EXPECT_FALSE(fs::exists(target));
        writeText(table, text);
    }
}

struct CsvDefect {
    const char* find;     // text of the fixture to replace
    // A string_view, so a replacement can hold an embedded NUL byte when it is built with an
    // explicit length.
    std::string_view replace;
    int line;             // expected in the message; 0 = no line
    const char* reason;
};

// Lets googletest print a failing parameter as its find and replace texts.
void PrintTo(const CsvDefect& d, std::ostream* out) { *out << d.find << " -> " << d.replace; }

class MalformedOpenNgcTest : public DeepSkyDataTest, public testing::WithParamInterface<CsvDefect> {};

// Only the first occurrence of the find text is replaced. rfind(prefix, 0) == 0 tests that the
// message starts with "<NGC.csv path>:<line>: ". The earlier target must survive, and no
// "<target>.partial" file may remain.
TEST_P(MalformedOpenNgcTest, StopsNamingFileAndLineAndLeavesTheOldFile) {
    const CsvDefect& defect = GetParam();
    std::string text = readText(ngc());
    const auto at = text.find(defect.find);
    ASSERT_NE(at, std::string::npos) << defect.find;
    text.replace(at, std::string_view(defect.find).size(), defect.replace);
    writeText(ngc(), text);
    writeText(target, "an earlier deepsky.dat");
    try {
        mkdata::buildDeepSkyData(sources(), target);
        ADD_FAILURE() << "the malformed source was accepted";
    } catch (const mkdata::SourceError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind(ngc().string() + ":" + std::to_string(defect.line) + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(defect.reason), std::string::npos) << message;
    }
    EXPECT_EQ(readText(target), "an earlier deepsky.dat");
    EXPECT_FALSE(fs::exists(target.string() + ".partial"));
}

INSTANTIATE_TEST_SUITE_P(
    Defects, MalformedOpenNgcTest,
    testing::Values(
        CsvDefect{"06:31:55.00", "06:3x:55.00", 9, "the right ascension \"06:3x:55.00\" is not of the form hh:mm:ss.s"},
        CsvDefect{"06:31:55.00", "24:31:55.00", 9, "is not of the form"},
        CsvDefect{"+04:56:30.0", "04:56:30.0", 9, "the declination \"04:56:30.0\" needs a sign"},
        CsvDefect{"+04:56:30.0", "+90:00:01.0", 9, "lies beyond the pole"},
        CsvDefect{";24.00;;;;4.80;", ";-24.00;;;;4.80;", 9, "MajAx is negative"},
        CsvDefect{";24.00;;;;4.80;", ";24.00;;;;4,80;", 9, "V-Mag is not a number: \"4,80\""},
        CsvDefect{"15.75;057", "15.75;M57", 14, "the Messier number \"M57\" is not a number from 1 to 110"},
        CsvDefect{"15.75;057", "15.75;111", 14, "the Messier number \"111\" is not a number from 1 to 110"},
        CsvDefect{"Satellite Cluster", "Satellite;Cluster", 9, "the row has 33 fields, the header 32"},
        CsvDefect{"\"Nominal position; does not exist.\"", "\"Nominal position; does not exist.", 18,
                  "a quoted field (from byte"},
        CsvDefect{"Ring Nebula", "Ring \xE9 Nebula", 14, "the line is not UTF-8 text"},
        // Found by fuzzing: a control character or a character beyond code
        // page 1252 in a name went into deepsky.dat and came back changed.
        CsvDefect{"Ring Nebula", std::string_view("Ring\0Nebula", 11), 14, "is a control character"},
        CsvDefect{"Ring Nebula", "Ring \xC5\x8C Nebula", 14, "holds a character code page 1252 cannot hold"},
        CsvDefect{"Cstar V-Mag", "Cstar V Mag", 1, "the header has no column \"Cstar V-Mag\""}));

// Inside quotes, a semicolon stays in the field and a doubled quote becomes one quote. An empty
// quoted field gives "". Text between a closing quote and the next semicolon throws.
TEST_F(DeepSkyDataTest, QuotedFieldsMayHoldSemicolonsAndQuotes) {
    const std::vector<std::string> fields =
        mkdata::splitSemicolonLine("a;\"b;c\";\"say \"\"hi\"\"\";;\"\"", "x.csv", 1);
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "b;c", "say \"hi\"", "", ""}));
    EXPECT_THROW(mkdata::splitSemicolonLine("a;\"b\"c;d", "x.csv", 1), mkdata::SourceError);
}

// Both targets are built in one run. The magnitudes option is given in "--magnitudes=path" form
// here and as two arguments in the next test. The report lists per kind the count in the sources,
// the count written and what was missing.
TEST_F(DeepSkyDataTest, TheCommandBuildsBothChartFilesAndReportsByKind) {
    std::ostringstream out, err;
    ASSERT_EQ(mkdata::runMkdata({"--catalogues", scratch.path().string(), "--data-folder",
                                 (scratch.path() / "data").string(), "--magnitudes=" + magnitudes().string(),
                                 "deepsky.dat", "faint.dat"},
                                out, err),
              mkdata::ExitSuccess)
        << err.str();
    const std::string report = out.str();
    for (const char* line :
         {"deepsky.dat: 14 objects: 10 clusters, nebulae and galaxy groups with a magnitude or size, the 4 brightest "
          "galaxies (of 4 with a magnitude; the faintest taken is of magnitude 11.3); 16 objects of these kinds in "
          "the sources\n",
          "  open clusters                         4        4  none\n",
          "  galaxies                              5        4  1 without magnitude\n",
          "  galaxy groups                         1        1  none\n",
          "  nebulae                               3        2  1 without magnitude or size\n",
          "  2 magnitudes from the table of published ones:\n    NGC 4755 (Herschel's Jewel Box, kappa Crucis "
          "Cluster) 4.2: Caldwell list; C 94\n    C 41 (Hyades) 0.5: Caldwell list, C 41\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\nnot in\n" << report;
    EXPECT_TRUE(fs::exists(scratch.path() / "data" / "deepsky.dat"));
    EXPECT_TRUE(fs::exists(scratch.path() / "data" / "faint.dat"));
}

TEST_F(DeepSkyDataTest, TheCommandNamesTheTableThatStoppedIt) {
    writeText(magnitudes(), "Name;Designation;Magnitude;Source\nNGC9999;;5;a book\n");
    std::ostringstream out, err;
    EXPECT_EQ(mkdata::runMkdata({"--catalogues", scratch.path().string(), "--data-folder", scratch.path().string(),
                                 "--magnitudes", magnitudes().string(), "deepsky.dat"},
                                out, err),
              mkdata::ExitFailure);
    EXPECT_NE(err.str().find("deepsky.dat not built: " + magnitudes().string() + ":2: NGC9999"), std::string::npos)
        << err.str();
}

}  // namespace
