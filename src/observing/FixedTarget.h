#pragma once

#include "astro/FixStar.h"

#include <string>

// A place in the sky that keeps its place among the stars: a deep-sky
// object of the chart's data. The Visibility window follows it as it
// follows a star, the place being a star's without proper motion, parallax
// or radial velocity.

namespace chart {
class TDeepSkyObject;
}

namespace observing {

struct TFixedTarget {
    std::string designation;  // "M 42"
    std::string name;         // "Great Orion Nebula"; empty when it has none
    double ra2000 = 0;        // degrees, equator and equinox J2000
    double dec2000 = 0;       // degrees
};

// As the Tonight list names it: its first designation and its common name
// (or its other designation).
TFixedTarget FixedTargetOf(const chart::TDeepSkyObject& object);

// "M 42, Great Orion Nebula"; the designation alone without a name.
std::string FixedTargetTitle(const TFixedTarget& target);

// The star standing at the target's place, its place of the date computed
// as a catalogue star's.
void LoadFixedTarget(astro::TFixStar& star, const TFixedTarget& target);

}  // namespace observing
