#pragma once

#include "astro/AngleMath.h"
#include "catalogue/StarRow.h"

namespace astro {
class TFixStar;
}

namespace catalogue {

// Loads a catalogue row into a fixed star and computes its place for the
// Julian date: catalogue position (radians), proper motion (arcseconds per
// year), parallax (arcseconds), radial velocity (km/s), constellation,
// magnitude, HR number and display name, then
// Calculate. NULL numbers load as 0 and a NULL constellation as no text.
// Precession and aberration keep the star's settings; nutation is set as
// given. The main window's current star and the command line's places both
// come from here.
void LoadFixStar(astro::TFixStar& star, const TStarRow& row, bool applyNutation, astro::Extended jd);

}  // namespace catalogue
