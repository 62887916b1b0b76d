/*
 * Tests constellation name lookup and Bayer-code expansion. ConstellationIndex matches an
 * abbreviation, name or genitive regardless of letter case, but it does not trim or fold spaces,
 * and it returns 0 when nothing matches. Row 0 of each table is the empty entry, so every real row
 * lies in 1 to ConstellationCount. ExpandBayer turns "*" plus a Greek-letter code and an optional
 * digit into a name, and it returns any other text unchanged.
 */
#include "astro/Constellations.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using astro::ConstellationIndex;
using astro::ExpandBayer;

struct IndexCase {
    std::string text;
    int index;
};

class ConstellationIndexTest : public testing::TestWithParam<IndexCase> {};

TEST_P(ConstellationIndexTest, FindsTheRowOfAbbreviationNameOrGenitive) {
    EXPECT_EQ(ConstellationIndex(GetParam().text), GetParam().index) << GetParam().text;
}

// Case is ignored, so "ori" and "ORIONIS" both match. Leading or trailing spaces, a doubled space,
// a bare first word such as "Canis", and bytes outside ASCII all give 0. The similar "sge" and
// "Sgr" keep their own rows.
INSTANTIATE_TEST_SUITE_P(
    Examples, ConstellationIndexTest,
    testing::Values(IndexCase{"ori", 60}, IndexCase{"Orion", 60}, IndexCase{"ORIONIS", 60},
                    IndexCase{" Ori", 0}, IndexCase{"Ori ", 0}, IndexCase{"", 0},
                    IndexCase{"sge", 71}, IndexCase{"Sagitta", 71}, IndexCase{"Sagittae", 71},
                    IndexCase{"Sgr", 72}, IndexCase{"Camelopardalis", 11}, IndexCase{"Puppis", 68},
                    IndexCase{"And", 1}, IndexCase{"Vulpeculae", 88}, IndexCase{"cma", 14},
                    IndexCase{"canum venaticorum", 13}, IndexCase{"Canis", 0},
                    IndexCase{"Ursa  Major", 0}, IndexCase{"\xC3\x96ri", 0}));

// Row 0 is empty, so index 0 can stand for no match.
TEST(ConstellationTables, IndexZeroIsTheEmptyEntry) {
    EXPECT_EQ(astro::ConstellationAbbr[0], "");
    EXPECT_EQ(astro::ConstellationName[0], "");
    EXPECT_EQ(astro::ConstellationGenitive[0], "");
}

// Each of the three texts of a row must lead back to that row, and every abbreviation is three
// characters long.
TEST(ConstellationTables, EveryRowIsFoundAgainByEachOfItsThreeTexts) {
    for (int i = 1; i <= astro::ConstellationCount; ++i) {
        const auto row = static_cast<std::size_t>(i);
        EXPECT_EQ(ConstellationIndex(astro::ConstellationAbbr[row]), i);
        EXPECT_EQ(ConstellationIndex(astro::ConstellationName[row]), i);
        EXPECT_EQ(ConstellationIndex(astro::ConstellationGenitive[row]), i);
        EXPECT_EQ(astro::ConstellationAbbr[row].size(), 3u) << i;
    }
}

struct BayerCase {
    std::string code;
    std::string expanded;
};

class ExpandBayerTest : public testing::TestWithParam<BayerCase> {};

TEST_P(ExpandBayerTest, ExpandsOnlyWellFormedCodes) {
    EXPECT_EQ(ExpandBayer(GetParam().code), GetParam().expanded) << GetParam().code;
}

// The letter codes are not all initials: q is Theta, j Phi, c Chi, h Eta and u Upsilon. A digit is
// appended after a space. Unmapped letters, upper case, a lone or misplaced "*", and empty text
// come back as given.
INSTANTIATE_TEST_SUITE_P(
    Examples, ExpandBayerTest,
    testing::Values(BayerCase{"*a", "Alpha"}, BayerCase{"*p2", "Pi 2"}, BayerCase{"12", "12"},
                    BayerCase{"*", "*"}, BayerCase{"*A", "*A"}, BayerCase{"", ""},
                    BayerCase{"*q1", "Theta 1"}, BayerCase{"*j", "Phi"},
                    BayerCase{"*c", "Chi"}, BayerCase{"*h", "Eta"}, BayerCase{"*o", "Omicron"},
                    BayerCase{"*u", "Upsilon"}, BayerCase{"*z", "Zeta"},
                    BayerCase{"*f", "*f"}, BayerCase{"*v2", "*v2"}, BayerCase{"a*", "a*"}));

}  // namespace
