#include "astro/CalendarDate.h"

#include "astro/NumberText.h"

#include <cmath>
#include <string>

namespace astro {

namespace {

// Integer division rounding toward −∞. For the supported range every
// dividend is positive and this equals truncation; flooring keeps the
// formulas right for the (unsupported) years before −4800 as well.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The day-number steps work on whole days below 10^10, exact in a double,
// whose floor is much cheaper than an extended one.
std::int64_t floorToInt(double x) { return static_cast<std::int64_t>(std::floor(x)); }

// 1582 October 15, the first Gregorian day: its Julian day number, and the
// day number the Julian calendar's formula gives it.
constexpr std::int64_t GregorianStartDay = 2299161;
constexpr std::int64_t GregorianStartAsJulianDay = 2299171;

std::string rangeMessage(Extended jd, const char* verb) {
    return "date " + FormatGeneral(jd) + " " + verb + " range (" +
           FormatGeneral(FirstSupportedJD) + " .. " + FormatGeneral(LastSupportedJD) + ")";
}

[[noreturn]] void raiseUnderflow(Extended jd, std::int32_t zoneOffset) {
    throw EDateUnderflow(rangeMessage(jd, "underflows"),
                         JDToCalendar(FirstSupportedJD, zoneOffset));
}

[[noreturn]] void raiseOverflow(Extended jd, std::int32_t zoneOffset) {
    throw EDateOverflow(rangeMessage(jd, "overflows"), JDToCalendar(LastSupportedJD, zoneOffset));
}

// January 1, 0h UT of an astronomically numbered year.
Extended januaryFirst(std::int64_t astronomicalYear) {
    TCalendarDate r;
    r.Year = static_cast<std::int32_t>(astronomicalYear <= 0 ? astronomicalYear - 1
                                                              : astronomicalYear);
    return CalendarToJD(r);
}

}  // namespace

Extended CalendarToJD(const TCalendarDate& d) {
    const std::int64_t y = d.Year < 0 ? std::int64_t{d.Year} + 1 : d.Year;
    const std::int64_t m = (y + 4800) * 12 + d.Month - 3;  // months since March of −4800
    std::int64_t j = floorDiv(2 * (m - floorDiv(m, 12) * 12) + 365 * m + 7, 12) + d.Day +
                     floorDiv(m, 48) - 32083;
    if (j >= GregorianStartAsJulianDay)
        j += floorDiv(m, 4800) - floorDiv(m, 1200) + 38;
    // Whole seconds of the day are summed exactly before the one division.
    const std::int64_t seconds = std::int64_t{d.Hour} * 3600 + std::int64_t{d.Minute} * 60 +
                                 d.Second - d.ZoneOffset;
    return (static_cast<Extended>(j) - 0.5L) + static_cast<Extended>(seconds) / 86400;
}

TDayFraction SplitDayFraction(Extended f) {
    const Extended day = std::trunc(f);
    Extended rest = (f - day) * 24;
    const Extended hour = std::trunc(rest);
    rest = (rest - hour) * 60;
    const Extended minute = std::trunc(rest);
    rest = (rest - minute) * 60;
    TDayFraction r{static_cast<std::int32_t>(day), static_cast<std::int32_t>(hour),
                   static_cast<std::int32_t>(minute),
                   static_cast<std::int32_t>(std::rint(rest))};
    if (r.Second == 60) {
        r.Second = 0;
        ++r.Minute;
    }
    if (r.Minute == 60) {
        r.Minute = 0;
        ++r.Hour;
    }
    if (r.Hour == 24) {
        r.Hour = 0;
        ++r.DayCarry;
    }
    return r;
}

TCalendarDate JDToCalendar(Extended jd, std::int32_t zoneOffset) {
    if (!std::isfinite(jd) || std::fabs(jd) > 1e9L)
        throw std::out_of_range("Julian date " + FormatGeneral(jd) +
                                " is too far from any calendar date");
    const Extended v = jd + 0.5L + zoneOffset / 86400.0L;
    const Extended whole = std::floor(v);
    const TDayFraction time = SplitDayFraction(v - whole);
    std::int64_t e = static_cast<std::int64_t>(whole) + time.DayCarry;
    if (e >= GregorianStartDay) {
        const std::int64_t a = floorToInt((static_cast<double>(e) - 1867216.25) / 36524.25);
        e = e + a - a / 4 + 1;
    }
    const std::int64_t b = e + 1524;
    const std::int64_t n = floorToInt((static_cast<double>(b) - 122.1) / 365.25);
    const std::int64_t d = floorToInt(static_cast<double>(n) * 365.25);
    const std::int64_t m = floorToInt(static_cast<double>(b - d) / 30.6001);

    TCalendarDate r;
    r.Day = static_cast<std::int32_t>(b - d - floorToInt(static_cast<double>(m) * 30.6001));
    r.Month = static_cast<std::int32_t>(m < 14 ? m - 1 : m - 13);
    r.Year = static_cast<std::int32_t>(r.Month > 2 ? n - 4716 : n - 4715);
    if (r.Year <= 0) r.Year -= 1;  // historical numbering: no year 0
    r.Hour = time.Hour;
    r.Minute = time.Minute;
    r.Second = time.Second;
    r.ZoneOffset = zoneOffset;
    return r;
}

void CheckDateRange(TCalendarDate& date) {
    const Extended jd = CalendarToJD(date);
    if (jd < FirstSupportedJD) {
        date = JDToCalendar(FirstSupportedJD, date.ZoneOffset);
        throw EDateUnderflow(rangeMessage(jd, "underflows"), date);
    }
    if (jd > LastSupportedJD) {
        date = JDToCalendar(LastSupportedJD, date.ZoneOffset);
        throw EDateOverflow(rangeMessage(jd, "overflows"), date);
    }
}

void CheckJDRange(Extended jd, std::int32_t zoneOffset) {
    if (std::isnan(jd)) throw std::invalid_argument("the Julian date is not a number");
    if (jd < FirstSupportedJD) raiseUnderflow(jd, zoneOffset);
    if (jd > LastSupportedJD) raiseOverflow(jd, zoneOffset);
}

TCalendarDate AddSeconds(const TCalendarDate& date, std::int64_t seconds) {
    const Extended jd = CalendarToJD(date) + static_cast<Extended>(seconds) / 86400;
    // Far outside the range there is no calendar record to build first.
    if (jd < FirstSupportedJD - 1 || jd > LastSupportedJD + 1) CheckJDRange(jd, date.ZoneOffset);
    TCalendarDate moved = JDToCalendar(jd, date.ZoneOffset);
    CheckDateRange(moved);
    return moved;
}

Extended JDToDecimalYear(Extended jd) {
    TCalendarDate r = JDToCalendar(jd, 0);
    Extended year = r.Year;
    if (r.Year < 0) year += 1;
    r.Day = r.Month = 1;
    r.Hour = r.Minute = r.Second = 0;
    const Extended j0 = CalendarToJD(r);
    r.Year += 1;
    if (r.Year == 0) r.Year = 1;
    const Extended j1 = CalendarToJD(r);
    return year + (jd - j0) / (j1 - j0);
}

Extended DecimalYearToJD(Extended decimalYear) {
    if (!std::isfinite(decimalYear) || std::fabs(decimalYear) > 1e6L)
        throw std::out_of_range("decimal year " + FormatGeneral(decimalYear) +
                                " is too far from any calendar date");
    // The year that holds the decimal year, counted astronomically, so the
    // fraction is always measured in that year's own length (year 0 = 1 BC
    // is a leap year of 366 days).
    const Extended year = std::floor(decimalYear);
    const auto astronomical = static_cast<std::int64_t>(year);
    const Extended j0 = januaryFirst(astronomical);
    const Extended j1 = januaryFirst(astronomical + 1);
    return j0 + (decimalYear - year) * (j1 - j0);
}

}  // namespace astro
