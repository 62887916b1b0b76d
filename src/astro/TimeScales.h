#pragma once

#include "astro/AngleMath.h"

// Universal and terrestrial time. Instants are Julian dates in UT (UTC
// taken for UT1: the difference stays below a second); the theories of
// the Sun, nutation and precession run on TT = UT + ΔT.

namespace astro {

inline constexpr Extended SecondsPerDay = 86400;

// ΔT of the date from the table in force, in seconds.
Extended DeltaTSeconds(Extended jdUT);

// The same instant as a TT Julian date.
Extended TerrestrialTime(Extended jdUT);

}  // namespace astro
