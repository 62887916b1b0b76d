/*
 * Tests the field readers the catalogue builds use. parseRealText and parseIntegerText turn number
 * text into optional values, and FixedWidthLine reads 1-based, inclusive byte ranges of a line.
 * parseDesignation, with GreekKeyLetter, splits the name field of a catalogue record into
 * Flamsteed number, Bayer key and constellation. Bad text gives an empty result from the number
 * readers and an exception from FixedWidthLine and parseDesignation, whose message names file and
 * line or the reason.
 */
#include "mkdata/Designation.h"
#include "mkdata/FixedWidth.h"
#include "mkdata/SourceError.h"

#include "astro/Constellations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using mkdata::parseDesignation;

// An empty value marks text that must be refused.
struct RealCase {
    const char* text;
    std::optional<double> value;
};

class RealTextTest : public testing::TestWithParam<RealCase> {};

TEST_P(RealTextTest, ReadsCatalogueNumbersAndRejectsAnythingElse) {
    const auto parsed = mkdata::parseRealText(GetParam().text);
    ASSERT_EQ(parsed.has_value(), GetParam().value.has_value()) << GetParam().text;
    if (parsed) {
        EXPECT_DOUBLE_EQ(*parsed, *GetParam().value) << GetParam().text;
    }
}

// An optional sign, digits and at most one point are accepted, with a digit on at least one side
// of the point: "+.007" and "12." read. ".", "+", "1.2.3", exponents, "nan", a leading space, a
// doubled sign and a comma are all refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, RealTextTest,
    testing::Values(RealCase{"+.007", 0.007}, RealCase{"-.020", -0.020}, RealCase{"6.70", 6.70},
                    RealCase{"-018", -18.0}, RealCase{"12.", 12.0}, RealCase{"0", 0.0},
                    RealCase{"", std::nullopt}, RealCase{"+", std::nullopt}, RealCase{".", std::nullopt},
                    RealCase{"1.2.3", std::nullopt}, RealCase{"1e5", std::nullopt},
                    RealCase{"nan", std::nullopt}, RealCase{" 5", std::nullopt},
                    RealCase{"+-5", std::nullopt}, RealCase{"4,5", std::nullopt}));

// An optional sign and digits only. A point, any other character, a lone sign or a value of 23
// digits gives an empty result.
TEST(IntegerText, AcceptsSignedDigitsOnly) {
    EXPECT_EQ(mkdata::parseIntegerText("+014"), 14);
    EXPECT_EQ(mkdata::parseIntegerText("-3"), -3);
    EXPECT_EQ(mkdata::parseIntegerText("9110"), 9110);
    EXPECT_FALSE(mkdata::parseIntegerText("12X4"));
    EXPECT_FALSE(mkdata::parseIntegerText("1.0"));
    EXPECT_FALSE(mkdata::parseIntegerText("-"));
    EXPECT_FALSE(mkdata::parseIntegerText("99999999999999999999999"));
}

// In "   3 33    Psc  +.014", field(5, 7) is " 33". real(16, 21) reads " +.014" as 0.014, though
// parseRealText alone refuses a leading blank. The line ends at byte 21, so field(20, 30) gives
// just "14", and text or real over a range wholly past the end is empty.
TEST(FixedWidthLine, ReadsBytePositionsAndTreatsTheCutTailAsBlank) {
    const std::string file = "catalog";
    const mkdata::FixedWidthLine line("   3 33    Psc  +.014", file, 3);
    EXPECT_EQ(line.field(5, 7), " 33");
    EXPECT_EQ(line.text(12, 14), "Psc");
    EXPECT_EQ(line.integer(1, 4, "HR"), 3);
    EXPECT_DOUBLE_EQ(*line.real(16, 21, "Parallax"), 0.014);
    EXPECT_FALSE(line.text(30, 40));
    EXPECT_FALSE(line.real(100, 107, "Vmag"));
    EXPECT_EQ(line.field(20, 30), "14");
}

// The message gives the file, the line, the field name, its byte range and the raw text in quotes.
TEST(FixedWidthLine, ABadNumberNamesFileLineFieldAndBytes) {
    const std::string file = "bsc5/catalog";
    const mkdata::FixedWidthLine line("  12 6.7x", file, 12);
    try {
        line.real(5, 9, "Vmag");
        FAIL() << "no error";
    } catch (const mkdata::SourceError& error) {
        EXPECT_STREQ(error.what(), "bsc5/catalog:12: Vmag (bytes 5-9) is not a number: \"6.7x\"");
    }
}

// Bayer comes back as "*" plus the key letter and any superscript digit, and the constellation in
// its proper case: "CMA" becomes "CMa".
struct DesignationCase {
    const char* field;  // bytes 5-14 of a record
    std::optional<long long> flamsteed;
    std::optional<std::string> bayer;
    std::optional<std::string> constellation;
};

class DesignationTest : public testing::TestWithParam<DesignationCase> {};

TEST_P(DesignationTest, SplitsTheNameField) {
    const DesignationCase& c = GetParam();
    const mkdata::Designation designation = parseDesignation(c.field);
    EXPECT_EQ(designation.flamsteed, c.flamsteed) << c.field;
    EXPECT_EQ(designation.bayer, c.bayer) << c.field;
    EXPECT_EQ(designation.constellation, c.constellation) << c.field;
}

INSTANTIATE_TEST_SUITE_P(
    NameFields, DesignationTest,
    testing::Values(DesignationCase{" 33    Psc", 33, std::nullopt, "Psc"},
                    DesignationCase{" 58Alp Ori", 58, "*a", "Ori"},
                    DesignationCase{"   The1Tau", std::nullopt, "*q1", "Tau"},
                    DesignationCase{"   Mu 1Cha", std::nullopt, "*m1", "Cha"},
                    DesignationCase{"   Phi Cen", std::nullopt, "*j", "Cen"},
                    DesignationCase{"  8Alp2Lib", 8, "*a2", "Lib"},
                    DesignationCase{"   Gam CMA", std::nullopt, "*g", "CMa"},
                    DesignationCase{"   Eps CVn", std::nullopt, "*e", "CVn"},
                    DesignationCase{"          ", std::nullopt, std::nullopt, std::nullopt},
                    DesignationCase{"", std::nullopt, std::nullopt, std::nullopt}));

// A null reason marks a field that must parse. A Flamsteed number must be a positive whole number,
// and a superscript must be a digit following a Greek letter. A name without a constellation is
// refused, while a constellation alone is accepted.
TEST(Designation, MalformedNameFieldsAreRejectedWithTheReason) {
    const struct {
        const char* field;
        const char* reason;
    } cases[] = {
        {"   Xyz Ori", "unknown Greek letter \"Xyz\""},
        {"   Alp Xyz", "unknown constellation \"Xyz\""},
        {"   Alp Ori", nullptr},
        {" 4x    Ori", "Flamsteed number \"4x\""},
        {"  0    Ori", "Flamsteed number \"0\""},
        {"      1Ori", "superscript \"1\""},
        {"   AlpxOri", "superscript \"x\""},
        {"   Alp    ", "has no constellation"},
        {" 12       ", "has no constellation"},
        {"       Ori", nullptr},
    };
    for (const auto& c : cases) {
        if (!c.reason) {
            EXPECT_NO_THROW(parseDesignation(c.field)) << c.field;
            continue;
        }
        try {
            parseDesignation(c.field);
            ADD_FAILURE() << "accepted \"" << c.field << "\"";
        } catch (const mkdata::DesignationError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
                << c.field << ": " << error.what();
        }
    }
}

// The catalogue's abbreviations must lead to the Greek letter they stand
// for in the astronomy library's table: "Ome" is omega, "Omi" omicron,
// "Eta" eta (not beta or zeta), "Phi" phi (key j), "The" theta (key q).
TEST(Designation, EveryGreekAbbreviationKeysItsOwnLetter) {
    // Each abbreviation, with its first letter lowered, must begin the full name of the letter its
    // key stands for. For pi, mu, nu, xi and eta, the name must be exactly that.
    const char* abbreviations[] = {"Alp", "Bet", "Gam", "Del", "Eps", "Zet", "Eta", "The",
                                   "Iot", "Kap", "Lam", "Mu",  "Nu",  "Xi",  "Omi", "Pi",
                                   "Rho", "Sig", "Tau", "Ups", "Phi", "Chi", "Psi", "Ome"};
    std::string keys;
    for (const std::string abbreviation : abbreviations) {
        const char key = mkdata::GreekKeyLetter(abbreviation);
        ASSERT_NE(key, 0) << abbreviation;
        std::string lowered = abbreviation;
        // Lowers only the first letter by ASCII arithmetic, which holds because every abbreviation
        // starts with a capital A to Z.
        lowered[0] = static_cast<char>(lowered[0] - 'A' + 'a');
        const std::string_view name = astro::GreekLetterName(key);
        EXPECT_EQ(name.substr(0, lowered.size()), lowered) << abbreviation << " -> " << key << " (" << name << ")";
        if (lowered == "pi" || lowered == "mu" || lowered == "nu" || lowered == "xi" || lowered == "eta") {
            EXPECT_EQ(name, lowered);
        }
        keys += key;
    }
    std::sort(keys.begin(), keys.end());
    // After sorting, unique returns end only when no key repeats. GreekKeyLetter also refuses a
    // lower-case abbreviation and a full name.
    EXPECT_EQ(std::unique(keys.begin(), keys.end()), keys.end()) << "two abbreviations share a key";
    EXPECT_EQ(mkdata::GreekKeyLetter("alp"), 0);
    EXPECT_EQ(mkdata::GreekKeyLetter("Alpha"), 0);
}

}  // namespace
