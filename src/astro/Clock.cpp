#include "astro/Clock.h"

#include "astro/GregorianDays.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace astro {

namespace {

// Set once at start-up, read from anywhere.
std::atomic<std::int32_t> localZoneOffset{0};
std::atomic<bool> useDaylightSaving{true};

// 1899-12-30 0h, day 0 of TDateTime, as a Julian date.
constexpr Extended DateTimeEpochJD = 2415018.5L;
constexpr std::int64_t MillisecondsPerDay = 86400000;

}  // namespace

std::int32_t LocalZoneOffset() { return localZoneOffset.load(std::memory_order_relaxed); }

bool UseDaylightSaving() { return useDaylightSaving.load(std::memory_order_relaxed); }

void InitializeLocalZone(bool daylightSaving) {
    useDaylightSaving.store(daylightSaving, std::memory_order_relaxed);
    localZoneOffset.store(ZoneOffsetAt(std::time(nullptr), daylightSaving),
                          std::memory_order_relaxed);
}

std::int32_t ZoneOffsetAt(std::time_t when, bool daylightSaving) {
    tzset();
    std::tm local{};
    if (!localtime_r(&when, &local)) return 0;
    // `timezone` holds the zone's standard offset, west of Greenwich.
    if (local.tm_isdst > 0 && !daylightSaving) return static_cast<std::int32_t>(-timezone);
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

TCalendarDate DateTimeToCalendar(std::int32_t zoneOffset, TDateTime dateTime) {
    if (std::isnan(dateTime)) throw std::invalid_argument("the date-time value is not a number");
    const double whole = std::trunc(dateTime);
    const double linear = whole + std::fabs(dateTime - whole);  // days since the epoch
    // Far outside the range the fields could not even be held.
    if (std::fabs(linear) > 1e8)
        CheckJDRange(DateTimeEpochJD + linear - zoneOffset / 86400.0L, zoneOffset);

    const auto milliseconds = static_cast<std::int64_t>(std::llround(linear * MillisecondsPerDay));
    const auto [days, ofDay] = SplitIntoDays(milliseconds, MillisecondsPerDay);
    const TGregorianDate date = GregorianFromDays(days - static_cast<std::int64_t>(UnixEpochDateTime));
    TCalendarDate r;
    r.Year = static_cast<std::int32_t>(date.year <= 0 ? date.year - 1 : date.year);
    r.Month = date.month;
    r.Day = date.day;
    const std::int64_t seconds = ofDay / 1000;
    r.Hour = static_cast<std::int32_t>(seconds / 3600);
    r.Minute = static_cast<std::int32_t>(seconds / 60 % 60);
    r.Second = static_cast<std::int32_t>(seconds % 60);
    r.ZoneOffset = zoneOffset;
    CheckDateRange(r);
    return r;
}

TCalendarDate CurrentUTDate() {
    // The system clock counts UT directly, so no local time is needed.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return DateTimeToCalendar(
        0, UnixEpochDateTime + static_cast<double>(milliseconds) / MillisecondsPerDay);
}

TCalendarDate CurrentLocalDate(std::int32_t zoneOffset) {
    TCalendarDate r = CurrentUTDate();
    r.ZoneOffset = zoneOffset;
    return AddSeconds(r, zoneOffset);
}

}  // namespace astro
