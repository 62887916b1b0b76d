#include "catalogue/CatalogueDatabase.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/SkyObjects.h"
#include "chart/engine/Star.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <typeinfo>

// The chart's data as the build made it from the real catalogues, when it
// did: the star list from bsc.sqlite, faint.dat and deepsky.dat.

namespace {

namespace fs = std::filesystem;
using namespace chart;

const fs::path DataFolder = LUMAREL_DATA_FOLDER;

bool built(const char* name) { return fs::exists(DataFolder / name); }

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
    for (const auto& star : sky.FaintSlots()) {
        if (!star) break;
        ++count;
        rising = rising && star->ID() > lastID;
        lastID = star->ID();
        if (star->ID() == 14) ADD_FAILURE() << "Sirius (line 14 of the list) is a catalogue star";
    }
    EXPECT_EQ(count, 116960u);
    EXPECT_TRUE(rising);
    EXPECT_FALSE(sky.FaintSlots()[count]);
}

TEST(BuiltChartData, DeepSkyObjectsFillTheTable) {
    if (!built("deepsky.dat")) GTEST_SKIP() << "no built deepsky.dat in " << DataFolder;
    TSkyObjects sky;
    const TChartElements elements;
    sky.LoadDeepSkyObjects(DataFolder, elements);
    ASSERT_TRUE(sky.DeepSkyLoaded());
    std::map<int, int> kinds;
    std::map<std::string, const TDeepSkyObject*> byAltName;
    for (const auto& object : sky.DeepSkySlots()) {
        ASSERT_TRUE(object);
        ++kinds[object->KindCode()];
        if (!object->AltName().empty()) byAltName.emplace(object->AltName(), object.get());
    }
    EXPECT_EQ(kinds[1] + kinds[2] + kinds[3] + kinds[6] + kinds[7], 1239);
    EXPECT_EQ(kinds[4] + kinds[5], 1261);
    ASSERT_TRUE(byAltName.count("M 42"));
    EXPECT_EQ(byAltName["M 42"]->Name(), "NGC 1976");
    EXPECT_EQ(typeid(*byAltName["M 42"]), typeid(TOpenClusterNeb));
    ASSERT_TRUE(byAltName.count("M 31"));
    EXPECT_EQ(typeid(*byAltName["M 31"]), typeid(TGalaxy));
    ASSERT_TRUE(byAltName.count("M 45"));  // from the addendum
    EXPECT_EQ(byAltName["M 45"]->Name(), "Mel 22");
}

}  // namespace
