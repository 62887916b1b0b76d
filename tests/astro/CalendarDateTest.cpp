/*
 * Tests conversion between calendar records and Julian dates. It checks published examples in both
 * directions, every day of the supported range against an independent calendar model, and random
 * whole seconds with zone offsets that must round-trip. It also covers splitting day fractions,
 * range checks that clamp the record and throw, moving by seconds, and decimal years. A record's
 * clock time is UT plus its zone offset in seconds. Years before 1 use historical numbering with
 * no year 0.
 */
#include "astro/CalendarDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

using astro::CalendarToJD;
using astro::Extended;
using astro::JDToCalendar;
using astro::TCalendarDate;

// Takes the year first but fills the record in its field order: day, month, year, then clock time
// and zone.
TCalendarDate date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                   int zone = 0) {
    return TCalendarDate{day, month, year, hour, minute, second, zone};
}

std::string show(const TCalendarDate& d) {
    return std::to_string(d.Year) + "-" + std::to_string(d.Month) + "-" + std::to_string(d.Day) +
           " " + std::to_string(d.Hour) + ":" + std::to_string(d.Minute) + ":" +
           std::to_string(d.Second) + " zone " + std::to_string(d.ZoneOffset);
}

// One second as a fraction of a day, used to build times and day fractions below.
constexpr Extended SecondInDays = 1.0L / 86400;

// ---- published examples, both directions ---------------------------------------

struct JDCase {
    TCalendarDate date;
    Extended jd;
};

class CalendarJDTest : public testing::TestWithParam<JDCase> {};

// The tolerance of 1e-9 days is about 86 microseconds.
TEST_P(CalendarJDTest, CalendarToJDGivesThePublishedJulianDate) {
    EXPECT_NEAR(static_cast<double>(CalendarToJD(GetParam().date)),
                static_cast<double>(GetParam().jd), 1e-9)
        << show(GetParam().date);
}

TEST_P(CalendarJDTest, JDToCalendarGivesTheDateBack) {
    const TCalendarDate& d = GetParam().date;
    // The reverse direction must give the record back field for field, in the case's own zone.
    EXPECT_EQ(JDToCalendar(GetParam().jd, d.ZoneOffset), d) << show(d);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CalendarJDTest,
    testing::Values(
        JDCase{date(2000, 1, 1, 12), 2451545.0L}, JDCase{date(1999, 1, 1), 2451179.5L},
        JDCase{date(1987, 1, 27), 2446822.5L}, JDCase{date(1987, 6, 19, 12), 2446966.0L},
        JDCase{date(1988, 1, 27), 2447187.5L}, JDCase{date(1988, 6, 19, 12), 2447332.0L},
        JDCase{date(1900, 1, 1), 2415020.5L}, JDCase{date(1600, 1, 1), 2305447.5L},
        JDCase{date(1600, 12, 31), 2305812.5L}, JDCase{date(837, 4, 10, 7, 12), 2026871.8L},
        JDCase{date(1957, 10, 4, 19, 26, 24), 2436116.31L},
        JDCase{date(333, 1, 27, 12), 1842713.0L},
        // Historical years: −124 is 124 BC, astronomical year −123.
        JDCase{date(-124, 12, 31), 1676496.5L}, JDCase{date(-123, 1, 1), 1676497.5L},
        JDCase{date(-1001, 7, 12, 12), 1356001.0L}, JDCase{date(-1001, 2, 29), 1355866.5L},
        JDCase{date(-1002, 8, 17, 21, 36), 1355671.4L},
        JDCase{date(-585, 5, 28, 15, 7, 12), 1507900.13L},
        JDCase{date(-4713, 1, 1, 12), 0.0L},
        // The Julian–Gregorian switch and the years around the missing year 0.
        JDCase{date(1582, 10, 4), 2299159.5L}, JDCase{date(1582, 10, 15), 2299160.5L},
        JDCase{date(-1, 12, 31), 1721422.5L}, JDCase{date(1, 1, 1), 1721423.5L},
        // The supported range's limits.
        JDCase{date(-3000, 1, 1), astro::FirstSupportedJD},
        JDCase{date(3000, 1, 1), astro::LastSupportedJD},
        // The clock time of a record is UT + its zone offset.
        JDCase{date(2000, 1, 1, 13, 0, 0, 3600), 2451545.0L},
        JDCase{date(2000, 1, 1, 7, 0, 0, -18000), 2451545.0L},
        JDCase{date(1999, 12, 31, 19, 0, 0, -18000), 2451544.5L}));

// 2451545.4999999 is about 0.009 s before 2000-01-02 0h UT. Rounding to the second reaches 60
// seconds and carries through the minute, hour and day. At zone +3600 the same instant reads 01:00
// on the 2nd.
TEST(JDToCalendar, RoundingToSixtySecondsCarriesIntoTheNextDay) {
    EXPECT_EQ(JDToCalendar(2451545.4999999L, 0), date(2000, 1, 2));
    EXPECT_EQ(JDToCalendar(2451545.4999999L, 3600), date(2000, 1, 2, 1, 0, 0, 3600));
}

// NaN, infinity and a JD far past any calendar all throw out_of_range instead of giving a record.
TEST(JDToCalendar, RefusesValuesThatAreNoDate) {
    EXPECT_THROW(JDToCalendar(std::numeric_limits<Extended>::quiet_NaN(), 0), std::out_of_range);
    EXPECT_THROW(JDToCalendar(std::numeric_limits<Extended>::infinity(), 0), std::out_of_range);
    EXPECT_THROW(JDToCalendar(1e12L, 0), std::out_of_range);
}

// ---- the whole supported range ---------------------------------------------------

struct Ymd {
    int year, month, day;
};

// An independent model of the calendar: the day after a date.
Ymd nextDay(Ymd d) {
    if (d.year == 1582 && d.month == 10 && d.day == 4) return {1582, 10, 15};
    static constexpr int Length[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Historical −1 is astronomical 0. The ((x % 4) + 4) % 4 form keeps negative remainders in
    // 0..3: −2 gives astronomical −1, which reduces to 3, so it is not a leap year.
    const int astronomical = d.year < 0 ? d.year + 1 : d.year;
    const bool fourth = ((astronomical % 4) + 4) % 4 == 0;
    // The Gregorian rule applies only after 1582: 1700 is not a leap year, 1600 is, and every
    // fourth Julian year before that is.
    const bool leap = d.year > 1582 ? fourth && (astronomical % 100 != 0 || astronomical % 400 == 0)
                                    : fourth;
    const int length = d.month == 2 && leap ? 29 : Length[d.month - 1];
    if (++d.day <= length) return d;
    d.day = 1;
    if (++d.month <= 12) return d;
    d.month = 1;
    if (++d.year == 0) d.year = 1;
    return d;
}

// Walks day by day from −3000-01-01, which is JD 625673.5, checking both directions. It stops at
// the first mismatch, so a fault gives one failure instead of millions.
TEST(CalendarRange, EveryDayOfTheRangeMatchesAnIndependentCalendar) {
    Ymd day{-3000, 1, 1};
    long long jdNumber = 625673;  // the day's Julian date is this + 0.5
    for (; jdNumber < 2816787; ++jdNumber) {
        const Extended jd = jdNumber + 0.5L;
        const TCalendarDate expected = date(day.year, day.month, day.day);
        const TCalendarDate actual = JDToCalendar(jd, 0);
        if (actual != expected || CalendarToJD(expected) != jd) {
            ADD_FAILURE() << "JD " << jdNumber << ".5: got " << show(actual) << ", expected "
                          << show(expected);
            break;
        }
        day = nextDay(day);
    }
    // A completed loop leaves day at the date of JD 2816787.5, the last supported JD, and that
    // date is checked as well.
    EXPECT_EQ(jdNumber, 2816787);
    EXPECT_EQ(JDToCalendar(astro::LastSupportedJD, 0), date(day.year, day.month, day.day));
}

TEST(CalendarRange, WholeSecondsRoundTripDenselyOverTheRange) {
    // The fixed seed makes the samples repeatable. Each 31968-second window yields one random
    // second.
    std::mt19937_64 random(20080101);
    constexpr long long Step = 31968;  // 0.37 days in seconds
    const auto span = static_cast<long long>((astro::LastSupportedJD - astro::FirstSupportedJD) * 86400);
    Extended largest = 0;  // seconds
    long long failures = 0;
    for (long long base = 0; base < span; base += Step) {
        // The last sample is clamped to the end of the span.
        const long long second = std::min<long long>(span, base + random() % Step);
        // 0..100800 minus 50400 gives zone offsets from −14 h to +14 h.
        const auto zone = static_cast<std::int32_t>(static_cast<long long>(random() % 100801) - 50400);
        const Extended jd = astro::FirstSupportedJD + second * SecondInDays;
        // The record must name the very second it came from (so converting its
        // JD again gives the same record).
        const TCalendarDate r = JDToCalendar(jd, zone);
        // The difference in seconds must stay under a microsecond.
        const Extended difference = std::fabs(CalendarToJD(r) - jd) * 86400;
        largest = std::max(largest, difference);
        // ++failures < 5 reports only the first four failures, but all of them are counted.
        if (difference > 1e-6L && ++failures < 5) ADD_FAILURE() << show(r);
    }
    EXPECT_EQ(failures, 0);
    // The largest difference is written into the test report as a property.
    RecordProperty("largest_difference_seconds", std::to_string(static_cast<double>(largest)));
}

// ---- day fractions ---------------------------------------------------------------

struct FractionCase {
    Extended fraction;
    astro::TDayFraction expected;
};

class SplitDayFractionTest : public testing::TestWithParam<FractionCase> {};

// Whole days go to DayCarry, and the rest is rounded to whole seconds with carries. 0.999994 days
// is 86399.48 s, giving 23:59:59. 0.9999999 days rounds to 86400 s, giving a carry of 1 at
// 0:00:00. 3599.7 s gives 1:00:00.
TEST_P(SplitDayFractionTest, SplitsAndCarries) {
    const astro::TDayFraction r = astro::SplitDayFraction(GetParam().fraction);
    const astro::TDayFraction& e = GetParam().expected;
    EXPECT_EQ(r.DayCarry, e.DayCarry);
    EXPECT_EQ(r.Hour, e.Hour);
    EXPECT_EQ(r.Minute, e.Minute);
    EXPECT_EQ(r.Second, e.Second);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, SplitDayFractionTest,
    testing::Values(FractionCase{0, {0, 0, 0, 0}}, FractionCase{0.5L, {0, 12, 0, 0}},
                    FractionCase{1.25L, {1, 6, 0, 0}},
                    FractionCase{0.5L + SecondInDays, {0, 12, 0, 1}},
                    FractionCase{0.999994L, {0, 23, 59, 59}},
                    FractionCase{0.9999999L, {1, 0, 0, 0}},
                    FractionCase{(3600 - 0.3L) * SecondInDays, {0, 1, 0, 0}},
                    FractionCase{(59.7L) * SecondInDays, {0, 0, 1, 0}}));

// ---- the supported range ---------------------------------------------------------

TEST(CheckDateRange, LimitsThemselvesPass) {
    // Both limits pass. So does the upper limit written at zone +3600 as 01:00 clock time, which
    // is UT midnight, and so does an ordinary date. The record must stay untouched.
    for (TCalendarDate d : {date(3000, 1, 1), date(-3000, 1, 1), date(3000, 1, 1, 1, 0, 0, 3600),
                            date(2000, 6, 15, 12, 30, 45)}) {
        const TCalendarDate before = d;
        EXPECT_NO_THROW(astro::CheckDateRange(d)) << show(d);
        EXPECT_EQ(d, before);
    }
}

// An out-of-range record, whether it overflows, the record it is clamped to, and the error text.
struct RangeCase {
    TCalendarDate date;
    bool overflow;
    TCalendarDate clamped;
    std::string message;  // empty: not checked
};

class CheckDateRangeTest : public testing::TestWithParam<RangeCase> {};

// The error is caught as its base type. Exactly one of the overflow and underflow types must
// match, and the clamped record must be both in the error and written back into the argument.
TEST_P(CheckDateRangeTest, ClampsTheRecordAndRaisesItsKindOfError) {
    const RangeCase& c = GetParam();
    TCalendarDate d = c.date;
    try {
        astro::CheckDateRange(d);
        FAIL() << "passed " << show(c.date);
    } catch (const astro::EDateRangeError& error) {
        const bool overflow = dynamic_cast<const astro::EDateOverflow*>(&error) != nullptr;
        const bool underflow = dynamic_cast<const astro::EDateUnderflow*>(&error) != nullptr;
        EXPECT_EQ(overflow, c.overflow);
        EXPECT_NE(overflow, underflow);
        if (!c.message.empty()) {
            EXPECT_EQ(error.what(), c.message);
        }
        EXPECT_EQ(error.clamped(), c.clamped);
    }
    // A record at −3000-01-01 00:00 at zone +60 is UT 23:59 of the day before. It is therefore
    // clamped to 00:01 clock time, keeping its zone.
    EXPECT_EQ(d, c.clamped);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CheckDateRangeTest,
    testing::Values(
        RangeCase{date(3000, 1, 1, 0, 0, 1), true, date(3000, 1, 1),
                  "date 2816787.50001157 overflows range (625673.5 .. 2816787.5)"},
        RangeCase{date(-3001, 12, 31, 23, 59, 59), false, date(-3000, 1, 1),
                  "date 625673.499988426 underflows range (625673.5 .. 2816787.5)"},
        RangeCase{date(3000, 1, 1, 1, 0, 1, 3600), true, date(3000, 1, 1, 1, 0, 0, 3600), ""},
        RangeCase{date(-3000, 1, 1, 0, 0, 0, 60), false, date(-3000, 1, 1, 0, 1, 0, 60),
                  "date 625673.499305556 underflows range (625673.5 .. 2816787.5)"},
        RangeCase{date(100000, 1, 1), true, date(3000, 1, 1), ""},
        RangeCase{date(-4713, 1, 1, 12), false, date(-3000, 1, 1),
                  "date 0 underflows range (625673.5 .. 2816787.5)"}));

// A bare JD passes at both limits. NaN is an invalid argument, not a range error. The optional
// zone sets the clamped record's zone, so 7200 gives 3000-01-01 02:00 clock time.
TEST(CheckJDRange, ChecksBareJulianDates) {
    EXPECT_NO_THROW(astro::CheckJDRange(astro::FirstSupportedJD));
    EXPECT_NO_THROW(astro::CheckJDRange(astro::LastSupportedJD));
    EXPECT_THROW(astro::CheckJDRange(3e6L), astro::EDateOverflow);
    EXPECT_THROW(astro::CheckJDRange(-1e300L), astro::EDateUnderflow);
    EXPECT_THROW(astro::CheckJDRange(std::numeric_limits<Extended>::quiet_NaN()),
                 std::invalid_argument);
    try {
        astro::CheckJDRange(3e6L, 7200);
    } catch (const astro::EDateOverflow& error) {
        EXPECT_STREQ(error.what(), "date 3000000 overflows range (625673.5 .. 2816787.5)");
        EXPECT_EQ(error.clamped(), date(3000, 1, 1, 2, 0, 0, 7200));
    }
}

// ---- moving by seconds -----------------------------------------------------------

struct AddCase {
    TCalendarDate date;
    std::int64_t seconds;
    TCalendarDate expected;
};

class AddSecondsTest : public testing::TestWithParam<AddCase> {};

// The cases cross a year end, the Gregorian leap day of 2000, the non-leap 1900, the 1582 jump,
// and the step from −1 to 1. A move of zero seconds gives the same record.
TEST_P(AddSecondsTest, MovesAcrossDaysMonthsYearsAndTheCalendarSwitch) {
    EXPECT_EQ(astro::AddSeconds(GetParam().date, GetParam().seconds), GetParam().expected)
        << show(GetParam().date) << " + " << GetParam().seconds;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, AddSecondsTest,
    testing::Values(AddCase{date(1999, 12, 31, 23, 59, 59), 1, date(2000, 1, 1)},
                    AddCase{date(2000, 3, 1), -86400, date(2000, 2, 29)},
                    AddCase{date(1900, 3, 1), -86400, date(1900, 2, 28)},
                    AddCase{date(1582, 10, 4, 12), 86400, date(1582, 10, 15, 12)},
                    AddCase{date(-1, 12, 31, 12), 86400, date(1, 1, 1, 12)},
                    AddCase{date(2000, 1, 1, 0, 0, 0, 3600), 3600, date(2000, 1, 1, 1, 0, 0, 3600)},
                    AddCase{date(2999, 12, 31, 23, 59, 59), 1, date(3000, 1, 1)},
                    AddCase{date(2000, 1, 1), 0, date(2000, 1, 1)}));

// Even the largest int64 step gives a range error rather than wrapping. The clamped record keeps
// the zone, so the upper limit reads 01:00 at +3600.
TEST(AddSeconds, LeavingTheRangeRaisesWithTheClampedRecord) {
    EXPECT_THROW(astro::AddSeconds(date(2999, 12, 31, 23, 59, 59), 2), astro::EDateOverflow);
    EXPECT_THROW(astro::AddSeconds(date(-3000, 1, 1), -1), astro::EDateUnderflow);
    try {
        astro::AddSeconds(date(2000, 1, 1, 0, 0, 0, 3600), std::numeric_limits<std::int64_t>::max());
        FAIL() << "no error";
    } catch (const astro::EDateOverflow& error) {
        EXPECT_EQ(error.clamped(), date(3000, 1, 1, 1, 0, 0, 3600));
    }
    EXPECT_THROW(astro::AddSeconds(date(2000, 1, 1), std::numeric_limits<std::int64_t>::min()),
                 astro::EDateUnderflow);
}

// ---- decimal years ---------------------------------------------------------------

struct YearCase {
    Extended jd;
    Extended year;
};

class DecimalYearTest : public testing::TestWithParam<YearCase> {};

// The decimal year must be within 1e-12 years and the JD within 1e-8 days.
TEST_P(DecimalYearTest, ConvertsBothWays) {
    EXPECT_NEAR(static_cast<double>(astro::JDToDecimalYear(GetParam().jd)),
                static_cast<double>(GetParam().year), 1e-12);
    EXPECT_NEAR(static_cast<double>(astro::DecimalYearToJD(GetParam().year)),
                static_cast<double>(GetParam().jd), 1e-8);
}

// 2000 has 366 days, so 183 days after JD 2451544.5, at 2451727.5, is 2000.5. 1582 has 355 days
// because 10 were dropped. The first supported JD is year −2999.0 because historical −3000 is
// astronomical −2999.
INSTANTIATE_TEST_SUITE_P(
    Examples, DecimalYearTest,
    testing::Values(YearCase{2451544.5L, 2000.0L}, YearCase{2451545.0L, 2000 + 0.5L / 366},
                    YearCase{2451727.5L, 2000.5L}, YearCase{2454558.0L, 2008.25L},
                    // Astronomical numbering before year 1: −0.5 lies in 2 BC, 0.5 in 1 BC,
                    // and 1 BC is a leap year of 366 days.
                    YearCase{1720875.0L, -0.5L}, YearCase{1721240.5L, 0.5L},
                    YearCase{1721057.5L, 0.0L}, YearCase{1721423.5L, 1.0L},
                    YearCase{1720692.5L, -1.0L}, YearCase{2299160.5L, 1582 + 277.0L / 355},
                    YearCase{astro::FirstSupportedJD, -2999.0L},
                    YearCase{astro::LastSupportedJD, 3000.0L}));

TEST(DecimalYear, ExactAtTheTurnOfTheMillennium) {
    // At the start of 2000 both directions are exact, with no rounding.
    EXPECT_EQ(astro::JDToDecimalYear(astro::JD2000January1), 2000.0L);
    EXPECT_EQ(astro::DecimalYearToJD(2000.0L), astro::JD2000January1);
}

// Round trips in both directions across the whole range: under 1e-7 days one way and under 1e-12
// years the other.
TEST(DecimalYear, RoundTripsOverTheWholeRange) {
    Extended largestDays = 0;
    for (Extended jd = astro::FirstSupportedJD; jd <= astro::LastSupportedJD; jd += 97.31L)
        largestDays = std::max(largestDays,
                               std::fabs(astro::DecimalYearToJD(astro::JDToDecimalYear(jd)) - jd));
    EXPECT_LT(largestDays, 1e-7L);
    Extended largestYears = 0;
    for (Extended x = -2998.9L; x < 2999.9L; x += 0.731L)
        largestYears =
            std::max(largestYears, std::fabs(astro::JDToDecimalYear(astro::DecimalYearToJD(x)) - x));
    EXPECT_LT(largestYears, 1e-12L);
}

// Unlike CheckJDRange, a NaN year throws out_of_range, as does a year far beyond the range.
TEST(DecimalYear, RefusesYearsNoCalendarCanHold) {
    EXPECT_THROW(astro::DecimalYearToJD(1e7L), std::out_of_range);
    EXPECT_THROW(astro::DecimalYearToJD(std::numeric_limits<Extended>::quiet_NaN()),
                 std::out_of_range);
}

}  // namespace
