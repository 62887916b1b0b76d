#include "astro/ApparentPlace.h"

#include "astro/Coordinates.h"
#include "astro/FixStar.h"
#include "astro/TimeScales.h"

#include <algorithm>
#include <cmath>

namespace astro {

namespace {

// 2GM☉ / (c² · 1 au), radians.
constexpr Extended SchwarzschildRadiusPerAU = 1.97412574336e-8L;
// Keeps the deflection finite for a direction through the Sun itself.
constexpr Extended NearestToTheSun = 1e-6L;

}  // namespace

void ApplySolarLightDeflection(Extended& ra, Extended& dec, const TSunPlace& sun) {
    const TVector p = SphToVec(ra, dec, 1);
    const TVector s = SphToVec(sun.rightAscension, sun.declination, 1);
    // e points from the Sun to the observer.
    const TVector e{-s.x, -s.y, -s.z};
    const Extended pe = p.x * e.x + p.y * e.y + p.z * e.z;
    const Extended factor = SchwarzschildRadiusPerAU / sun.distance / std::max(1 + pe, NearestToTheSun);
    const TVector bent{p.x + factor * (e.x - pe * p.x), p.y + factor * (e.y - pe * p.y),
                       p.z + factor * (e.z - pe * p.z)};
    const TSpherical place = VecToSph(bent);
    ra = NormalizePositive(place.longitude);
    dec = place.latitude;
}

TApparentPlace StarApparentPlace(TFixStar& star, Extended jdUT) {
    const Extended jdTT = TerrestrialTime(jdUT);
    star.SetPrecession(true);
    star.SetNutation(true);
    star.SetAberration(true);
    star.Calculate(jdTT);
    TApparentPlace place{star.RAOfDate(), star.DecOfDate()};
    ApplySolarLightDeflection(place.rightAscension, place.declination, SunApparentPlace(jdTT));
    return place;
}

}  // namespace astro
