#pragma once

#include <cstdint>

// Day counts in the proleptic Gregorian calendar (the calendar of ISO 8601
// and of the computer's clock), with astronomical years: 0 is 1 BC. Exact
// integer arithmetic over any range a 64-bit day count holds.

namespace astro {

struct TGregorianDate {
    std::int64_t year;
    std::int32_t month;
    std::int32_t day;
};

// A count of units (seconds, milliseconds) split into whole days and the
// units into the day, rounding the days down also before the epoch.
struct TDayAndRest {
    std::int64_t days;
    std::int64_t rest;
};
TDayAndRest SplitIntoDays(std::int64_t units, std::int64_t unitsPerDay);

// Days from 1970-01-01 to the date.
std::int64_t DaysFromGregorian(std::int64_t year, std::int32_t month, std::int32_t day);
// The date a count of days from 1970-01-01 falls on.
TGregorianDate GregorianFromDays(std::int64_t days);

}  // namespace astro
