/*
 * Checks the chart data loaded from the catalogue files the build writes into LUMAREL_DATA_FOLDER,
 * skipping each test whose file is absent. Stars come from the SQLite catalogue through LoadStars,
 * and faint stars and deep-sky objects come from their data files. The expected counts and entries
 * are those of the built files. The deep-sky fixture loads the objects before each test, requires
 * every slot to be filled, and indexes objects by a name that must be unique; the tests then find
 * objects through that index.
 */
#include "catalogue/CatalogueDatabase.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/SkyObjects.h"
#include "chart/engine/Star.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <typeinfo>

// The chart's data as the build made it from the real catalogues, when it
// did: the star list from bsc.sqlite, faint.dat and deepsky.dat.

namespace {

namespace fs = std::filesystem;
using namespace chart;

// The build supplies the data folder as a macro, so the tests read the files it produced.
const fs::path DataFolder = LUMAREL_DATA_FOLDER;

// A test runs only when the file it reads exists in the data folder.
bool built(const char* name) { return fs::exists(DataFolder / name); }

// Of 9110 rows, 14 have no position and become no star, leaving 9096, and no row falls outside the
// slot table. Loading the stars also readies the constellation lines. Slot 92 stays empty, and
// slot 2061 holds Betelgeuse with its names and its J2000 position in degrees.
TEST(BuiltChartData, EveryCatalogueStarWithAPositionAndEveryFigureStar) {
    if (!built("bsc.sqlite")) GTEST_SKIP() << "no built bsc.sqlite in " << DataFolder;
    TSkyObjects sky;
    TNoProgress progress;
    const TStarListSummary summary =
        sky.LoadStars(catalogue::TCatalogueDatabase((DataFolder / "bsc.sqlite").string()), progress);
    EXPECT_EQ(summary.Rows, 9110u);
    EXPECT_EQ(summary.Stars, 9096u);
    EXPECT_EQ(summary.WithoutPosition, 14u);
    EXPECT_EQ(summary.OutsideTable, 0u);
    EXPECT_TRUE(sky.ConstellationLinesReady());
    EXPECT_FALSE(sky.StarSlots()[92]);  // NOVA 1572
    const TStar& betelgeuse = *sky.StarSlots()[2061];
    EXPECT_EQ(betelgeuse.Name(), "Betelgeuse");
    EXPECT_EQ(betelgeuse.Con(), "Ori");
    EXPECT_EQ(betelgeuse.Bayer(), "*a");
    EXPECT_EQ(betelgeuse.Flamsteed(), 58);
    EXPECT_NEAR(betelgeuse.RA2000(), 88.7929, 1e-3);
    EXPECT_NEAR(betelgeuse.Dec2000(), 7.4071, 1e-3);
}

// Walks the faint star list: it must hold 116960 entries whose IDs strictly rise. ID 14 must be
// absent, because that entry is already a catalogue star.
TEST(BuiltChartData, FaintStarsAreTheListsStarsBeyondTheCatalogue) {
    if (!built("faint.dat")) GTEST_SKIP() << "no built faint.dat in " << DataFolder;
    TSkyObjects sky;
    const TChartElements elements;
    TNoProgress progress;
    sky.LoadFaintStars(DataFolder, elements, progress);
    ASSERT_TRUE(sky.FaintStarsLoaded());
    std::size_t count = 0;
    int lastID = 0;
    bool rising = true;
    for (std::size_t i = 0; i < sky.FaintStars().Size(); ++i) {
        const TFaintStar& star = sky.FaintStars().At(i);
        ++count;
        rising = rising && star.ID() > lastID;
        lastID = star.ID();
        if (star.ID() == 14) ADD_FAILURE() << "Sirius (line 14 of the list) is a catalogue star";
    }
    EXPECT_EQ(count, 116960u);
    EXPECT_TRUE(rising);
}

// Loads deep-sky objects before each test. It fails on any empty slot or repeated name and fills
// byName for lookups by label.
class BuiltDeepSky : public testing::Test {
protected:
    void SetUp() override {
        if (!built("deepsky.dat")) GTEST_SKIP() << "no built deepsky.dat in " << DataFolder;
        sky.LoadDeepSkyObjects(DataFolder, elements);
        ASSERT_TRUE(sky.DeepSkyLoaded());
        for (const auto& object : sky.DeepSkySlots()) {
            ASSERT_TRUE(object);
            // The second member of emplace's result is false when the name is already present,
            // which reports the duplicate.
            ASSERT_TRUE(byName.emplace(object->Name(), object.get()).second) << "twice: " << object->Name();
        }
    }
    // Returns nullptr for a label that is not in the table.
    const TDeepSkyObject* named(const std::string& name) const {
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    }

    TSkyObjects sky;
    const TChartElements elements;
    std::map<std::string, const TDeepSkyObject*> byName;
};

// Counts objects by kind code and compares the totals with those of the built file: 1260 across
// codes 1, 2, 3, 6 and 7, 13 for code 5 and 1227 for code 4.
TEST_F(BuiltDeepSky, FillsTheTableByKind) {
    std::map<int, int> kinds;
    for (const auto& object : sky.DeepSkySlots()) ++kinds[object->KindCode()];
    EXPECT_EQ(kinds[1] + kinds[2] + kinds[3] + kinds[6] + kinds[7], 1260);  // 21 of them from our table
    EXPECT_EQ(kinds[5], 13);  // every galaxy group, each has a size
    EXPECT_EQ(kinds[4], 1227);
}

// The objects observers look for carry the names they use and a magnitude,
// so they appear at the zoom their brightness calls for.
TEST_F(BuiltDeepSky, FamousObjectsByTheirNamesWithAMagnitude) {
    // Each case holds a label, a second designation, the start of the details text, the expected
    // magnitude and the dynamic type. A magnitude of 99 is what an object with none measured
    // keeps.
    const struct {
        const char* name;
        const char* altName;
        const char* details;  // the start of it
        double magnitude;
        const std::type_info& kind;
    } cases[] = {
        {"Hyades", "C 41", "Hyades", 0.5, typeid(TOpenCluster)},
        {"Mel 111", "", "Coma Star Cluster", 1.8, typeid(TOpenCluster)},
        {"IC 2602", "C 102", "theta Car Cluster", 1.9, typeid(TOpenCluster)},
        {"NGC 4755", "C 94", "Herschel's Jewel Box", 4.2, typeid(TOpenCluster)},
        {"IC 1396", "", "", 3.5, typeid(TOpenClusterNeb)},
        {"C 9", "", "Cave Nebula", 7.7, typeid(TNebula)},
        {"M 45", "Mel 22", "Pleiades", 1.6, typeid(TOpenCluster)},
        {"M 31", "NGC 224", "Andromeda Galaxy", 3.4, typeid(TGalaxy)},
        {"M 110", "NGC 205", "E", 8.5, typeid(TGalaxy)},
        {"M 42", "NGC 1976", "Great Orion Nebula", 4.0, typeid(TOpenClusterNeb)},
        {"LMC", "ESO 56-115", "Large Magellanic Cloud", 0.29, typeid(TGalaxy)},
        {"HCG 92", "", "Stephan's Quintet", 99, typeid(TGalaxyCluster)},
        {"NGC 2024", "", "Flame Nebula", 99, typeid(TNebula)},  // no measured magnitude: stays unknown
        {"M 24", "IC 4715", "Small Sagittarius Star Cloud", 4.6, typeid(TOpenCluster)},
        {"Cr 399", "", "Coathanger", 3.6, typeid(TOpenCluster)},
        {"Mel 20", "Cr 39", "alpha Persei Cluster", 1.2, typeid(TOpenCluster)},
        {"Coalsack", "C 99", "Coalsack Nebula", 99, typeid(TNebula)},
    };
    for (const auto& c : cases) {
        const TDeepSkyObject* object = named(c.name);
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->AltName(), c.altName) << c.name;
        // rfind starting at position 0 can only match at the start, so this is a prefix test; an
        // empty expected prefix always matches.
        EXPECT_EQ(object->Details().rfind(c.details, 0), 0u) << c.name << ": " << object->Details();
        EXPECT_DOUBLE_EQ(object->Magnitude(), c.magnitude) << c.name;
        // typeid on the dereferenced base pointer gives the most derived type, provided the class
        // is polymorphic.
        EXPECT_EQ(typeid(*object), c.kind) << c.name;
    }
}

// Every Messier and Caldwell object is there with a magnitude, labelled by
// its Messier number; C 14 is the pair NGC 869 and NGC 884, C 99 the
// Coalsack, a dark nebula drawn as its outline; C 80 and C 106 are labelled
// as observers name them (omega Cen, 47 Tuc) with their NGC numbers beside.
TEST_F(BuiltDeepSky, EveryMessierAndCaldwellObjectHasAMagnitude) {
    std::set<int> messier;
    std::multiset<int> caldwell;
    // Both designations of each object are checked, and those that are neither M nor C numbers are
    // skipped.
    for (const auto& [name, object] : byName) {
        for (const std::string& designation : {object->Name(), object->AltName()}) {
            int number = 0;
            char rest = 0;
            // The trailing %c only converts when text follows the number, so a count of 1 means
            // the designation is exactly "M " or "C " and a number. Names such as "Mel 111", "Cr
            // 399" or "Coalsack" fail at %d.
            if (std::sscanf(designation.c_str(), "M %d%c", &number, &rest) == 1) {
                EXPECT_TRUE(messier.insert(number).second) << designation << " twice";
                // An M number is accepted only as the object's label, not as its second name.
                EXPECT_EQ(object->Name(), designation) << "a Messier number is the label";
            } else if (std::sscanf(designation.c_str(), "C %d%c", &number, &rest) == 1) {
                caldwell.insert(number);
            } else {
                continue;
            }
            // Each M or C object needs a magnitude below 20, the unknown value being 99; only C
            // 99, found through its Caldwell designation, is exempt.
            if (number != 99 || designation[0] != 'C') EXPECT_LT(object->Magnitude(), 20) << designation;
        }
    }
    std::set<int> expectedMessier;
    // C 14 stands for two objects, so it is expected twice. C 80 and C 106 are left out because
    // those objects are labelled by other names, with NGC numbers beside them.
    std::multiset<int> expectedCaldwell = {14};
    for (int n = 1; n <= 110; ++n) expectedMessier.insert(n);
    for (int n = 1; n <= 109; ++n)
        if (n != 80 && n != 106) expectedCaldwell.insert(n);
    EXPECT_EQ(messier, expectedMessier);
    EXPECT_EQ(caldwell, expectedCaldwell);
    EXPECT_EQ(named("omega Cen")->AltName(), "NGC 5139");
    EXPECT_EQ(named("47 Tuc")->AltName(), "NGC 104");
}

}  // namespace
