#include "astro/ApparentPlace.h"

#include "astro/Aberration.h"
#include "astro/FixStar.h"
#include "astro/Nutation.h"
#include "astro/Precession.h"
#include "astro/TimeScales.h"

#include <algorithm>
#include <cmath>

namespace astro {

namespace {

// 2GM☉ / (c² · 1 au), radians.
constexpr double SchwarzschildRadiusPerAU = 1.97412574336e-8;
// One kilometre per second in astronomical units per Julian year.
constexpr double AuPerYearPerKmPerSecond = 86400.0 * 365.25 / 149597870.7;
// Keeps the deflection finite for a direction through the Sun itself.
constexpr double NearestToTheSun = 1e-6;

using Vector = std::array<double, 3>;

double dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vector normalised(const Vector& v) {
    const double length = std::sqrt(dot(v, v));
    return {v[0] / length, v[1] / length, v[2] / length};
}

Vector unitOf(Extended longitude, Extended latitude) {
    const double l = static_cast<double>(longitude), b = static_cast<double>(latitude);
    return {std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b)};
}

// Bent away from the Sun (e: from the Sun to the observer), to the first
// order in the tiny bending.
Vector bent(const Vector& p, const Vector& e, double bending) {
    const double pe = dot(p, e);
    const double factor = bending / std::max(1 + pe, NearestToTheSun);
    return normalised({p[0] + factor * (e[0] - pe * p[0]), p[1] + factor * (e[1] - pe * p[1]),
                       p[2] + factor * (e[2] - pe * p[2])});
}

TApparentPlace placeOf(const Vector& v) {
    TApparentPlace place;
    place.rightAscension = NormalizePositive(std::atan2(v[1], v[0]));
    place.declination = std::atan2(v[2], std::hypot(v[0], v[1]));
    return place;
}

}  // namespace

void ApplySolarLightDeflection(Extended& ra, Extended& dec, const TSunPlace& sun) {
    const Vector s = unitOf(sun.rightAscension, sun.declination);
    const TApparentPlace place =
        placeOf(bent(unitOf(ra, dec), {-s[0], -s[1], -s[2]}, SchwarzschildRadiusPerAU / static_cast<double>(sun.distance)));
    ra = place.rightAscension;
    dec = place.declination;
}

TStarDirection StarDirectionOf(Extended catalogRA, Extended catalogDec, Extended properMotionRA,
                               Extended properMotionDec, Extended parallaxArcsec, Extended radialVelocityKmPerSecond) {
    const double a = static_cast<double>(catalogRA), d = static_cast<double>(catalogDec);
    const double perYearRA = static_cast<double>(properMotionRA * RadPerArcsec);
    const double perYearDec = static_cast<double>(properMotionDec * RadPerArcsec);
    TStarDirection star;
    star.place = unitOf(catalogRA, catalogDec);
    // Along the directions of growing right ascension and declination.
    const Vector east{-std::sin(a), std::cos(a), 0};
    const Vector north{-std::sin(d) * std::cos(a), -std::sin(d) * std::sin(a), std::cos(d)};
    for (int i = 0; i < 3; ++i) star.motion[i] = perYearRA * east[i] + perYearDec * north[i];
    if (parallaxArcsec > 0) {
        star.parallax = static_cast<double>(parallaxArcsec * RadPerArcsec);
        // The distance is 1/parallax au: the radial velocity in distances a year.
        const double radial = static_cast<double>(radialVelocityKmPerSecond) * AuPerYearPerKmPerSecond * star.parallax;
        for (int i = 0; i < 3; ++i) star.motion[i] += radial * star.place[i];
    }
    return star;
}

TStarDirection StarDirectionOf(const TFixStar& star) {
    return StarDirectionOf(star.CatalogRA(), star.CatalogDec(), star.ProperMotionRA(), star.ProperMotionDec(),
                           star.Parallax(), star.RadialVelocity());
}

std::array<double, 3> StarDirectionAt(const TStarDirection& star, double years, const std::array<double, 3>& earth) {
    // The parallax: the star as seen from the Earth, not from the Sun. For a
    // star without one this takes away an exact zero.
    Vector moved;
    for (int i = 0; i < 3; ++i) moved[i] = star.place[i] + years * star.motion[i] - star.parallax * earth[i];
    return normalised(moved);
}

TApparentPlaceReduction::TApparentPlaceReduction(Extended jdUT) {
    const Extended jdTT = TerrestrialTime(jdUT);
    years_ = static_cast<double>((jdTT - ProperMotionEpoch) / DaysPerYear);
    // The columns of the rotation: the J2000 axes carried to the true
    // equator and equinox of the date.
    const TVector axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int column = 0; column < 3; ++column) {
        TVector v = axes[column];
        PrecessVector(v, PrecessFromJ2000, jdTT);
        ApplyNutation(v, jdTT);
        const double carried[3] = {static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)};
        for (int row = 0; row < 3; ++row) rotation_[row][column] = carried[row];
    }
    const TVector earth = EarthHeliocentricJ2000(jdTT);
    earth_ = {static_cast<double>(earth.x), static_cast<double>(earth.y), static_cast<double>(earth.z)};
    const TVector velocity = EarthVelocityOverLight(jdTT);
    velocity_ = {static_cast<double>(velocity.x), static_cast<double>(velocity.y), static_cast<double>(velocity.z)};
    const TSunPlace sun = SunApparentPlace(jdTT);
    const Vector towardSun = unitOf(sun.rightAscension, sun.declination);
    fromSun_ = {-towardSun[0], -towardSun[1], -towardSun[2]};
    bending_ = SchwarzschildRadiusPerAU / static_cast<double>(sun.distance);
}

TApparentPlace TApparentPlaceReduction::Of(const TStarDirection& star) const {
    const Vector moved = StarDirectionAt(star, years_, earth_);
    Vector p;
    for (int row = 0; row < 3; ++row) p[row] = dot(rotation_[row], moved);
    // Annual aberration: toward the Earth's motion.
    const double along = dot(p, velocity_);
    for (int i = 0; i < 3; ++i) p[i] += velocity_[i] - along * p[i];
    return placeOf(bent(normalised(p), fromSun_, bending_));
}

TApparentPlace StarApparentPlace(const TFixStar& star, Extended jdUT) {
    return TApparentPlaceReduction(jdUT).Of(StarDirectionOf(star));
}

}  // namespace astro
