#include "astro/Ephemeris.h"

#include <erfa.h>
#include <erfam.h>
#include <libnova/libnova.h>

#include <cmath>
#include <mutex>
#include <stdexcept>

namespace astro {

namespace {

constexpr double J2000 = 2451545.0;
constexpr double KilometresPerAu = ERFA_DAU / 1e3;
// VSOP87 and ELP 2000-82B are referred to the ecliptic and equinox of
// J2000.0; their equator is the one this obliquity turns the ecliptic to.
constexpr double EclipticJ2000Obliquity = 84381.406 * ERFA_DAS2R;
// Terms of ELP 2000-82B smaller than this are left out: within 0.7″ of the
// whole series (1900 to 2100), at a thirtieth of its cost.
constexpr double LunarSeriesPrecision = 1e-7;

TVec3 equatorialOfEcliptic(double x, double y, double z) {
    const double c = std::cos(EclipticJ2000Obliquity);
    const double s = std::sin(EclipticJ2000Obliquity);
    return {x, c * y - s * z, s * y + c * z};
}

// libnova keeps the last date and result of each theory in static
// variables: one caller at a time, whichever thread it runs on.
std::mutex& novaLock() {
    static std::mutex lock;
    return lock;
}

using THelioTheory = void (*)(double, ln_helio_posn*);

THelioTheory theoryOf(TBody planet) {
    switch (planet) {
    case TBody::Mercury: return ln_get_mercury_helio_coords;
    case TBody::Venus: return ln_get_venus_helio_coords;
    case TBody::Mars: return ln_get_mars_helio_coords;
    case TBody::Jupiter: return ln_get_jupiter_helio_coords;
    case TBody::Saturn: return ln_get_saturn_helio_coords;
    case TBody::Uranus: return ln_get_uranus_helio_coords;
    case TBody::Neptune: return ln_get_neptune_helio_coords;
    default: throw std::invalid_argument("not a planet: " + std::string(BodyName(planet)));
    }
}

// ERFA's number of a planet (Mercury 1 … Neptune 8, the Earth-Moon barycentre 3).
int erfaPlanetNumber(TBody planet) {
    const int n = static_cast<int>(planet) - static_cast<int>(TBody::Mercury) + 1;
    return n >= 3 ? n + 1 : n;
}

}  // namespace

TEarthState EarthState(double jdTT) {
    double heliocentric[2][3];
    double barycentric[2][3];
    eraEpv00(J2000, jdTT - J2000, heliocentric, barycentric);
    TEarthState state;
    for (int i = 0; i < 3; ++i) {
        state.heliocentric[i] = heliocentric[0][i];
        state.barycentric[i] = barycentric[0][i];
        state.velocity[i] = barycentric[1][i];
    }
    return state;
}

TVec3 PlanetHeliocentric(TBody planet, double jdTT) {
    ln_helio_posn position{};
    {
        const std::lock_guard<std::mutex> guard(novaLock());
        theoryOf(planet)(jdTT, &position);
    }
    const double l = position.L * ERFA_DD2R;
    const double b = position.B * ERFA_DD2R;
    return equatorialOfEcliptic(position.R * std::cos(b) * std::cos(l), position.R * std::cos(b) * std::sin(l),
                                position.R * std::sin(b));
}

TVec3 PlanetHeliocentricRough(TBody planet, double jdTT) {
    double pv[2][3];
    eraPlan94(J2000, jdTT - J2000, erfaPlanetNumber(planet), pv);
    return {pv[0][0], pv[0][1], pv[0][2]};
}

TVec3 MoonGeocentric(double jdTT) {
    ln_rect_posn position{};
    {
        const std::lock_guard<std::mutex> guard(novaLock());
        ln_get_lunar_geo_posn(jdTT, &position, LunarSeriesPrecision);
    }
    return equatorialOfEcliptic(position.X / KilometresPerAu, position.Y / KilometresPerAu,
                                position.Z / KilometresPerAu);
}

double MoonDistanceRough(double jdTT) {
    double pv[2][3];
    eraMoon98(J2000, jdTT - J2000, pv);
    return eraPm(pv[0]);
}

}  // namespace astro
