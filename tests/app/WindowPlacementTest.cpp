// Where a remembered window goes on the screens present, from their
// geometries alone: wholly on one screen, moved and shrunk no more than
// that needs.

#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A screen without panels.
TScreenArea bare(const QRect& geometry) { return {geometry, geometry}; }

struct PlaceCase {
    const char* what;
    std::vector<TScreenArea> screens;  // the primary first
    QRect outer;                       // the window's outer rectangle as remembered
    QRect expected;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.what; }

class PlaceOnScreensTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceOnScreensTest, PutsTheWholeWindowOnOneScreen) {
    const PlaceCase& c = GetParam();
    const QRect placed = PlaceOnScreens(c.outer, c.screens);
    EXPECT_EQ(placed, c.expected);
    if (c.screens.empty()) return;
    bool onOne = false;
    for (const TScreenArea& screen : c.screens) onOne = onOne || screen.Available.contains(placed);
    EXPECT_TRUE(onOne);
}

// A 2560 × 1600 screen at scale factor 2 is 1280 × 800 to the program.
const TScreenArea Scaled = bare({0, 0, 1280, 800});
// A wide screen with a 1280 × 1024 one to its right, tops level.
const std::vector<TScreenArea> SideBySide = {bare({0, 0, 1920, 1080}), bare({1920, 0, 1280, 1024})};

INSTANTIATE_TEST_SUITE_P(
    WindowPlacement, PlaceOnScreensTest,
    testing::Values(
        PlaceCase{"on the screen already", {Scaled}, {200, 150, 600, 450}, {200, 150, 600, 450}},
        PlaceCase{"past the right and bottom edges", {Scaled}, {968, 528, 522, 452}, {758, 348, 522, 452}},
        PlaceCase{"the middle of its title bar past the edge", {Scaled}, {1100, 500, 640, 540}, {640, 260, 640, 540}},
        PlaceCase{"larger than the screen", {Scaled}, {300, 100, 1600, 1200}, {0, 0, 1280, 800}},
        PlaceCase{"left of and above it", {Scaled}, {-300, -5, 600, 450}, {0, 0, 600, 450}},
        PlaceCase{"a panel at the top", {{{0, 0, 1280, 800}, {0, 30, 1280, 770}}}, {100, 10, 600, 450},
                  {100, 30, 600, 450}},
        PlaceCase{"on the second screen, past its bottom", SideBySide, {2200, 900, 800, 600},
                  {2200, 424, 800, 600}},
        PlaceCase{"across both, its title on the second", SideBySide, {1700, 100, 800, 600},
                  {1920, 100, 800, 600}},
        PlaceCase{"below the shorter screen: on no screen, so on the primary", SideBySide,
                  {2000, 1050, 800, 600}, {1120, 480, 800, 600}},
        PlaceCase{"no screen at all", {}, {5000, 5000, 300, 200}, {5000, 5000, 300, 200}}));

TEST(WindowPlacement, ScreenUnderTheTitleBar) {
    EXPECT_EQ(ScreenUnderTitle(SideBySide, {1700, 100}, 800), 1u);  // middle of the title at x 2100
    EXPECT_EQ(ScreenUnderTitle(SideBySide, {1700, 100}, 400), 0u);
    EXPECT_FALSE(ScreenUnderTitle(SideBySide, {2000, 1030}, 800).has_value());
    // Stored places at the ends of the integers count as no screen.
    EXPECT_FALSE(ScreenUnderTitle(SideBySide, {2147483647, 2147483647}, 2147483647).has_value());
}

}  // namespace
