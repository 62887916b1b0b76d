/*
 * Checks the star-drawing rules in StarSymbols against tables of expected results: disc diameter
 * from magnitude and chart radius R, the faint-star diameter, disc shape with variable rings and
 * double ticks, which labels a star gets, where each label goes horizontally, and how a Bayer code
 * splits into a Greek glyph and an index. Each table row is one traced case, with failure messages
 * naming its inputs.
 */
#include "chart/engine/ChartElements.h"
#include "chart/engine/Star.h"
#include "chart/render/StarSymbols.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace {

using namespace chart;

// One row: a magnitude, a chart radius R and the diameter StarDiameter must return.
struct DiameterCase {
    double magnitude;
    int radius;
    int diameter;
};

class StarDiameterTable : public ::testing::TestWithParam<DiameterCase> {};

TEST_P(StarDiameterTable, FollowsTheBandsOfRadiusAndMagnitude) {
    const DiameterCase& c = GetParam();
    EXPECT_EQ(StarDiameter(c.magnitude, c.radius), c.diameter) << "m " << c.magnitude << ", R " << c.radius;
}

// Edge rows check where R changes band: 5999 drops to the 4000 band, so m 0.5 gives 12 instead of
// 14, and the last row shows that R 1 still uses the R < 800 band, where m 1 gives 6.
INSTANTIATE_TEST_SUITE_P(
    Bands, StarDiameterTable,
    ::testing::Values(
        // R ≥ 6000, the column bounds inclusive at their upper end.
        DiameterCase{-1.5, 6000, 14}, DiameterCase{0.5, 6000, 14}, DiameterCase{1.0, 6000, 14},
        DiameterCase{1.01, 6000, 12}, DiameterCase{3.5, 6000, 10}, DiameterCase{4.5, 6000, 8},
        DiameterCase{6.0, 60000, 6}, DiameterCase{6.01, 6000, 4}, DiameterCase{99, 6000, 4},
        // 4000 ≤ R < 6000.
        DiameterCase{0.5, 5999, 12}, DiameterCase{-1, 4000, 14}, DiameterCase{-0.99, 4000, 14},
        DiameterCase{3.5, 4000, 7}, DiameterCase{5.5, 4000, 5}, DiameterCase{8, 4000, 4},
        // 2000 ≤ R < 4000.
        DiameterCase{-2, 3999, 14}, DiameterCase{-0.5, 2000, 12}, DiameterCase{2.5, 2000, 6},
        DiameterCase{5.5, 2000, 3}, DiameterCase{99, 2000, 2},
        // 1200 ≤ R < 2000.
        DiameterCase{-1, 1999, 12}, DiameterCase{1.5, 1200, 6}, DiameterCase{4.5, 1200, 3},
        DiameterCase{7, 1200, 1},
        // 800 ≤ R < 1200: the faintest are not shown.
        DiameterCase{-3, 1199, 12}, DiameterCase{2.5, 800, 4}, DiameterCase{5.9, 1000, 1},
        DiameterCase{6.2, 1000, 0}, DiameterCase{99, 800, 0},
        // R < 800, with its finer faint end.
        DiameterCase{-1, 799, 8}, DiameterCase{-0.5, 700, 7}, DiameterCase{0.5, 700, 6},
        DiameterCase{1.5, 700, 5}, DiameterCase{2.5, 700, 4}, DiameterCase{3.5, 700, 3},
        DiameterCase{4.5, 700, 2}, DiameterCase{4.51, 700, 1}, DiameterCase{5.5, 700, 1},
        DiameterCase{5.6, 700, 0}, DiameterCase{1, 1, 6}));

// Only magnitude counts here: up to 7 gives 4, up to 8 gives 3 (8 itself is 3), below 9 gives 2,
// and 9 or fainter gives 1.
TEST(FaintStarDiameter, ShrinksPastMagnitudesSevenEightAndNine) {
    const std::pair<double, int> cases[] = {{5.5, 4}, {7, 4}, {7.5, 3}, {8, 3}, {8.5, 2}, {8.99, 2}, {9, 1}, {12, 1}};
    for (const auto& [magnitude, diameter] : cases) EXPECT_EQ(FaintStarDiameter(magnitude), diameter) << magnitude;
}

TEST(StarShape, VariableRingsAndDoubleTicks) {
    struct Case {
        int diameter;
        bool variable, markAsDouble;
        TStarDisc disc;
        int tick, offset;
    };
    // Variable stars are hollow at diameter 5 but ringed from 6; double ticks start at diameter 4
    // (3 gets none), with tick 2 up to 7 and tick 3 at 8, the offset staying 2.
    const Case cases[] = {
        {5, true, false, TStarDisc::Hollow, 0, 0}, {6, true, false, TStarDisc::Ringed, 0, 0},
        {6, false, false, TStarDisc::Filled, 0, 0}, {3, false, true, TStarDisc::Filled, 0, 0},
        {4, false, true, TStarDisc::Filled, 2, 2},  {7, false, true, TStarDisc::Filled, 2, 2},
        {8, true, true, TStarDisc::Ringed, 3, 2},
    };
    for (const Case& c : cases) {
        const TStarShape shape = StarShape(c.diameter, c.variable, c.markAsDouble);
        // Half the diameter with integer division, so 5 gives 2.
        EXPECT_EQ(shape.a, c.diameter / 2);
        EXPECT_EQ(shape.Disc, c.disc) << c.diameter;
        EXPECT_EQ(shape.Tick, c.tick) << c.diameter;
        EXPECT_EQ(shape.o, c.offset) << c.diameter;
    }
}

// The star has a name, Bayer code "*a" and Flamsteed 58, so every label is possible and only size,
// radius and options decide.
class StarLabelRules : public ::testing::Test {
protected:
    StarLabelRules() {
        star_.SetBayer("*a");
        star_.SetFlamsteed(58);
    }
    TStar star_{"Betelgeuse", 7.4, 88.8};
    TChartElements elements_;
};

TEST_F(StarLabelRules, DiscSizeZoomAndOptionsDecide) {
    struct Case {
        int diameter, radius;
        bool names, bayer, flamsteed;
        TStarLabels expected;
    };
    // Diameter 3 at R 1000 or 2999 gets only the Bayer letter, while diameter 4 at R 3000 also
    // gets the Flamsteed number; diameter 5 is the smallest shown with a name.
    const Case cases[] = {
        {5, 3000, true, true, true, {true, true, false}},    // a name hides the Flamsteed number
        {4, 3000, true, true, true, {false, true, true}},    // too small for a name
        {2, 3000, true, true, true, {false, false, false}},  // too small for any label
        {3, 999, true, true, true, {false, false, false}},   // too far out for designations
        {3, 1000, true, true, true, {false, true, false}},
        {3, 2999, true, true, true, {false, true, false}},
        {6, 6000, false, false, true, {false, false, true}},
        {6, 6000, true, false, false, {true, false, false}},
    };
    for (const Case& c : cases) {
        // All three options are set in every iteration, so no case depends on the one before it.
        elements_.SetOption(ceStarNames, c.names);
        elements_.SetOption(ceBayerLetters, c.bayer);
        elements_.SetOption(ceFlamsteedNumbers, c.flamsteed);
        const TStarLabels labels = StarLabels(star_, c.diameter, c.radius, elements_);
        EXPECT_EQ(labels.Name, c.expected.Name) << c.diameter << " " << c.radius;
        EXPECT_EQ(labels.Bayer, c.expected.Bayer) << c.diameter << " " << c.radius;
        EXPECT_EQ(labels.Flamsteed, c.expected.Flamsteed) << c.diameter << " " << c.radius;
    }
}

TEST_F(StarLabelRules, StarsWithoutNamesOrDesignationsHaveNoLabels) {
    const TStar plain("", 0, 0);
    // Even the largest diameter, 14, at R 8000 gives nothing when there is no name or designation.
    const TStarLabels labels = StarLabels(plain, 14, 8000, elements_);
    EXPECT_FALSE(labels.Name || labels.Bayer || labels.Flamsteed);
}

TEST(StarLabelPlaces, NameGoesLeftOfTheStarWhenTheBayerLetterTakesTheRight) {
    const TStarShape single = StarShape(8, false, false);  // a = 4, o = 0
    const TStarShape twin = StarShape(8, false, true);     // o = 2
    // Right-side labels sit at x + a + 2 + o, here 100 + 4 + 2 = 106; left-side ones end at x − a
    // − o − width, so the name moved left starts at 100 − 4 − 30 = 66 and the Flamsteed number at
    // 100 − 4 − 12 = 84, each 2 less for a double star.
    EXPECT_EQ(NameLabelX(100, single, 30, false), 106);
    EXPECT_EQ(NameLabelX(100, single, 30, true), 66);
    EXPECT_EQ(NameLabelX(100, twin, 30, false), 108);
    EXPECT_EQ(NameLabelX(100, twin, 30, true), 64);
    EXPECT_EQ(BayerLabelX(100, single), 106);
    EXPECT_EQ(BayerLabelX(100, twin), 108);
    EXPECT_EQ(FlamsteedLabelX(100, single, 12), 84);
    EXPECT_EQ(FlamsteedLabelX(100, twin, 12), 82);
}

TEST(BayerText, GreekLetterForTheKeyAndTheRestAsIndex) {
    struct Case {
        const char* code;
        const char* glyph;
        bool greek;
        const char* rest;
    };
    // A leading "*" marks a Greek key, but "*f" stays a plain "f"; without "*" the first character
    // is the glyph and the rest is the index, and "é2" shows that this first character is a whole
    // UTF-8 character, not a single byte.
    const Case cases[] = {
        {"*a", "α", true, ""},  {"*p2", "π", true, "2"}, {"*c", "χ", true, ""}, {"*j", "φ", true, ""},
        {"*q", "θ", true, ""},  {"*y", "ψ", true, ""},   {"*z", "ζ", true, ""}, {"*f", "f", false, ""},
        {"*", "", false, ""},   {"", "", false, ""},     {"A", "A", false, ""}, {"Ab1", "A", false, "b1"},
        {"é2", "é", false, "2"},
    };
    for (const Case& c : cases) {
        const TBayerText text = SplitBayer(c.code);
        EXPECT_EQ(text.Glyph, c.glyph) << c.code;
        EXPECT_EQ(text.Greek, c.greek) << c.code;
        EXPECT_EQ(text.Rest, c.rest) << c.code;
    }
}

TEST(BayerText, EveryKeyLetterButFAndVHasItsOwnGreekLetter) {
    std::set<std::string_view> letters;
    for (char key = 'a'; key <= 'z'; ++key) {
        if (key == 'f' || key == 'v') {
            EXPECT_TRUE(GreekLetter(key).empty()) << key;
            continue;
        }
        EXPECT_FALSE(GreekLetter(key).empty()) << key;
        letters.insert(GreekLetter(key));
    }
    // The 26 lower-case keys less f and v leave 24, so a set of size 24 proves that no two keys
    // share a Greek letter.
    EXPECT_EQ(letters.size(), 24u);
    EXPECT_TRUE(GreekLetter('A').empty());
}

}  // namespace
