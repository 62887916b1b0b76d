/*
 * Tests the clock and time-zone routines: offsets read from the C library's TZ setting, the
 * process-wide zone fixed by InitializeLocalZone, splitting a TDateTime day count into a calendar
 * record, and reading the current date in UT or in a given zone. TimeZoneTest saves TZ before each
 * test. Its TearDown restores TZ, then calls tzset and InitializeLocalZone, so later tests see the
 * original zone again. Zones are written as POSIX TZ rules. The current-date checks compare
 * CalendarToJD of the returned record with the system clock converted to a Julian Date.
 */
#include "astro/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {

using astro::TCalendarDate;

// Arguments run year first and end with the zone, while the aggregate initializer fills the record
// day, month, year in that order. The zone is in seconds east and defaults to UT.
TCalendarDate date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                   int zone = 0) {
    return TCalendarDate{day, month, year, hour, minute, second, zone};
}

// Runs a test under a chosen TZ and puts the process's zone back afterwards.
class TimeZoneTest : public testing::Test {
protected:
    void SetUp() override {
        // getenv gives null when TZ is unset. saved_ then stays empty, and TearDown unsets TZ
        // rather than setting it to an empty value.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        // tzset makes the C library reread TZ. InitializeLocalZone then refreshes the astro
        // offset, which a test may have changed.
        tzset();
        astro::InitializeLocalZone();
    }
    // Changes only the C library's zone. A test that needs LocalZoneOffset to follow must call
    // InitializeLocalZone itself, as the test below does.
    static void useZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// Central Europe by POSIX rule, so no zone database is needed.
constexpr const char* CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// Five hours west in winter. Daylight saving runs from the second Sunday of March to the first
// Sunday of November.
constexpr const char* EasternUS = "EST5EDT,M3.2.0,M11.1.0";
constexpr std::time_t Winter = 1705320000;  // 2024-01-15 12:00 UT
constexpr std::time_t Summer = 1720000000;  // 2024-07-03 09:46:40 UT

struct ZoneCase {
    const char* tz;
    std::time_t when;
    // Whether ZoneOffsetAt should add the daylight-saving hour when it is in force at `when`.
    bool daylightSaving;
    std::int32_t offset;
};

class ZoneOffsetTest : public TimeZoneTest, public testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneOffsetTest, CountsSecondsEastIncludingDaylightSavingWhenWanted) {
    useZone(GetParam().tz);
    EXPECT_EQ(astro::ZoneOffsetAt(GetParam().when, GetParam().daylightSaving), GetParam().offset)
        << GetParam().tz;
}

// Worked offsets: CET summer with daylight saving is 3600 + 3600 = 7200, and without it stays
// 3600. EST is −5 h = −18000 and EDT is −4 h = −14400. POSIX signs are inverted, so "-5:30" is 5 h
// 30 m east = 5·3600 + 30·60 = 19800.
INSTANTIATE_TEST_SUITE_P(Examples, ZoneOffsetTest,
                         testing::Values(ZoneCase{CentralEurope, Winter, true, 3600},
                                         ZoneCase{CentralEurope, Summer, true, 7200},
                                         ZoneCase{CentralEurope, Summer, false, 3600},
                                         ZoneCase{EasternUS, Winter, true, -18000},
                                         ZoneCase{EasternUS, Summer, true, -14400},
                                         ZoneCase{EasternUS, Summer, false, -18000},
                                         ZoneCase{"UTC0", Summer, true, 0},
                                         ZoneCase{"<+0530>-5:30", Winter, true, 19800}));

TEST_F(TimeZoneTest, InitializeLocalZoneFixesTheProcessWideOffset) {
    useZone("<+0530>-5:30");
    astro::InitializeLocalZone();
    EXPECT_EQ(astro::LocalZoneOffset(), 19800);
    // Called with no argument, InitializeLocalZone leaves daylight saving on.
    EXPECT_TRUE(astro::UseDaylightSaving());

    useZone(CentralEurope);
    // With false the offset is the standard one, so CET gives 3600 even in summer.
    astro::InitializeLocalZone(false);
    EXPECT_EQ(astro::LocalZoneOffset(), 3600);  // whatever the season
    EXPECT_FALSE(astro::UseDaylightSaving());
}

struct DateTimeCase {
    std::int32_t zone;
    astro::TDateTime value;
    TCalendarDate expected;
};

class DateTimeToCalendarTest : public testing::TestWithParam<DateTimeCase> {};

TEST_P(DateTimeToCalendarTest, SplitsThePlatformValue) {
    EXPECT_EQ(astro::DateTimeToCalendar(GetParam().zone, GetParam().value), GetParam().expected);
}

// Whole days count from 1899-12-30 and the fraction is the time of day. For example, 36526.5 is
// 2000-01-01 12:00, and 25569 is 1970-01-01. A nonzero zone only tags the record: the clock fields
// stay 12:00 and are not shifted.
INSTANTIATE_TEST_SUITE_P(
    Examples, DateTimeToCalendarTest,
    testing::Values(DateTimeCase{0, 0.0, date(1899, 12, 30)},
                    DateTimeCase{0, 36526.5, date(2000, 1, 1, 12)},
                    DateTimeCase{3600, 36526.5, date(2000, 1, 1, 12, 0, 0, 3600)},
                    // Before the epoch the fraction still counts forward from midnight.
                    DateTimeCase{0, -1.25, date(1899, 12, 29, 6)},
                    // Milliseconds are dropped, not rounded into the second.
                    DateTimeCase{0, 36526.999999, date(2000, 1, 1, 23, 59, 59)},
                    DateTimeCase{0, 36526 + 45296.789 / 86400, date(2000, 1, 1, 12, 34, 56)},
                    DateTimeCase{0, 25569.0, date(1970, 1, 1)},
                    DateTimeCase{0, -693593.0, date(1, 1, 1)}));

// 9999-12-31 in a +1 h zone is clamped to 3000-01-01 01:00 on that zone's clock, which is 00:00
// UT.
TEST(DateTimeToCalendar, OutOfRangeValuesRaiseWithTheClampedRecord) {
    EXPECT_THROW(astro::DateTimeToCalendar(0, -1e9), astro::EDateUnderflow);
    EXPECT_THROW(astro::DateTimeToCalendar(0, 1e300), astro::EDateOverflow);
    EXPECT_THROW(astro::DateTimeToCalendar(0, std::numeric_limits<double>::quiet_NaN()),
                 std::invalid_argument);
    try {
        astro::DateTimeToCalendar(3600, 2958465.0);  // 9999-12-31
        FAIL() << "no error";
    } catch (const astro::EDateOverflow& error) {
        EXPECT_EQ(error.clamped(), date(3000, 1, 1, 1, 0, 0, 3600));
    }
}

// JD 2440587.5 is the Unix epoch, and there are 86400000 ms per day. duration_cast truncates the
// clock to whole milliseconds.
astro::Extended systemClockJD(std::chrono::system_clock::time_point t) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    return 2440587.5L + ms / 86400000.0L;
}

TEST(CurrentDate, UTDateIsTheSystemClockToTheSecond) {
    const auto before = std::chrono::system_clock::now();
    const TCalendarDate now = astro::CurrentUTDate();
    const auto after = std::chrono::system_clock::now();
    EXPECT_EQ(now.ZoneOffset, 0);
    const astro::Extended jd = astro::CalendarToJD(now);
    // Seconds are truncated, so the record may lie up to a second before `before`.
    EXPECT_GE(jd, systemClockJD(before) - 1.001L / 86400);
    EXPECT_LE(jd, systemClockJD(after) + 0.001L / 86400);
}

TEST(CurrentDate, LocalDateShowsTheZonesClockForTheSameInstant) {
    // −34200 s = −(9·3600 + 30·60).
    const TCalendarDate local = astro::CurrentLocalDate(-34200);  // 9h 30m west
    const TCalendarDate ut = astro::CurrentUTDate();
    EXPECT_EQ(local.ZoneOffset, -34200);
    // Both records name the same instant within a minute, the time allowed between the two clock
    // reads.
    EXPECT_NEAR(static_cast<double>(astro::CalendarToJD(local)),
                static_cast<double>(astro::CalendarToJD(ut)), 60.0 / 86400);
    // Its clock fields, read as UT, lie 9h 30m before the instant.
    TCalendarDate fields = local;
    fields.ZoneOffset = 0;
    EXPECT_NEAR(static_cast<double>(astro::CalendarToJD(fields)),
                static_cast<double>(astro::CalendarToJD(ut) - 34200 / 86400.0L), 60.0 / 86400);
}

}  // namespace
