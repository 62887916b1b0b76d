#pragma once

#include "astro/AngleMath.h"

#include <string>

// Instants as ISO 8601 texts in UTC, for what scripts read and write. The
// calendar is ISO 8601's own, the proleptic Gregorian, for every date
// (1582-10-10 exists, 1500-02-29 does not); years are astronomical, 0000
// being 1 BC and -0001 2 BC.

namespace astro {

// The forms ParseIsoTime takes, as messages and help name them.
inline constexpr const char* IsoTimeForm = "YYYY-MM-DD[THH:MM[:SS[.s]]][Z|+HH|+HHMM|+HH:MM]";

// "2026-12-13T18:04:05Z", rounded to the whole second. Julian dates that
// cannot be a calendar date (not finite, beyond ±10^9 days) raise
// std::out_of_range.
std::string FormatIsoUtc(Extended jdUT);

// The same instant on a clock that is offsetSeconds ahead of UTC, with that
// offset in whole minutes: "2026-12-13T19:04:05+01:00"; the offset is first
// rounded to the minute, so that the text still names the instant exactly.
std::string FormatIsoWithOffset(Extended jdUT, int offsetSeconds);

// "2026-12-13", "2026-12-13T18:04", "2026-12-13t18:04:05.5z", the time also
// after a blank, each with an optional "Z" or offset "+01", "-0330",
// "+01:00"; without one the text is UTC. A fraction of the second may have
// any number of digits. Throws std::invalid_argument naming the text and the
// accepted form for anything else.
Extended ParseIsoTime(const std::string& text);

}  // namespace astro
