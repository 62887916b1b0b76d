#pragma once

#include "astro/AngleMath.h"

#include <cstdint>
#include <stdexcept>

// Calendar dates and Julian dates (UT days). The calendar is Julian before
// 1582 October 15 and Gregorian from then on; years are numbered
// historically (…, −2, −1 = 1 BC, 1, 2, …) with no year 0.

namespace astro {

struct TCalendarDate {
    std::int32_t Day = 1;
    std::int32_t Month = 1;
    std::int32_t Year = 2000;
    std::int32_t Hour = 0;
    std::int32_t Minute = 0;
    std::int32_t Second = 0;
    // Seconds east of Greenwich: the record's clock time is UT + ZoneOffset.
    std::int32_t ZoneOffset = 0;

    bool operator==(const TCalendarDate&) const = default;
};

// The supported range: −3000 January 1, 0h to 3000 January 1, 0h UT.
inline constexpr Extended FirstSupportedJD = 625673.5L;
inline constexpr Extended LastSupportedJD = 2816787.5L;
// 2000 January 1, 12h and 0h.
inline constexpr Extended J2000 = 2451545.0L;
inline constexpr Extended JD2000January1 = 2451544.5L;

// A date outside the supported range. `clamped` is the offending record set
// to the nearer limit (in the record's own zone); callers may go on with it.
class EDateRangeError : public std::range_error {
public:
    EDateRangeError(const std::string& message, const TCalendarDate& clamped)
        : std::range_error(message), clamped_(clamped) {}
    const TCalendarDate& clamped() const { return clamped_; }

private:
    TCalendarDate clamped_;
};

// "date %g underflows range (%g .. %g)"
class EDateUnderflow : public EDateRangeError {
public:
    using EDateRangeError::EDateRangeError;
};

// "date %g overflows range (%g .. %g)"
class EDateOverflow : public EDateRangeError {
public:
    using EDateRangeError::EDateRangeError;
};

Extended CalendarToJD(const TCalendarDate& date);

// The record's clock time is UT + zoneOffset, rounded to the whole second
// (a fraction of .9999999 day carries into the next day). Julian dates that
// cannot be a calendar date at all (not finite, or beyond ±10^9 days) raise
// std::out_of_range.
TCalendarDate JDToCalendar(Extended jd, std::int32_t zoneOffset);

struct TDayFraction {
    std::int32_t DayCarry = 0;
    std::int32_t Hour = 0;
    std::int32_t Minute = 0;
    std::int32_t Second = 0;
};

// Hours, minutes and seconds (rounded, ties to even) of a day fraction; a
// rounding that reaches 24h carries into the day.
TDayFraction SplitDayFraction(Extended fraction);

// Clamps the record to the nearer limit and raises EDateUnderflow or
// EDateOverflow when it lies outside the supported range.
void CheckDateRange(TCalendarDate& date);
// The same check for a bare Julian date; the error's record is the nearer
// limit as a clock time of zone `zoneOffset`. A NaN raises std::invalid_argument.
void CheckJDRange(Extended jd, std::int32_t zoneOffset = 0);

// The record moved by `seconds`, range-checked.
TCalendarDate AddSeconds(const TCalendarDate& date, std::int64_t seconds);

// Year plus the elapsed fraction of that calendar year; before year 1 the
// numbering is astronomical (0.5 lies in 1 BC, −0.5 in 2 BC).
Extended JDToDecimalYear(Extended jd);
// The inverse of JDToDecimalYear. Decimal years beyond ±10^6 raise
// std::out_of_range.
Extended DecimalYearToJD(Extended decimalYear);

}  // namespace astro
