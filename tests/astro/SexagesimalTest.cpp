/*
 * Tests the sexagesimal layer. An angle in radians is split into a record of whole degrees or
 * hours, minutes, seconds and a separate sign, and joined back into an angle reduced to (-π, π]. A
 * record is formatted at a chosen precision with rounding and carries, and text is parsed into a
 * record with range checks that throw EConvertError. Because the sign is kept apart from
 * non-negative fields, -0° 30′ stays negative. The decimal separator is global state set by
 * SetDecimalSeparator: each test that changes it sets '.' again at its end, and the other tests
 * rely on that.
 */
#include "astro/Sexagesimal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using astro::Extended;
using astro::TSexagesimal;

// Tolerance in radians for round trips; the comparisons cast it and the angles to double.
constexpr Extended Tight = 1e-15L;

// Fields in the record's order, whole, minutes, seconds and sign, with the sign +1 unless given.
TSexagesimal record(int whole, int minutes, Extended seconds, int sign = 1) {
    return TSexagesimal{whole, minutes, seconds, sign};
}

// m and s are added even when d is negative, so a negative angle is written as the negation of the
// whole, e.g. -degrees(12, 5, 7.5).
Extended degrees(Extended d, Extended m = 0, Extended s = 0) {
    return astro::DegToRad(d + m / 60 + s / 3600);
}

// ---- angle ↔ record ----------------------------------------------------------

struct SplitCase {
    Extended radians;
    bool hours;
    TSexagesimal expected;  // seconds compared to 1e-9
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

// The inputs keep clear of whole minutes: there the split, which never
// rounds, may give 59.999… seconds of the minute before.
TEST_P(SplitTest, SplitsWithoutRounding) {
    // With hours set, the angle is split as 1/15 of its degrees: 76°45′51.3″ = 76.76425° gives
    // 5.1176167 h, so 5h, then 7.057 m gives 7m, then 3.42 s.
    const SplitCase& c = GetParam();
    const TSexagesimal r = c.hours ? astro::RadToHMS(c.radians) : astro::RadToDMS(c.radians);
    EXPECT_EQ(r.Whole, c.expected.Whole);
    EXPECT_EQ(r.Minutes, c.expected.Minutes);
    // Seconds are compared to 1e-9 in double because splitting by repeated multiplication by 60
    // leaves a tiny residue.
    EXPECT_NEAR(static_cast<double>(r.Seconds), static_cast<double>(c.expected.Seconds), 1e-9);
    EXPECT_EQ(r.Sign, c.expected.Sign);
}

// The cases show that the split does not reduce the angle, so 400° stays 400. A negative angle
// puts −1 in Sign with non-negative fields, and −15°30′30″ becomes −(1h 2m 2s) because 15.508333 /
// 15 = 1.0338889 h.
INSTANTIATE_TEST_SUITE_P(
    Examples, SplitTest,
    testing::Values(SplitCase{degrees(12, 5, 7.5L), false, record(12, 5, 7.5L)},
                    SplitCase{-degrees(12, 5, 7.5L), false, record(12, 5, 7.5L, -1)},
                    SplitCase{-degrees(0, 30, 20), false, record(0, 30, 20, -1)},
                    SplitCase{0, false, record(0, 0, 0)},
                    SplitCase{degrees(400, 0, 30), false, record(400, 0, 30)},
                    SplitCase{degrees(76, 45, 51.3L), true, record(5, 7, 3.42L)},
                    SplitCase{-degrees(15, 30, 30), true, record(1, 2, 2, -1)},
                    // Just below a whole minute the seconds stay just below 60.
                    SplitCase{degrees(12, 5, 59.9999999L), false, record(12, 5, 59.9999999L)},
                    // Far too large for the record: saturates instead of overflowing.
                    SplitCase{degrees(1e30L), false, record(INT32_MAX, 0, 0)}));

TEST(RadToDMS, SecondsNeverReachSixtyJustBelowAMinute) {
    // 12°06′ shrunk by a relative 1e-18 lies just below the whole minute, so minutes stay 5 and
    // seconds fall just short of 60.
    const TSexagesimal r = astro::RadToDMS(degrees(12, 6) * (1 - 1e-18L));
    EXPECT_EQ(r.Minutes, 5);
    EXPECT_LT(r.Seconds, 60);
    EXPECT_GT(r.Seconds, 59.99L);
}

struct JoinCase {
    TSexagesimal record;
    bool hours;
    Extended radians;
};

class JoinTest : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinTest, ReducesToTheSignedHalfTurn) {
    const JoinCase& c = GetParam();
    const Extended x = c.hours ? astro::HMSToRad(c.record) : astro::DMSToRad(c.record);
    // The joined angle is reduced to (-π, π] with π itself kept. So 400° gives 40°, 180° stays π,
    // and 13h = 195° gives −165°.
    EXPECT_NEAR(static_cast<double>(x), static_cast<double>(c.radians), 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, JoinTest,
    testing::Values(JoinCase{record(0, 30, 0, -1), false, -degrees(0.5L)},
                    JoinCase{record(12, 30, 15), false, degrees(12, 30, 15)},
                    JoinCase{record(400, 0, 0), false, degrees(40)},
                    JoinCase{record(180, 0, 0), false, astro::Pi},
                    JoinCase{record(13, 0, 0), true, -degrees(165)},
                    JoinCase{record(5, 30, 0), true, degrees(82.5L)},
                    JoinCase{record(5, 30, 0, -1), true, -degrees(82.5L)}));

TEST(SexagesimalRoundTrip, RecordsGiveTheirAnglesBack) {
    // Angles from −179.9° to about 178.6° in steps of 7.123° stay inside the half turn, so the
    // reduction done by the join leaves them unchanged.
    for (Extended d = -179.9L; d < 180; d += 7.123L) {
        EXPECT_NEAR(static_cast<double>(astro::DMSToRad(astro::RadToDMS(degrees(d)))),
                    static_cast<double>(degrees(d)), static_cast<double>(Tight));
        EXPECT_NEAR(static_cast<double>(astro::HMSToRad(astro::RadToHMS(degrees(d)))),
                    static_cast<double>(degrees(d)), static_cast<double>(Tight));
    }
}

// ---- formatting ----------------------------------------------------------------

struct FormatCase {
    TSexagesimal record;
    // From the cases: 0 prints no seconds for DMS and decimal minutes for HMS, 1 prints whole
    // seconds, and p ≥ 2 prints p − 1 decimals, at most two.
    std::uint8_t precision;
    std::string text;
};

class FormatDMSTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatDMSTest, PrintsDegreesMinutesAndRoundedSeconds) {
    EXPECT_EQ(astro::FormatDMS(GetParam().record, GetParam().precision), GetParam().text);
}

// Precision 0 ends with a trailing space after the minutes. Whole degrees carry past 359 to 0, so
// 359°59′45″ prints 0° 00′. A zero degree field still shows its minus sign. Seconds ties round to
// the even digit, so 2.5 gives 02 and 3.25 gives 03.2.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatDMSTest,
    testing::Values(
        FormatCase{record(12, 5, 7.46L, -1), 0, "-12\u00B0 05' "},
        FormatCase{record(12, 5, 7.46L), 1, "12\u00B0 05' 07''"},
        FormatCase{record(12, 5, 7.46L), 2, "12\u00B0 05' 07.5''"},
        FormatCase{record(12, 5, 7.46L), 3, "12\u00B0 05' 07.46''"},
        FormatCase{record(12, 5, 7.46L), 9, "12\u00B0 05' 07.46''"},
        // Precision 0 carries strictly above 30 seconds.
        FormatCase{record(12, 5, 31), 0, "12\u00B0 06' "},
        FormatCase{record(12, 5, 30), 0, "12\u00B0 05' "},
        FormatCase{record(12, 59, 45), 0, "13\u00B0 00' "},
        FormatCase{record(359, 59, 45), 0, "0\u00B0 00' "},
        FormatCase{record(0, 30, 0, -1), 0, "-0\u00B0 30' "},
        // Seconds rounding to 60 carry into minutes and degrees.
        FormatCase{record(12, 59, 59.996L), 3, "13\u00B0 00' 00.00''"},
        FormatCase{record(359, 59, 59.6L), 1, "0\u00B0 00' 00''"},
        FormatCase{record(12, 5, 59.94L), 2, "12\u00B0 05' 59.9''"},
        // Ties go to the even neighbour.
        FormatCase{record(12, 5, 2.5L), 1, "12\u00B0 05' 02''"},
        FormatCase{record(12, 5, 3.5L), 1, "12\u00B0 05' 04''"},
        FormatCase{record(12, 5, 3.25L), 2, "12\u00B0 05' 03.2''"},
        // Rounding up to ten keeps two digits.
        FormatCase{record(12, 5, 9.96L), 2, "12\u00B0 05' 10.0''"},
        FormatCase{record(90, 0, 0), 3, "90\u00B0 00' 00.00''"}));

class FormatHMSTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatHMSTest, PrintsHoursMinutesAndRoundedSeconds) {
    EXPECT_EQ(astro::FormatHMS(GetParam().record, GetParam().precision), GetParam().text);
}

// For HMS at precision 0, minutes get one decimal rounded half up: 7m 3s = 7.05m prints 07.1.
// 23h59m58s = 59.97m prints 60.0, which carries to 24h and wraps to 0h. Seconds ties still go to
// even: 3.75 prints 03.8 and 3.25 prints 03.2.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatHMSTest,
    testing::Values(
        FormatCase{record(5, 7, 30), 0, "5h 07.5m"},
        FormatCase{record(5, 7, 3.42L), 1, "5h 07m 03s"},
        FormatCase{record(5, 7, 3.42L), 2, "5h 07m 03.4s"},
        FormatCase{record(5, 7, 3.42L), 3, "5h 07m 03.42s"},
        FormatCase{record(5, 7, 3.42L, -1), 2, "-5h 07m 03.4s"},
        FormatCase{record(23, 59, 58), 0, "0h 00.0m"},
        FormatCase{record(5, 59, 59.6L), 1, "6h 00m 00s"},
        FormatCase{record(23, 59, 59.996L), 3, "0h 00m 00.00s"},
        FormatCase{record(5, 7, 3.25L), 2, "5h 07m 03.2s"},
        FormatCase{record(5, 7, 3.75L), 2, "5h 07m 03.8s"},
        FormatCase{record(12, 0, 0), 1, "12h 00m 00s"},
        // Precision 0: minutes with one decimal, the decimal rounded half up.
        FormatCase{record(5, 7, 3), 0, "5h 07.1m"},
        FormatCase{record(5, 59, 56), 0, "5h 59.9m"},
        // Minutes that print as 60.0 or 10.0 carry or keep two digits.
        FormatCase{record(5, 59, 57), 0, "6h 00.0m"},
        FormatCase{record(5, 9, 58), 0, "5h 10.0m"}));

TEST(FormatSexagesimal, DecimalSeparatorAppliesToSecondsAndMinutes) {
    // The separator is global, so it is set back to '.' at the end. Later tests would misread '.'
    // texts if it were left as a comma.
    astro::SetDecimalSeparator(',');
    EXPECT_EQ(astro::FormatHMS(record(5, 7, 3.42L), 2), "5h 07m 03,4s");
    EXPECT_EQ(astro::FormatHMS(record(5, 7, 30), 0), "5h 07,5m");
    EXPECT_EQ(astro::FormatDMS(record(12, 5, 7.46L), 3), "12\u00B0 05' 07,46''");
    astro::SetDecimalSeparator('.');
}

// ---- parsing -------------------------------------------------------------------

struct ParseCase {
    std::string text;
    TSexagesimal expected;
};

class ParseDMSTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDMSTest, ReadsDegreesMinutesSeconds) {
    const TSexagesimal r = astro::ParseDMS(GetParam().text);
    const TSexagesimal& e = GetParam().expected;
    EXPECT_EQ(r.Whole, e.Whole) << GetParam().text;
    EXPECT_EQ(r.Minutes, e.Minutes) << GetParam().text;
    EXPECT_NEAR(static_cast<double>(r.Seconds), static_cast<double>(e.Seconds), 1e-9);
    EXPECT_EQ(r.Sign, e.Sign) << GetParam().text;
}

// Parts may be split by spaces, tabs or the ° ′ ″ marks, and surrounding whitespace is ignored. A
// lone decimal number is read as degrees and split, so -12.5 gives −12°30′. Per these cases, a
// lone 400 is accepted while 361 followed by minutes is refused.
INSTANTIATE_TEST_SUITE_P(
    Examples, ParseDMSTest,
    testing::Values(ParseCase{"-0 30", record(0, 30, 0, -1)},
                    ParseCase{"12\u00B0 30' 15''", record(12, 30, 15)},
                    ParseCase{"12 30 15", record(12, 30, 15)},
                    ParseCase{" \t12\u00B030'15''\r\n", record(12, 30, 15)},
                    ParseCase{"12    30", record(12, 30, 0)},
                    ParseCase{"+12 30", record(12, 30, 0)},
                    ParseCase{"-12\u00B0 05' 07''", record(12, 5, 7, -1)},
                    ParseCase{"360 0 0", record(360, 0, 0)},
                    ParseCase{"400", record(400, 0, 0)},
                    ParseCase{"-12.5", record(12, 30, 0, -1)},
                    ParseCase{"12.5\u00B0", record(12, 30, 0)},
                    ParseCase{"0 0 59", record(0, 0, 59)}));

TEST(ParseDMS, MinusZeroDegreesKeepsItsSign) {
    // The sign belongs to the whole record, so "-0 30" joins to −0.5° although its degree field is
    // zero.
    EXPECT_NEAR(static_cast<double>(astro::DMSToRad(astro::ParseDMS("-0 30"))),
                static_cast<double>(-degrees(0.5L)), 1e-18);
}

struct FailCase {
    std::string text;
    // When the message is empty, only the exception type is checked.
    std::string message;  // empty: a conversion of a part failed
};

class ParseDMSFailTest : public testing::TestWithParam<FailCase> {};

TEST_P(ParseDMSFailTest, FailsWithAConversionError) {
    // A text that parses reaches FAIL. An exception of any type other than EConvertError leaves
    // the test uncaught, which also fails it.
    try {
        astro::ParseDMS(GetParam().text);
        FAIL() << "accepted \"" << GetParam().text << "\"";
    } catch (const astro::EConvertError& error) {
        if (!GetParam().message.empty()) {
            EXPECT_EQ(error.what(), GetParam().message);
        }
    }
}

// For DMS, seconds must be whole and a decimal is allowed only in a lone number. A degree field
// too large for an int is refused. The degree limit holds for either sign, and −361 reports 361.
// The fields are checked in order, degrees, then minutes, then seconds, so the first bad one is
// reported.
INSTANTIATE_TEST_SUITE_P(
    Examples, ParseDMSFailTest,
    testing::Values(
        FailCase{"12 30 15.5", ""}, FailCase{"", ""}, FailCase{"   ", ""},
        FailCase{"\u00B0 ''", ""}, FailCase{"abc", ""}, FailCase{"12 x", ""},
        FailCase{"99999999999 0", ""}, FailCase{"12.5 30", ""},
        FailCase{"361 0", "degrees out of range in position-string (361)"},
        FailCase{"-361 0", "degrees out of range in position-string (361)"},
        FailCase{"1 2 3 4", "invalid number of arguments in position-string (4)"},
        FailCase{"1\u00B0 2' 3'' 4 5", "invalid number of arguments in position-string (5)"},
        FailCase{"12 60", "minutes out of range in position-string (60)"},
        FailCase{"12 -1", "minutes out of range in position-string (-1)"},
        FailCase{"12 30 60", "seconds out of range in position-string (60)"},
        FailCase{"12 30 -5", "seconds out of range in position-string (-5)"},
        // Degrees are checked before minutes, minutes before seconds.
        FailCase{"400 75 99", "degrees out of range in position-string (400)"},
        FailCase{"12 75 99", "minutes out of range in position-string (75)"}));

class ParseHMSTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseHMSTest, ReadsHoursMinutesSeconds) {
    const TSexagesimal r = astro::ParseHMS(GetParam().text);
    const TSexagesimal& e = GetParam().expected;
    EXPECT_EQ(r.Whole, e.Whole) << GetParam().text;
    EXPECT_EQ(r.Minutes, e.Minutes) << GetParam().text;
    EXPECT_NEAR(static_cast<double>(r.Seconds), static_cast<double>(e.Seconds), 1e-9);
    EXPECT_EQ(r.Sign, e.Sign) << GetParam().text;
}

// For HMS, seconds are rounded to whole with ties to even, so 15.5 gives 16 and 14.5 gives 14.
// Minutes are rounded the same way, so 29.5 gives 30.
INSTANTIATE_TEST_SUITE_P(
    Examples, ParseHMSTest,
    testing::Values(ParseCase{"5h 30m 15.5s", record(5, 30, 16)},
                    ParseCase{"5 30 14.5", record(5, 30, 14)},
                    ParseCase{"5h30m15s", record(5, 30, 15)},
                    ParseCase{"5 29.5 0", record(5, 30, 0)},
                    ParseCase{"23 59 59.4", record(23, 59, 59)},
                    ParseCase{"-0 30 0", record(0, 30, 0, -1)},
                    ParseCase{"-5 30 0", record(5, 30, 0, -1)},
                    ParseCase{" 0h 0m 0s ", record(0, 0, 0)}));

struct AngleCase {
    std::string text;
    Extended radians;
};

class ParseHMSAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(ParseHMSAngleTest, DecimalFormsGiveTheAngle) {
    const Extended x = astro::HMSToRad(astro::ParseHMS(GetParam().text));
    EXPECT_NEAR(static_cast<double>(x), static_cast<double>(GetParam().radians), 1e-15)
        << GetParam().text;
}

// A lone number is decimal hours, and one or two parts escape the three-part ranges. "5 90" gives
// 6.5h = 97.5°, and "30" gives 450°, which the join reduces to 90°.
INSTANTIATE_TEST_SUITE_P(Examples, ParseHMSAngleTest,
                         testing::Values(AngleCase{"5.5", degrees(82.5L)},
                                         AngleCase{"5 30", degrees(82.5L)},
                                         AngleCase{"5h 30m", degrees(82.5L)},
                                         AngleCase{"5 90", degrees(97.5L)},
                                         AngleCase{"-5 30", -degrees(82.5L)},
                                         AngleCase{"-0 30", -degrees(7.5L)},
                                         AngleCase{"-5.5", -degrees(82.5L)},
                                         AngleCase{"30", degrees(90)}));

class ParseHMSFailTest : public testing::TestWithParam<FailCase> {};

TEST_P(ParseHMSFailTest, FailsWithAConversionError) {
    try {
        astro::ParseHMS(GetParam().text);
        FAIL() << "accepted \"" << GetParam().text << "\"";
    } catch (const astro::EConvertError& error) {
        if (!GetParam().message.empty()) {
            EXPECT_EQ(error.what(), GetParam().message);
        }
    }
}

// Range checks apply after rounding, so 59.6 minutes and 59.5 seconds both report 60. 1e20 is
// printed in full. Numbers labelled h, m and s count toward the number of parts like bare ones.
INSTANTIATE_TEST_SUITE_P(
    Examples, ParseHMSFailTest,
    testing::Values(FailCase{"", ""}, FailCase{"hms", ""}, FailCase{"5.5 30 0", ""},
                    FailCase{"x 30", ""}, FailCase{"5 30 x", ""},
                    FailCase{"24 0 0", "hours out of range in position-string (24)"},
                    FailCase{"-24 0 0", "hours out of range in position-string (24)"},
                    FailCase{"5 60 0", "minutes out of range in position-string (60)"},
                    FailCase{"5 59.6 0", "minutes out of range in position-string (60)"},
                    FailCase{"5 -1 0", "minutes out of range in position-string (-1)"},
                    FailCase{"5 1e20 0",
                             "minutes out of range in position-string (100000000000000000000)"},
                    FailCase{"5 30 59.5", "seconds out of range in position-string (60)"},
                    FailCase{"5 30 -1", "seconds out of range in position-string (-1)"},
                    FailCase{"1 2 3 4", "invalid number of arguments in position-string (4)"},
                    FailCase{"5h 30m 15s 2", "invalid number of arguments in position-string (4)"}));

TEST(ParsePositions, FollowTheDecimalSeparator) {
    astro::SetDecimalSeparator(',');
    EXPECT_EQ(astro::ParseDMS("12,5"), record(12, 30, 0));
    // Minutes round with ties to even, so both 29.5 and 30.5 give 30.
    EXPECT_EQ(astro::ParseHMS("5 30,5 0"), record(5, 30, 0));  // 30.5 rounds to even
    // Under ',' a point is no longer a decimal separator, so "12.5" is refused.
    EXPECT_THROW(astro::ParseDMS("12.5"), astro::EConvertError);
    astro::SetDecimalSeparator('.');
}

TEST(FormatAndParse, PrecisionOneTextsReadBackToTheSameRecord) {
    // Declinations from −89.7° to about 89.4° in steps of 3.37°. Each is formatted at
    // PrecisionSeconds, and the text must parse back under DMS's whole-second rule and lie within
    // half an arcsecond of the start.
    for (Extended d = -89.7L; d < 90; d += 3.37L) {
        const TSexagesimal r = astro::RadToDMS(degrees(d));
        const std::string text = astro::FormatDMS(r, astro::PrecisionSeconds);
        const TSexagesimal back = astro::ParseDMS(text);
        EXPECT_NEAR(static_cast<double>(astro::DMSToRad(back)),
                    static_cast<double>(degrees(d)), static_cast<double>(degrees(0, 0, 0.5L)))
            << text;
    }
}

}  // namespace
