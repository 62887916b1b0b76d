#include "mkdata/DeepSkyDataOutput.h"
#include "mkdata/MkdataMain.h"
#include "mkdata/SemicolonCsv.h"
#include "mkdata/SourceError.h"

#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/TypedValueReader.h"

#include "MkdataTestSupport.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using namespace mkdata::testing;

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

std::vector<std::unique_ptr<chart::TDeepSkyObject>> readDeepSkyFile(const fs::path& path) {
    const std::vector<char> bytes = chart::ReadDataFile(path);
    chart::TTypedValueReader reader(bytes, path.string());
    chart::TDeepSkySlots slots(chart::DeepSkySlotCount);
    const chart::TDataFileContents contents = chart::ReadDeepSkyObjects(reader, slots);
    EXPECT_TRUE(contents.HeaderMatched);
    EXPECT_TRUE(reader.AtEnd());
    slots.resize(static_cast<std::size_t>(contents.Count));
    return slots;
}

class DeepSkyDataTest : public testing::Test {
protected:
    void SetUp() override {
        copyFixtureCatalogues(scratch.path());
        target = scratch.path() / "deepsky.dat";
    }
    mkdata::DeepSkySources sources() const { return mkdata::DeepSkySources::in(scratch.path()); }
    fs::path ngc() const { return scratch.path() / "deepsky" / "NGC.csv"; }

    ScratchFolder scratch;
    fs::path target;
};

TEST_F(DeepSkyDataTest, KeepsClustersAndNebulaeAndGalaxiesWithAMagnitude) {
    const mkdata::DeepSkySummary summary = mkdata::buildDeepSkyData(sources(), target);
    EXPECT_EQ(summary.sourceObjects, 14);
    EXPECT_EQ(summary.written, 12);
    EXPECT_EQ(summary.clustersAndNebulae, 7);
    EXPECT_EQ(summary.galaxies, 5);
    const auto objects = readDeepSkyFile(target);
    std::vector<std::string> names;
    for (const auto& object : objects) names.push_back(object->Name());
    // Source order; left out: IC 59 (neither magnitude nor size), IC 80 NED01
    // (a galaxy without a magnitude), and the types the chart does not draw.
    EXPECT_EQ(names, (std::vector<std::string>{"NGC 224", "NGC 598", "NGC 1952", "NGC 1976", "NGC 2244", "NGC 4486",
                                               "NGC 4567", "NGC 6205", "NGC 6720", "NGC 7000", "NGC 7317", "Mel 22"}));
}

TEST_F(DeepSkyDataTest, EachKindCarriesItsFields) {
    mkdata::buildDeepSkyData(sources(), target);
    const auto objects = readDeepSkyFile(target);
    ASSERT_EQ(objects.size(), 12u);

    const auto& andromeda = dynamic_cast<const chart::TGalaxy&>(*objects[0]);
    EXPECT_EQ(andromeda.AltName(), "M 31");
    EXPECT_EQ(andromeda.Details(), "Andromeda Galaxy");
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
    EXPECT_EQ(triangulum.PositionAngle(), -1);
    EXPECT_FALSE(triangulum.HasPositionAngle());
    EXPECT_EQ(triangulum.Magnitude2(), 99);

    const auto& crab = dynamic_cast<const chart::TNebula&>(*objects[2]);
    EXPECT_EQ(crab.AltName(), "M 1");
    EXPECT_EQ(crab.PrimarySize(), 8);
    EXPECT_EQ(crab.Size2(), 4);

    const chart::TDeepSkyObject& orion = *objects[3];
    EXPECT_EQ(typeid(orion), typeid(chart::TOpenClusterNeb));
    EXPECT_EQ(orion.AltName(), "M 42");
    EXPECT_EQ(orion.Details(), "Great Orion Nebula, Orion Nebula");
    EXPECT_NEAR(orion.Dec2000(), -(5 + 23 / 60.0 + 22.8 / 3600), 1e-12);
    EXPECT_EQ(orion.Size(), 90);

    const auto& rosette = dynamic_cast<const chart::TOpenCluster&>(*objects[4]);
    EXPECT_EQ(typeid(rosette), typeid(chart::TOpenCluster));
    EXPECT_EQ(rosette.AltName(), "Satellite Cluster");  // no Messier number: the first common name
    EXPECT_EQ(rosette.ExtraMagnitude(), 99);
    EXPECT_EQ(rosette.ExtraCount(), 0);

    const chart::TDeepSkyObject& m87 = *objects[5];
    EXPECT_EQ(m87.Magnitude(), 9.59);  // B when there is no V
    EXPECT_EQ(m87.Magnitude2(), 99);
    EXPECT_EQ(m87.Details(), "E");  // the Hubble type when there are no common names

    EXPECT_EQ(typeid(*objects[7]), typeid(chart::TGlobularCluster));
    EXPECT_EQ(objects[7]->Size(), 16.2);
    const auto& ring = dynamic_cast<const chart::TPlanetaryNebula&>(*objects[8]);
    EXPECT_EQ(ring.ExtraMagnitude(), 15.75);
    EXPECT_EQ(ring.PrimarySize(), 1.43);
    EXPECT_EQ(ring.Size2(), 1.1);
    EXPECT_EQ(objects[9]->Magnitude(), 99);  // kept for its size
    EXPECT_EQ(typeid(*objects[10]), typeid(chart::TGalaxyCluster));
    EXPECT_EQ(objects[10]->Size(), 3.2);
    EXPECT_EQ(objects[11]->AltName(), "M 45");
}

TEST_F(DeepSkyDataTest, TheBrightestGalaxiesFillThePlacesLeft) {
    std::vector<mkdata::OpenNgcObject> objects = mkdata::readOpenNgc(ngc());
    const mkdata::DeepSkySelection selection = mkdata::selectDeepSky(objects, 8);  // 6 clusters and nebulae here
    std::vector<std::string> names;
    for (const auto* object : selection.objects) names.push_back(object->name);
    EXPECT_EQ(names, (std::vector<std::string>{"NGC 224", "NGC 598", "NGC 1952", "NGC 1976", "NGC 2244", "NGC 6205",
                                               "NGC 6720", "NGC 7000"}));
    EXPECT_EQ(selection.clustersAndNebulae, 6);
    EXPECT_EQ(selection.galaxiesWithMagnitude, 5);

    try {
        mkdata::selectDeepSky(objects, 5);
        ADD_FAILURE() << "more clusters and nebulae than places were accepted";
    } catch (const mkdata::SourceError& error) {
        EXPECT_NE(std::string(error.what()).find("more than 5 clusters and nebulae"), std::string::npos) << error.what();
    }
}

struct CsvDefect {
    const char* find;     // text of the fixture to replace
    std::string_view replace;
    int line;             // expected in the message; 0 = no line
    const char* reason;
};

void PrintTo(const CsvDefect& d, std::ostream* out) { *out << d.find << " -> " << d.replace; }

class MalformedOpenNgcTest : public DeepSkyDataTest, public testing::WithParamInterface<CsvDefect> {};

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
        CsvDefect{"15.75;057", "15.75;M57", 13, "the Messier number \"M57\" is not a number"},
        CsvDefect{"Satellite Cluster", "Satellite;Cluster", 9, "the row has 33 fields, the header 32"},
        CsvDefect{"\"Nominal position; does not exist.\"", "\"Nominal position; does not exist.", 17,
                  "a quoted field (from byte"},
        CsvDefect{"Ring Nebula", "Ring \xE9 Nebula", 13, "the line is not UTF-8 text"},
        // Found by fuzzing: a control character or a character beyond code
        // page 1252 in a name went into deepsky.dat and came back changed.
        CsvDefect{"Ring Nebula", std::string_view("Ring\0Nebula", 11), 13, "is a control character"},
        CsvDefect{"Ring Nebula", "Ring \xC5\x8C Nebula", 13, "holds a character code page 1252 cannot hold"},
        CsvDefect{"Cstar V-Mag", "Cstar V Mag", 1, "the header has no column \"Cstar V-Mag\""}));

TEST_F(DeepSkyDataTest, QuotedFieldsMayHoldSemicolonsAndQuotes) {
    const std::vector<std::string> fields =
        mkdata::splitSemicolonLine("a;\"b;c\";\"say \"\"hi\"\"\";;\"\"", "x.csv", 1);
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "b;c", "say \"hi\"", "", ""}));
    EXPECT_THROW(mkdata::splitSemicolonLine("a;\"b\"c;d", "x.csv", 1), mkdata::SourceError);
}

TEST_F(DeepSkyDataTest, TheCommandBuildsBothChartFiles) {
    std::ostringstream out, err;
    ASSERT_EQ(mkdata::runMkdata({"--catalogues", scratch.path().string(), "--data-folder",
                                 (scratch.path() / "data").string(), "deepsky.dat", "faint.dat"},
                                out, err),
              mkdata::ExitSuccess)
        << err.str();
    EXPECT_NE(out.str().find("deepsky.dat: 12 objects: 7 clusters and nebulae with a magnitude or size, the 5 "
                             "brightest galaxies and galaxy groups (of 5 with a magnitude)"),
              std::string::npos)
        << out.str();
    EXPECT_TRUE(fs::exists(scratch.path() / "data" / "deepsky.dat"));
    EXPECT_TRUE(fs::exists(scratch.path() / "data" / "faint.dat"));
}

}  // namespace
