#pragma once

// The place of a sky object at the chart epoch, from its mean place for
// J2000.0: linear proper motion, then precession from J2000.0 to the epoch.
// Angles in degrees; the right ascension comes back in (−180°, 180°],
// not reduced to 0..360.

namespace chart {

// Proper motions count from 2000 January 1, 0h, in Julian years.
inline constexpr double ProperMotionEpochJD = 2451544.5;

struct TSkyPlace {
    double RA = 0;
    double Dec = 0;
};

// pmRA is the projected motion cos δ · dα/dt, as catalogues give it, in
// degrees per Julian year; it is divided by cos δ before it moves α. At the
// poles, where that cannot be done, α does not move.
TSkyPlace MovedAndPrecessed(double ra2000, double dec2000, double pmRA, double pmDec, double jd);

TSkyPlace PrecessedFromJ2000(double ra, double dec, double jd);

// The angle in degrees of the rotation that precession from J2000.0 to the
// date is: no place moves by more.
double PrecessionAngle(double jd);

}  // namespace chart
