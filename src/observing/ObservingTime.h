#pragma once

#include "astro/AngleMath.h"

#include <optional>
#include <string>

// The one instant the observing windows show: the present, which moves on
// with the clock, or a date and time the user chose to plan for. Kept in the
// settings store beside the observer's site.

namespace config {
class TFreeBase;
}

namespace observing {

struct TObservingTime {
    // A UT Julian date; none: now.
    std::optional<astro::Extended> chosen;
};

// "now", or the chosen instant as ISO 8601 in UTC ("2026-12-13T21:00:00Z").
inline constexpr const char* ObservingTimeSettingsKey = "\\Observer\\Observing Time";

// What the settings hold; a text that is neither "now" nor an instant means
// now (the settings store never throws, nor does this).
TObservingTime LoadObservingTime(const config::TFreeBase& store);
void SaveObservingTime(config::TFreeBase& store, const TObservingTime& time);

enum class TTimeStep { DayBack, HourBack, HourOn, DayOn };

// The instant a step away on the site's clock: an hour is an hour of real
// time (across the autumn change of the clocks the next hour may read the
// same as this one), a day is the same reading of the clock on the next or
// the previous date (or the first reading after it that the clock shows, on
// the spring change). Throws EUnknownTimeZone for a zone the database lacks.
astro::Extended StepObservingTime(astro::Extended jdUT, TTimeStep step, const std::string& zone);

// A reading of the site's clock, to the minute.
struct TSiteClockReading {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};

// The site's clock at the instant, rounded to the minute.
TSiteClockReading SiteClockAt(astro::Extended jdUT, const std::string& zone);
// The instant at which the site's clock reads so; of a reading the autumn
// change shows twice the first, of one the spring change skips the reading
// an hour later.
astro::Extended InstantOfSiteClock(const TSiteClockReading& reading, const std::string& zone);

}  // namespace observing
