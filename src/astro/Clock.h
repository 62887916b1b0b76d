#pragma once

#include "astro/CalendarDate.h"

#include <cstdint>
#include <ctime>

// The system clock and the local time zone as calendar records.

namespace astro {

// Process-wide, set once at start-up by InitializeLocalZone: the local
// offset in seconds east of Greenwich, daylight saving included when it is
// in force at start-up and UseDaylightSaving is true.
std::int32_t LocalZoneOffset();
bool UseDaylightSaving();
void InitializeLocalZone(bool useDaylightSaving = true);

// The offset of the process's time zone (TZ) at the instant `when`.
std::int32_t ZoneOffsetAt(std::time_t when, bool useDaylightSaving);

// Days since 1899-12-30 0h of the proleptic Gregorian calendar, the fraction
// being the time of day (for days before that epoch the fraction still counts
// forward from midnight: −1.25 is 1899-12-29 6h).
using TDateTime = double;
inline constexpr TDateTime UnixEpochDateTime = 25569.0;

// The date-time's fields (milliseconds dropped) with `zoneOffset` stored as
// the record's zone, range-checked.
TCalendarDate DateTimeToCalendar(std::int32_t zoneOffset, TDateTime dateTime);

// Now, to the whole second, range-checked: in UT (zone 0), and as the local
// time of zone `zoneOffset` (the record's JD is still the present instant).
TCalendarDate CurrentUTDate();
TCalendarDate CurrentLocalDate(std::int32_t zoneOffset);

}  // namespace astro
