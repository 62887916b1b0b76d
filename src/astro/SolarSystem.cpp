#include "astro/SolarSystem.h"

#include "astro/BodyPhotometry.h"
#include "astro/SiderealTime.h"
#include "astro/TimeScales.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <stdexcept>

namespace astro {

namespace {

constexpr double J2000 = 2451545.0;
// Light's travel time over one au, in days.
constexpr double LightDaysPerAu = ERFA_AULT / ERFA_DAYSEC;
// The light time from the short theory's distance now: that distance is
// good to 10⁻⁴ of itself and changes by at most 2.2·10⁻⁴ of itself during the
// light time, so the time is within 5 s for Neptune, 0.3 s for Venus, and
// the body moves by less than 0.01″ in it. The full theory is then
// evaluated once, at that time.
// The Sun's bending of the light is not taken for a body within this many
// radians behind the Sun's centre, where it would grow without bound.
constexpr double DeflectionLimit = 1e-6;

TVec3 sum(const TVec3& a, const TVec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
TVec3 difference(const TVec3& a, const TVec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
TVec3 scaled(const TVec3& a, double f) { return {a[0] * f, a[1] * f, a[2] * f}; }
double length(const TVec3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
double separation(const TVec3& a, const TVec3& b) {
    double pa[3] = {a[0], a[1], a[2]};
    double pb[3] = {b[0], b[1], b[2]};
    return eraSepp(pa, pb);
}

void toSpherical(const TVec3& v, Extended& longitude, Extended& latitude) {
    double p[3] = {v[0], v[1], v[2]};
    double theta = 0;
    double phi = 0;
    eraC2s(p, &theta, &phi);
    longitude = eraAnp(theta);
    latitude = phi;
}

TVec3 rotated(const double matrix[3][3], const TVec3& v) {
    double in[3] = {v[0], v[1], v[2]};
    double out[3];
    eraRxp(const_cast<double(*)[3]>(matrix), in, out);
    return {out[0], out[1], out[2]};
}

// Position angle of the midpoint of the bright limb: the direction from the
// body's centre toward the Sun (Meeus's χ).
Extended brightLimb(Extended ra, Extended dec, Extended sunRA, Extended sunDec) {
    return NormalizePositive(ArcTan2(std::cos(sunDec) * std::sin(sunRA - ra),
                                     std::sin(sunDec) * std::cos(dec) -
                                         std::cos(sunDec) * std::sin(dec) * std::cos(sunRA - ra)));
}

// The place of the observer on the true equator and equinox of the date, au.
TVec3 observerOfDate(const TObserverSite& site, Extended jdUT) {
    double earthFixed[3];
    if (eraGd2gc(1, static_cast<double>(site.longitude), static_cast<double>(site.latitude),
                 static_cast<double>(site.height), earthFixed) != 0)
        throw std::invalid_argument("the observing site lies outside the Earth's possible places");
    const double theta = static_cast<double>(GreenwichApparentSiderealTime(jdUT));
    return scaled({earthFixed[0] * std::cos(theta) - earthFixed[1] * std::sin(theta),
                   earthFixed[0] * std::sin(theta) + earthFixed[1] * std::cos(theta), earthFixed[2]},
                  1 / ERFA_DAU);
}

}  // namespace

void CheckSolarSystemRange(Extended jdUT) {
    if (!(jdUT >= SolarSystemFirstJD && jdUT < SolarSystemLastJD))
        throw std::out_of_range("the Sun, the Moon and the planets are computed for the years 1800 to 2200 only");
}

TSolarSystemInstant::TSolarSystemInstant(Extended jdUT) : TSolarSystemInstant(jdUT, TerrestrialTime(jdUT)) {}

TSolarSystemInstant::TSolarSystemInstant(Extended jdUT, Extended jdTT)
    : jdUT_(jdUT), jdTT_(static_cast<double>(jdTT)) {
    CheckSolarSystemRange(jdUT);
    earth_ = EarthState(jdTT_);
    sunBarycentric_ = difference(earth_.barycentric, earth_.heliocentric);
    eraPnm00b(J2000, jdTT_ - J2000, rotation_);
    sunDirection_ = apparent(TBody::Sun).direction;
}

TSolarSystemInstant::TGeometric TSolarSystemInstant::geometric(TBody body) const {
    TGeometric result;
    if (body == TBody::Sun) {
        result.fromEarth = difference(sunBarycentric_, earth_.barycentric);
        result.distance = length(result.fromEarth);
        return result;
    }
    if (body == TBody::Moon) {
        const double lightTime = MoonDistanceRough(jdTT_) * LightDaysPerAu;
        const TVec3 geocentric = MoonGeocentric(jdTT_ - lightTime);
        // The Earth's own move during the light time, as for any body; the
        // aberration takes it back. The distance and the phase are the
        // geocentric ones: the move would change them by up to 37 km.
        result.fromEarth = difference(geocentric, scaled(earth_.velocity, lightTime));
        result.heliocentric = sum(earth_.heliocentric, geocentric);
        result.distance = length(geocentric);
        result.phaseAngle = separation(result.heliocentric, geocentric);
        return result;
    }
    const TVec3 rough = sum(sunBarycentric_, PlanetHeliocentricRough(body, jdTT_));
    const double lightTime = length(difference(rough, earth_.barycentric)) * LightDaysPerAu;
    result.heliocentric = PlanetHeliocentric(body, jdTT_ - lightTime);
    result.fromEarth = difference(sum(sunBarycentric_, result.heliocentric), earth_.barycentric);
    result.distance = length(result.fromEarth);
    result.phaseAngle = separation(result.heliocentric, result.fromEarth);
    result.deflected = true;
    return result;
}

TVec3 TSolarSystemInstant::apparentDirection(const TGeometric& body) const {
    const double distance = length(body.fromEarth);
    double p[3] = {body.fromEarth[0] / distance, body.fromEarth[1] / distance, body.fromEarth[2] / distance};
    const double sunDistance = length(earth_.heliocentric);
    double e[3] = {earth_.heliocentric[0] / sunDistance, earth_.heliocentric[1] / sunDistance,
                   earth_.heliocentric[2] / sunDistance};
    if (body.deflected) {
        const double r = length(body.heliocentric);
        double q[3] = {body.heliocentric[0] / r, body.heliocentric[1] / r, body.heliocentric[2] / r};
        double bent[3];
        eraLd(1.0, p, q, e, sunDistance, DeflectionLimit, bent);
        eraCp(bent, p);
    }
    double v[3] = {earth_.velocity[0] * LightDaysPerAu, earth_.velocity[1] * LightDaysPerAu,
                   earth_.velocity[2] * LightDaysPerAu};
    const double bm1 = std::sqrt(1 - eraPdp(v, v));
    double aberrated[3];
    eraAb(p, v, sunDistance, bm1, aberrated);
    return rotated(rotation_, {aberrated[0], aberrated[1], aberrated[2]});
}

TSolarSystemInstant::TApparent TSolarSystemInstant::apparent(TBody body) const {
    const TGeometric seen = geometric(body);
    return {.direction = apparentDirection(seen),
            .distance = seen.distance,
            .phaseAngle = seen.phaseAngle,
            .geometric = seen.fromEarth,
            .heliocentric = seen.heliocentric};
}

TBodyPlace TSolarSystemInstant::describe(TBody body, const TApparent& apparent) const {
    TBodyPlace place;
    place.body = body;
    toSpherical(apparent.direction, place.rightAscension, place.declination);
    place.distance = apparent.distance;
    place.sunDistance = length(apparent.heliocentric);
    place.phaseAngle = apparent.phaseAngle;
    place.illuminatedFraction = (1 + std::cos(place.phaseAngle)) / 2;
    Extended sunRA = 0;
    Extended sunDec = 0;
    toSpherical(sunDirection_, sunRA, sunDec);
    if (body != TBody::Sun) {
        place.elongation = separation(apparent.direction, sunDirection_);
        place.brightLimbAngle = brightLimb(place.rightAscension, place.declination, sunRA, sunDec);
    }

    TPhotometricGeometry geometry{.sunDistance = place.sunDistance,
                                  .observerDistance = place.distance,
                                  .phaseAngle = place.phaseAngle,
                                  .rings = {}};
    if (body == TBody::Saturn) {
        double toEcliptic[3][3];
        eraEcm06(J2000, jdTT_ - J2000, toEcliptic);
        Extended lambda = 0, beta = 0, l = 0, b = 0;
        toSpherical(rotated(toEcliptic, apparent.geometric), lambda, beta);
        toSpherical(rotated(toEcliptic, apparent.heliocentric), l, b);
        geometry.rings = SaturnRings(lambda, beta, l, b, place.sunDistance, jdTT_);
    }
    place.magnitude = VisualMagnitude(body, geometry);
    place.diameter = ApparentDiameter(body, place.distance);
    return place;
}

TBodyPlace TSolarSystemInstant::Of(TBody body) const { return describe(body, apparent(body)); }

TBodyPlace TSolarSystemInstant::Of(TBody body, const TObserverSite& site) const {
    TApparent seen = apparent(body);
    const TVec3 topocentric =
        difference(scaled(seen.direction, seen.distance), observerOfDate(site, jdUT_));
    seen.distance = length(topocentric);
    seen.direction = scaled(topocentric, 1 / seen.distance);
    TBodyPlace place = describe(body, seen);
    place.horizontal = ObservedPlace(place.rightAscension, place.declination, jdUT_, site);
    return place;
}

TBodyPlace BodyPlace(TBody body, Extended jdUT) { return TSolarSystemInstant(jdUT).Of(body); }

TBodyPlace BodyPlace(TBody body, Extended jdUT, const TObserverSite& site) {
    return TSolarSystemInstant(jdUT).Of(body, site);
}

}  // namespace astro
