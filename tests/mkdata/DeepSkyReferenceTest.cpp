#include "mkdata/DeepSkyDataOutput.h"
#include "mkdata/FixedWidth.h"
#include "mkdata/PublishedMagnitudes.h"
#include "mkdata/SemicolonCsv.h"

#include "DeepSkyFixture.h"
#include "MkdataTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <typeinfo>

// deepsky.dat made from the real OpenNGC tables and our real tables: what
// observers look for is there, named as they name it, as bright as their
// references say.

namespace {

using namespace mkdata::testing;

const fs::path Catalogues = LUMAREL_CATALOGUES;
const fs::path Magnitudes = LUMAREL_DEEPSKY_MAGNITUDES;

// The largest difference allowed between a published visual magnitude and
// the one the chart draws by.
constexpr double Tolerance = 0.5;

class RealDeepSky : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Catalogues / "deepsky" / "NGC.csv")) GTEST_SKIP() << "no OpenNGC in " << Catalogues;
        sources = mkdata::DeepSkySources::in(Catalogues, Magnitudes);
        mkdata::buildDeepSkyData(sources, scratch.path() / "deepsky.dat");
        objects = readDeepSkyFile(scratch.path() / "deepsky.dat");
        for (const auto& object : objects) {
            ASSERT_TRUE(byLabel.emplace(object->Name(), object.get()).second) << "twice: " << object->Name();
        }
        for (const mkdata::OpenNgcObject& object : mkdata::readDeepSkySources(sources))
            labelOf[object.openNgcName] = object.name;
    }
    const chart::TDeepSkyObject* labelled(const std::string& label) const {
        const auto found = byLabel.find(label);
        return found == byLabel.end() ? nullptr : found->second;
    }

    ScratchFolder scratch;
    mkdata::DeepSkySources sources;
    std::vector<std::unique_ptr<chart::TDeepSkyObject>> objects;
    std::map<std::string, const chart::TDeepSkyObject*> byLabel;
    std::map<std::string, std::string> labelOf;  // by the name in the sources
};

TEST_F(RealDeepSky, AllHundredAndTenMessierObjectsAreLabelledByTheirNumber) {
    std::set<int> messier;
    for (const auto& object : objects) {
        int number = 0;
        char rest = 0;
        if (std::sscanf(object->Name().c_str(), "M %d%c", &number, &rest) == 1) messier.insert(number);
    }
    EXPECT_EQ(messier.size(), 110u);
    EXPECT_EQ(*messier.begin(), 1);
    EXPECT_EQ(*messier.rbegin(), 110);
    // Drawn as what they are: the star cloud, the double star and the
    // asterism with the open cluster's symbol; M 102 as NGC 5866.
    for (const char* label : {"M 24", "M 40", "M 73"})
        EXPECT_EQ(typeid(*labelled(label)), typeid(chart::TOpenCluster)) << label;
    EXPECT_EQ(labelled("M 102")->AltName(), "NGC 5866");
}

// Every Messier and Caldwell object has a published visual magnitude in our
// tables, and the chart draws it within half a magnitude of that.
TEST_F(RealDeepSky, EveryMessierAndCaldwellMagnitudeIsWithinHalfAMagnitudeOfThePublishedOne) {
    std::set<std::string> designated;
    int checked = 0;
    const auto check = [&](const std::string& label, const std::string& designation, double published,
                           const std::string& where) {
        designated.insert(designation);
        const chart::TDeepSkyObject* object = labelled(label);
        ASSERT_NE(object, nullptr) << designation << " (" << label << ", " << where << ") is not in deepsky.dat";
        EXPECT_LE(std::fabs(object->Magnitude() - published), Tolerance)
            << designation << " (" << label << "): " << object->Magnitude() << ", published " << published << " ("
            << where << ")";
        ++checked;
    };
    for (const mkdata::PublishedMagnitude& row : mkdata::readPublishedMagnitudes(sources.magnitudes))
        if (!row.designation.empty())
            check(labelOf.at(row.name), row.designation, row.magnitude, row.file + ":" + std::to_string(row.line));
    const mkdata::CsvTable added(sources.addedObjects);
    for (const mkdata::CsvRow& row : added.rows()) {
        const std::string name = row.fields[added.column("Name")];
        const std::string other = row.fields[added.column("Other")];
        const std::string designation = mkdata::isMessierOrCaldwell(name) ? name : other;
        const auto magnitude = mkdata::parseRealText(row.fields[added.column("Magnitude")]);
        if (!mkdata::isMessierOrCaldwell(designation)) continue;
        if (magnitude) {
            check(name, designation, *magnitude, added.file() + ":" + std::to_string(row.line));
        } else {
            designated.insert(designation);  // a dark nebula: no magnitude to draw it by
            EXPECT_EQ(labelled(name)->Magnitude(), 99) << name;
        }
    }
    for (int n = 1; n <= 110; ++n) EXPECT_EQ(designated.count("M " + std::to_string(n)), 1u) << "M " << n;
    for (int n = 1; n <= 109; ++n) EXPECT_EQ(designated.count("C " + std::to_string(n)), 1u) << "C " << n;
    // C 14 is two clusters, each with its row.
    EXPECT_EQ(checked, 110 + 109 + 1 - 1);
}

TEST_F(RealDeepSky, EveryOpenClusterOfOurTableIsDrawnAsOne) {
    const mkdata::CsvTable added(sources.addedObjects);
    int brighterThanSix = 0;
    for (const mkdata::CsvRow& row : added.rows()) {
        if (row.fields[added.column("Kind")] != "OCl") continue;
        const std::string name = row.fields[added.column("Name")];
        const chart::TDeepSkyObject* cluster = labelled(name);
        ASSERT_NE(cluster, nullptr) << name;
        EXPECT_EQ(typeid(*cluster), typeid(chart::TOpenCluster)) << name;
        EXPECT_EQ(cluster->Magnitude(), *mkdata::parseRealText(row.fields[added.column("Magnitude")])) << name;
        if (cluster->Magnitude() < 6) ++brighterThanSix;
    }
    EXPECT_GT(brighterThanSix, 0);
    for (const char* name : {"Mel 20", "Cr 399", "Cr 69", "Cr 135", "Cr 121", "Cr 140", "Mel 186", "Tr 10", "Tr 14",
                             "Tr 16", "Stock 1", "Stock 2", "IC 4665", "Cr 228"})
        EXPECT_NE(labelled(name), nullptr) << name;
}

// No galaxy's colour makes it fainter in V than in B: where OpenNGC's V is,
// it is no visual magnitude (the Sculptor Galaxy's V is 11.11, its B 7.94).
TEST_F(RealDeepSky, NoGalaxyIsDrawnFainterThanItsBlueMagnitude) {
    int galaxies = 0;
    for (const auto& object : objects) {
        if (object->KindCode() != 4 || object->Magnitude2() == 99) continue;
        ++galaxies;
        EXPECT_LE(object->Magnitude(), object->Magnitude2()) << object->Name();
    }
    EXPECT_GT(galaxies, 1000);
    EXPECT_LE(labelled("NGC 253")->Magnitude(), 8.0);
}

TEST_F(RealDeepSky, ObserversNamesPlacesAndSizes) {
    const struct {
        const char* label;
        const char* altName;
        const char* details;  // the start of it
    } cases[] = {
        {"LMC", "ESO 56-115", "Large Magellanic Cloud"},
        {"SMC", "NGC 292", "Small Magellanic Cloud"},
        {"47 Tuc", "NGC 104", "47 Tuc Cluster"},
        {"omega Cen", "NGC 5139", "Omega Centauri"},
        {"Hyades", "C 41", "Hyades"},
        {"Coalsack", "C 99", "Coalsack Nebula"},
        {"NGC 869", "C 14", "h Persei Cluster"},
        {"NGC 884", "C 14", "chi Persei Cluster"},
        {"NGC 1275", "C 24", "Perseus A"},
        {"IC 2602", "C 102", "theta Car Cluster"},
        {"IC 2944", "C 100", "lambda Cen Nebula"},
        {"NGC 2024", "", "Flame Nebula"},
        {"IC 434", "", "Orion B"},
        {"NGC 4656", "", "SBm"},  // "NGC 4656 NED01" in OpenNGC
    };
    for (const auto& c : cases) {
        const chart::TDeepSkyObject* object = labelled(c.label);
        ASSERT_NE(object, nullptr) << c.label;
        EXPECT_EQ(object->AltName(), c.altName) << c.label;
        EXPECT_EQ(object->Details().rfind(c.details, 0), 0u) << c.label << ": " << object->Details();
    }
    const struct {
        const char* label;
        double size;
    } sizes[] = {{"M 7", 80}, {"NGC 3532", 50}, {"IC 2602", 100}, {"NGC 869", 30}, {"NGC 884", 30},
                 {"M 14", 11.7}, {"IC 2944", 40}};
    for (const auto& c : sizes) EXPECT_EQ(labelled(c.label)->Size(), c.size) << c.label;
    // IC 2944 lies 27' from λ Centauri, where OpenNGC puts it.
    EXPECT_NEAR(labelled("IC 2944")->RA2000(), (11 + 38 / 60.0 + 20 / 3600.0) * 15, 1e-6);
    EXPECT_NEAR(labelled("IC 2944")->Dec2000(), -(63 + 22 / 60.0 + 22 / 3600.0), 1e-6);
}

}  // namespace
