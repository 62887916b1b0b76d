/*
 * Tests the number-text helpers: fixed and general formatting of long doubles, strict parsing of
 * floats and 32-bit integers, and the process-wide decimal separator. Formatting and parsing both
 * read that one separator, so any test that changes it derives from DecimalSeparatorGuard. The
 * parameterised suites pair an input with its expected text or value. A nullopt value marks an
 * input that must throw EConvertError.
 */
#include "astro/NumberText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale>
#include <optional>
#include <string>

namespace {

using astro::Extended;

// Every test leaves the process-wide separator as it found it.
class DecimalSeparatorGuard : public testing::Test {
protected:
    // TearDown runs after the test body even when an expectation has failed, so a comma set by one
    // test cannot leak into the texts another test expects.
    void TearDown() override { astro::SetDecimalSeparator('.'); }
};

struct FixedCase {
    Extended value;
    int decimals;
    std::string text;
};

class FormatFixedTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, RoundsTheLastDecimalHalfAwayFromZero) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(astro::FormatFixed(c.value, c.decimals), c.text) << static_cast<double>(c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FormatFixedTest,
    testing::Values(
        // Exact binary halves, which printf would round to even.
        FixedCase{7.25L, 1, "7.3"}, FixedCase{2.5L, 0, "3"}, FixedCase{0.125L, 2, "0.13"},
        FixedCase{-2.5L, 0, "-3"}, FixedCase{-7.25L, 1, "-7.3"},
        // Decimal halves that are not exact in binary still round up.
        FixedCase{7.05L, 1, "7.1"}, FixedCase{0.15L, 1, "0.2"}, FixedCase{7 + 3 / 60.0L, 1, "7.1"},
        FixedCase{59.95L, 1, "60.0"},
        // Carries through every digit.
        FixedCase{9.96L, 1, "10.0"}, FixedCase{99.995L, 2, "100.00"}, FixedCase{0.5L, 0, "1"},
        // Small, zero and large values.
        FixedCase{0.004L, 2, "0.00"}, FixedCase{0.005L, 2, "0.01"}, FixedCase{-0.004L, 2, "0.00"},
        FixedCase{0, 2, "0.00"}, FixedCase{0.0000001L, 1, "0.0"}, FixedCase{123.456L, 2, "123.46"},
        FixedCase{7.0L, 0, "7"}, FixedCase{1e20L, 0, "100000000000000000000"},
        FixedCase{2451545.000011574L, 6, "2451545.000012"}, FixedCase{3.2L, 1, "3.2"},
        FixedCase{12.5L, -1, "13"}));

// 2816787.5 + 1/86400 is 2816787.5000115740…; fifteen significant digits leave seven before the
// point and eight after it, giving ".50001157". 1e20 needs more than fifteen digits, so it
// switches to exponent form.
TEST(FormatGeneral, GivesUpToFifteenSignificantDigits) {
    EXPECT_EQ(astro::FormatGeneral(625673.5L), "625673.5");
    EXPECT_EQ(astro::FormatGeneral(2816787.5L + 1 / 86400.0L), "2816787.50001157");
    EXPECT_EQ(astro::FormatGeneral(60), "60");
    EXPECT_EQ(astro::FormatGeneral(-1), "-1");
    EXPECT_EQ(astro::FormatGeneral(0.1L), "0.1");
    EXPECT_EQ(astro::FormatGeneral(1e20L), "1e+20");
}

struct FloatCase {
    std::string text;
    std::optional<Extended> value;  // nullopt: a conversion error
};

class StrToFloatTest : public testing::TestWithParam<FloatCase> {};

// Accepted texts are compared with EXPECT_EQ, so each must convert to exactly the long double
// written beside it.
TEST_P(StrToFloatTest, TakesWholeDecimalTextsOnly) {
    const FloatCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(astro::StrToFloat(c.text), *c.value) << c.text;
    } else {
        EXPECT_THROW(astro::StrToFloat(c.text), astro::EConvertError) << c.text;
    }
}

// Rejected texts include surrounding spaces, trailing junk, nan and inf, hex, a comma while the
// separator is the point, and "1e99999", which lies out of range.
INSTANTIATE_TEST_SUITE_P(
    Examples, StrToFloatTest,
    testing::Values(FloatCase{"12", 12}, FloatCase{"-12.5", -12.5L}, FloatCase{"+3", 3},
                    FloatCase{".5", 0.5L}, FloatCase{"5.", 5}, FloatCase{"1e3", 1000},
                    FloatCase{"2.5E-1", 0.25L}, FloatCase{"-0", 0}, FloatCase{"", std::nullopt},
                    FloatCase{"-", std::nullopt}, FloatCase{".", std::nullopt},
                    FloatCase{"1e", std::nullopt}, FloatCase{"1.2.3", std::nullopt},
                    FloatCase{"12a", std::nullopt}, FloatCase{" 12", std::nullopt},
                    FloatCase{"12 ", std::nullopt}, FloatCase{"nan", std::nullopt},
                    FloatCase{"inf", std::nullopt}, FloatCase{"0x10", std::nullopt},
                    FloatCase{"1,5", std::nullopt}, FloatCase{"1e99999", std::nullopt},
                    FloatCase{"+-1", std::nullopt}));

// The message quotes the whole input text, not just the first bad character.
TEST(StrToFloat, ErrorNamesTheText) {
    try {
        astro::StrToFloat("12x");
        FAIL() << "no error";
    } catch (const astro::EConvertError& error) {
        EXPECT_STREQ(error.what(), "'12x' is not a valid floating point value");
    }
}

struct IntCase {
    std::string text;
    std::optional<std::int32_t> value;
};

class StrToIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(StrToIntTest, TakesSignedThirtyTwoBitIntegers) {
    const IntCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(astro::StrToInt(c.text), *c.value) << c.text;
    } else {
        EXPECT_THROW(astro::StrToInt(c.text), astro::EConvertError) << c.text;
    }
}

// Both ends of the 32-bit range are accepted, and one past INT32_MAX is refused. Leading zeros are
// allowed, as in "007".
INSTANTIATE_TEST_SUITE_P(
    Examples, StrToIntTest,
    testing::Values(IntCase{"0", 0}, IntCase{"-0", 0}, IntCase{"+12", 12}, IntCase{"007", 7},
                    IntCase{"-2147483648", INT32_MIN}, IntCase{"2147483647", INT32_MAX},
                    IntCase{"2147483648", std::nullopt}, IntCase{"", std::nullopt},
                    IntCase{"+", std::nullopt}, IntCase{"-", std::nullopt},
                    IntCase{"+-1", std::nullopt}, IntCase{"1.0", std::nullopt},
                    IntCase{" 1", std::nullopt}, IntCase{"1x", std::nullopt}));

// Once ',' is set, formatting without a third argument writes the comma, and StrToFloat then
// refuses the point. Passing '.' to FormatFixed overrides the separator for that one call.
TEST_F(DecimalSeparatorGuard, FormattingAndParsingFollowTheSeparator) {
    astro::SetDecimalSeparator(',');
    EXPECT_EQ(astro::DecimalSeparator(), ',');
    EXPECT_EQ(astro::FormatFixed(7.25L, 1), "7,3");
    EXPECT_EQ(astro::FormatFixed(7, 0), "7");
    EXPECT_EQ(astro::FormatGeneral(625673.5L), "625673,5");
    EXPECT_EQ(astro::StrToFloat("7,25"), 7.25L);
    EXPECT_EQ(astro::FormatFixed(7.25L, 1, '.'), "7.3");
    EXPECT_THROW(astro::StrToFloat("7.25"), astro::EConvertError);
}

// A space, a digit, a sign, NUL and a lone high byte are each refused, and the separator reads
// back as the point after every one.
TEST_F(DecimalSeparatorGuard, UnusableSeparatorsFallBackToThePoint) {
    for (const char mark : {' ', '5', '-', '+', '\0', '\xC2'}) {
        astro::SetDecimalSeparator(mark);
        EXPECT_EQ(astro::DecimalSeparator(), '.') << static_cast<int>(mark);
    }
}

// A locale whose numbers use a chosen decimal mark.
class Punctuation : public std::numpunct<char> {
public:
    // std::locale takes ownership of the facet created with new in the test below, so it needs no
    // delete.
    explicit Punctuation(char mark) : mark_(mark) {}

protected:
    char do_decimal_point() const override { return mark_; }

private:
    char mark_;
};

// A locale whose mark is a space yields '.', the same fallback SetDecimalSeparator applies.
TEST(DecimalSeparatorOf, ReadsTheLocalesNumericPunctuation) {
    EXPECT_EQ(astro::DecimalSeparatorOf(std::locale::classic()), '.');
    EXPECT_EQ(astro::DecimalSeparatorOf(std::locale(std::locale::classic(), new Punctuation(','))),
              ',');
    EXPECT_EQ(astro::DecimalSeparatorOf(std::locale(std::locale::classic(), new Punctuation(' '))),
              '.');
}

// ',' is set first so that reading '.' afterwards shows InitializeDecimalSeparator really replaced
// the separator. LC_ALL is saved beforehand and restored or unset afterwards, so later tests see
// the environment they started with.
TEST_F(DecimalSeparatorGuard, AnEnvironmentLocaleThatDoesNotExistGivesThePoint) {
    const char* saved = std::getenv("LC_ALL");
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved)
                                                      : std::nullopt;
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    astro::SetDecimalSeparator(',');
    astro::InitializeDecimalSeparator();
    EXPECT_EQ(astro::DecimalSeparator(), '.');
    if (previous)
        setenv("LC_ALL", previous->c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
