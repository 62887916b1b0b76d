/*
 * Tests the constellation figure table, a flat list of star slot numbers in which -1 ends each of
 * 89 groups, the centre table indexed from 1, and ConstellationFiguresComplete, which checks that
 * a star table holds every star the figures use.
 */
#include "chart/engine/ConstellationFigures.h"
#include "chart/engine/Star.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace chart;

// Every entry must be -1 or a slot number from 0 to 9110.
TEST(ConstellationFigures, EightyNineGroupsOfCatalogueStars) {
    EXPECT_EQ(ConstellationFigures.size(), 1073u);
    EXPECT_EQ(ConstellationFigures.front(), 0);
    EXPECT_EQ(ConstellationFigures.back(), -1);
    int groups = 0;
    for (const std::int16_t entry : ConstellationFigures) {
        if (entry == -1) ++groups;
        EXPECT_GE(entry, -1);
        EXPECT_LE(entry, 9110);
    }
    EXPECT_EQ(groups, 89);
    // Spot checks: the start of Andromeda's, the whole of Vulpecula's group.
    EXPECT_EQ(ConstellationFigures[1], 603);
    EXPECT_EQ(ConstellationFigures[18], 8976);
    const std::vector<std::int16_t> last(ConstellationFigures.end() - 4, ConstellationFigures.end());
    EXPECT_EQ(last, (std::vector<std::int16_t>{7592, 7405, 7306, -1}));
}

TEST(ConstellationFigures, CentresAreOneBasedByConstellationIndex) {
    const struct {
        int row;
        float ra, dec, fov;
    } rows[] = {{1, 7.5f, 40, 55}, {45, 337.5f, 46, 31}, {58, 327.72f, -84, 33}, {88, 300.5f, 24.95f, 30},
                {89, 275, -1.75f, 55}};
    for (const auto& r : rows) {
        EXPECT_EQ(ConstellationCenters[r.row].RA, r.ra) << r.row;
        EXPECT_EQ(ConstellationCenters[r.row].Dec, r.dec) << r.row;
        EXPECT_EQ(ConstellationCenters[r.row].FOV, r.fov) << r.row;
    }
}

TEST(ConstellationFigures, CompleteOnlyWithEveryFigureStar) {
    TStarSlots slots(StarSlotCount);
    for (const std::int16_t entry : ConstellationFigures)
        if (entry > 0) slots[static_cast<std::size_t>(entry)] = std::make_unique<TStar>("", 0, 0);
    EXPECT_TRUE(ConstellationFiguresComplete(slots));
    slots[7306].reset();  // the very last figure star
    EXPECT_FALSE(ConstellationFiguresComplete(slots));
    // A table of 100 slots is shorter than the slot numbers it would need and gives false.
    EXPECT_FALSE(ConstellationFiguresComplete(TStarSlots(100)));  // a table too small for them
}

}  // namespace
