#include "astro/Coordinates.h"

#include "astro/FastTrig.h"

#include <array>
#include <cmath>
#include <utility>

namespace astro {

namespace {

struct Obliquity {
    Extended date;
    Extended obliquity;
    Extended cosine;
    Extended sine;
};

Obliquity computeObliquity(Extended jd) {
    const Extended eps = ObliquityOfDate(jd);
    return {jd, eps, std::cos(eps), std::sin(eps)};
}

// The cached obliquity, and the one it replaced: precessing alternately to
// and from J2000.0 (as the chart does between two epochs) flips between two
// dates on every call, and keeping the previous one spares recomputing it.
struct ObliquityCache {
    Obliquity current;
    Obliquity previous;
};

// A function-local static, so that other units' start-up code can rely on it
// whatever the order of static initialisation.
ObliquityCache& obliquityCache() {
    static ObliquityCache cache = {computeObliquity(2451544.5L), computeObliquity(2451544.5L)};
    return cache;
}

const Obliquity& currentObliquity() { return obliquityCache().current; }

}  // namespace

TVector SphToVec(Extended longitude, Extended latitude, Extended distance) {
    Extended sinLon, cosLon, sinLat, cosLat;
    FastSinCos(longitude, sinLon, cosLon);
    FastSinCos(latitude, sinLat, cosLat);
    return {distance * cosLat * cosLon, distance * cosLat * sinLon, distance * sinLat};
}

TVector SphToVec(const TSpherical& position) {
    return SphToVec(position.longitude, position.latitude, position.distance);
}

TSpherical VecToSph(const TVector& v) {
    const Extended r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (r == 0) return {0, 0, 0};
    // π/2 − arccos(z/r) written as the arctangent of z over the distance
    // from the axis, which keeps its accuracy next to the poles.
    return {FastArcTan2(v.y, v.x), FastArcTan2(v.z, std::sqrt(v.x * v.x + v.y * v.y)), r};
}

TVector R1(const TVector& v, Extended sine, Extended cosine) {
    return {v.x, cosine * v.y + sine * v.z, -sine * v.y + cosine * v.z};
}

TVector R3(const TVector& v, Extended sine, Extended cosine) {
    return {cosine * v.x + sine * v.y, -sine * v.x + cosine * v.y, v.z};
}

TVector R1(const TVector& v, Extended a) { return R1(v, std::sin(a), std::cos(a)); }

TVector R3(const TVector& v, Extended a) { return R3(v, std::sin(a), std::cos(a)); }

Extended ObliquityOfDate(Extended jd) {
    // Laskar's series, arcseconds, powers 0..10 of Julian millennia from J2000.0.
    static constexpr std::array<Extended, 11> coefficients = {
        84381.448L,     -468.093L,        -0.0155L,       1.99925L,
        -0.005138L,     -0.0024967L,      -0.00003905L,   0.000000712L,
        0.0000002787L,  0.00000000579L,   0.000000000245L};
    const Extended u = (jd - 2451545.0L) / 365250.0L;
    Extended sum = 0;
    for (auto it = coefficients.rbegin(); it != coefficients.rend(); ++it) sum = sum * u + *it;
    return sum * RadPerArcsec;
}

void SetObliquity(Extended jd) {
    ObliquityCache& cache = obliquityCache();
    if (jd == cache.current.date) return;
    if (jd == cache.previous.date) {
        std::swap(cache.current, cache.previous);
        return;
    }
    cache.previous = cache.current;
    cache.current = computeObliquity(jd);
}

Extended ObliquityDate() { return currentObliquity().date; }

Extended MeanObliquity() { return currentObliquity().obliquity; }

Extended CosObliquity() { return currentObliquity().cosine; }

Extended SinObliquity() { return currentObliquity().sine; }

TSpherical EclipticToEquatorial(const TSpherical& ecliptic) {
    const Obliquity& eps = currentObliquity();
    return VecToSph(R1(SphToVec(ecliptic), -eps.sine, eps.cosine));
}

TSpherical EquatorialToEcliptic(const TSpherical& equatorial) {
    const Obliquity& eps = currentObliquity();
    return VecToSph(R1(SphToVec(equatorial), eps.sine, eps.cosine));
}

}  // namespace astro
