/*
 * Tests the chart's progress helpers: when the progress window may appear, how percentages round,
 * and a scope that reports to a ProgressRecorder.
 */
#include "chart/engine/ChartProgress.h"

#include "ProgressRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace chart;

TEST(ChartProgress, TheWindowAppearsOnceTheStarsAreReadWhenForcedOrWanted) {
    const struct {
        bool force, option, starsLoaded, allowed;
    } cases[] = {{false, false, false, false}, {true, true, false, false}, {true, false, true, true},
                 {false, true, true, true},    {false, false, true, false}};
    // The table shows the window allowed only once the stars are loaded and either force or the
    // option is set.
    for (const auto& c : cases)
        EXPECT_EQ(ProgressWindowAllowed(c.force, c.option, c.starsLoaded), c.allowed)
            << c.force << c.option << c.starsLoaded;
}

TEST(ChartProgress, PercentagesRoundHalfToEven) {
    EXPECT_EQ(ProgressPercent(0, 8), 0);
    EXPECT_EQ(ProgressPercent(1, 8), 12);  // 12.5
    EXPECT_EQ(ProgressPercent(3, 8), 38);  // 37.5
    EXPECT_EQ(ProgressPercent(2, 3), 67);
    EXPECT_EQ(ProgressPercent(9095, 9096), 100);
    EXPECT_EQ(ProgressPercent(5, 0), 0);
}

TEST(ChartProgress, AScopePassesOnlyChangesAndEndsAlsoOnAnException) {
    ProgressRecorder progress;
    try {
        TProgressScope scope(progress, "Working.", true);
        // Steps of a quarter percent often round alike, so 400 steps give 100 changes; leaving
        // through the exception still records end.
        for (std::size_t i = 0; i < 400; ++i) scope.Step(i, 400);
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin Working. (forced)", "end"}));
    ASSERT_EQ(progress.percents.size(), 100u);  // 1..100, each once
    EXPECT_EQ(progress.percents.front(), 1);
    EXPECT_EQ(progress.percents.back(), 100);
}

}  // namespace
