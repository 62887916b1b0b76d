/*
 * Pins the table of chart elements: the named indices, the count of 61 slots, and each slot's
 * default colour and on/off option. TChartElements starts from DefaultChartColor with every option
 * on and keeps any colour or flag that is set. ResetChartElements returns it to the defaults, and
 * every accessor throws std::out_of_range outside 0 to 60.
 */
#include "chart/engine/ChartElements.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

using namespace chart;

// Every slot's default colour; the slots not listed are 0x00FFFFFF.
const std::map<TChartElement, TArgb> Defaults = {
    {0, 0xFF8080FF},  {1, 0xFFC0C0C0},  {3, 0xFFFF0000},  {4, 0xFF008080},  {5, 0xFFC0C0C0},
    {6, 0xFF008000},  {7, 0xFF800000},  {8, 0xFF808080},  {9, 0xFF808080},  {10, 0xFFFFFF00},
    {13, 0xFF0000FF}, {14, 0xFF808080}, {15, 0xFF808080}, {16, 0xFF808080}, {19, 0x80804030},
    {20, 0xFFFFFFFF}, {21, 0xFFBDB76B}, {31, 0xFFB8860B}, {32, 0xFFB8860B}, {33, 0xFF2F4F4F},
    {34, 0xFF8A2BE2}, {35, 0xFF8B0000}, {40, 0xFF000060}, {41, 0xFF404040}, {42, 0xFF556B2F},
    {50, 0xFF000000}, {51, 0xFF303030}, {52, 0xFF006400}, {53, 0xFF800000}, {54, 0xFF8B0000},
};

TEST(ChartElements, NamedIndices) {
    // Each named constant must keep its index, since slots are addressed by number as well as by
    // name.
    const std::map<TChartElement, int> named = {
        {ceUmbra, 19},         {ceStars, 20},         {ceStarNames, 21},        {ceBayerLetters, 22},
        {ceFlamsteedNumbers, 23}, {ceFaintStars, 24}, {ceDeepSky, 30},          {ceOpenClusters, 31},
        {ceGlobularClusters, 32}, {ceNebulae, 33},    {cePlanetaryNebulae, 34}, {ceGalaxies, 35},
        {ceGalaxyClusters, 36}, {ceConBoundaries, 40}, {ceConNames, 41},        {ceConstellations, 42},
        {ceBackground, 50},    {ceGrid, 51},          {ceChartCircle, 52},      {ceEcliptic, 53},
        {ceProgress, 55},      {ceLegend, 57}};
    for (const auto& [element, index] : named) EXPECT_EQ(element, index);
    EXPECT_EQ(ChartElementCount, 61);
}

TEST(ChartElements, StartWithEveryDefaultColourAndEveryOptionOn) {
    const TChartElements elements;
    // Checks the object and the free function against the same table.
    for (TChartElement e = 0; e < ChartElementCount; ++e) {
        const auto found = Defaults.find(e);
        const TArgb expected = found == Defaults.end() ? 0x00FFFFFFu : found->second;
        EXPECT_EQ(elements.GetColor(e), expected) << e;
        EXPECT_EQ(DefaultChartColor(e), expected) << e;
        EXPECT_TRUE(elements.GetOption(e)) << e;
    }
    EXPECT_EQ(elements.GetColor(ceBackground), 0xFF000000u);
    // Slot 2 has no entry in the table, so it gets the transparent 0x00FFFFFF like every other
    // unlisted slot.
    EXPECT_EQ(elements.GetColor(2), 0x00FFFFFFu);
}

TEST(ChartElements, ResetRestoresTheDefaultsAfterChanges) {
    TChartElements elements;
    for (TChartElement e = 0; e < ChartElementCount; ++e) {
        // Each slot gets a distinct value, so a slot the reset missed would still show its own.
        elements.SetColor(e, 0x12345678u + static_cast<TArgb>(e));
        elements.SetOption(e, false);
    }
    EXPECT_EQ(elements.GetColor(60), 0x12345678u + 60);
    EXPECT_FALSE(elements.GetOption(0));
    elements.ResetChartElements();
    for (TChartElement e = 0; e < ChartElementCount; ++e) {
        EXPECT_EQ(elements.GetColor(e), DefaultChartColor(e)) << e;
        EXPECT_TRUE(elements.GetOption(e)) << e;
    }
}

TEST(ChartElements, FlagsWithoutAMeaningAreKeptAsSet) {
    TChartElements elements;
    // Slots 0, 60 and 37 have no name among the constants, yet their flags hold whatever was set.
    for (const TChartElement e : {0, 60, 37}) {
        elements.SetOption(e, false);
        EXPECT_FALSE(elements.GetOption(e));
        elements.SetOption(e, true);
        EXPECT_TRUE(elements.GetOption(e));
    }
    // Options are independent: turning the grid off leaves the ecliptic on.
    elements.SetOption(ceGrid, false);
    EXPECT_FALSE(elements.GetOption(ceGrid));
    EXPECT_TRUE(elements.GetOption(ceEcliptic));
}

TEST(ChartElements, IndicesOutsideTheTableAreRefused) {
    TChartElements elements;
    // 61 is one past the last slot and −1 is one before the first; each accessor checks its index.
    EXPECT_THROW(elements.GetColor(61), std::out_of_range);
    EXPECT_THROW(elements.SetColor(-1, 0), std::out_of_range);
    EXPECT_THROW(elements.GetOption(-1), std::out_of_range);
    EXPECT_THROW(elements.SetOption(61, true), std::out_of_range);
}

}  // namespace
