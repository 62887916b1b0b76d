#pragma once

#include "astro/AngleMath.h"

// Sidereal time at Greenwich: the hour angle of the equinox.

namespace astro {

// Mean sidereal time of a UT Julian date (the IAU 1982 expression),
// radians in [0, 2π).
Extended GreenwichMeanSiderealTime(Extended jdUT);

// The equation of the equinoxes Δψ cos ε (true obliquity) of a UT Julian
// date, radians: apparent minus mean sidereal time.
Extended EquationOfEquinoxes(Extended jdUT);

// Apparent sidereal time: the mean one plus the equation of the equinoxes,
// Δψ cos ε with the true obliquity of the date, radians in [0, 2π).
Extended GreenwichApparentSiderealTime(Extended jdUT);

// The sidereal day's rate against UT: radians of hour angle per UT day.
inline constexpr Extended SiderealRadiansPerDay = TwoPi * 1.00273790935L;

}  // namespace astro
