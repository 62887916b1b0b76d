#include "astro/Aberration.h"

#include "astro/Coordinates.h"

#include <cmath>
#include <limits>

namespace astro {

namespace {

// Constant of aberration, arcseconds.
constexpr Extended Kappa = 20.49552L;

// Below this |cos δ| the position is taken to be at a pole: the division by
// cos δ would turn a meaningless right ascension into an infinity or NaN.
constexpr Extended PoleCosine = 1e-12L;

Extended centuries(Extended jd) { return (jd - 2451545.0L) / 36525.0L; }

// Degrees reduced to [0, 360).
Extended reduceDegrees(Extended degrees) {
    Extended r = std::fmod(degrees, 360.0L);
    if (r < 0) r += 360.0L;
    return r >= 360.0L ? 0.0L : r;
}

// What the correction takes from the Sun for one date: the eccentricity of
// the Earth's orbit, the Sun's true longitude and the longitude of the
// perihelion.
struct SunTerms {
    Extended date = std::numeric_limits<Extended>::quiet_NaN();
    Extended eccentricity = 0;
    Extended cosLongitude = 1, sinLongitude = 0, cosPerihelion = 1, sinPerihelion = 0;
};

SunTerms sunTerms;

}  // namespace

Extended SunMeanLongitude(Extended jd) {
    const Extended t = centuries(jd);
    return DegToRad(reduceDegrees(Poly2(280.46646L, 36000.76983L, 0.0003032L, t)));
}

namespace {

// Whole catalogues are corrected for one date at a time: the Sun's
// longitude and the perihelion are worked out once for that date.
const SunTerms& sunTermsFor(Extended jd) {
    SunTerms& sun = sunTerms;
    if (jd != sun.date) {
        const Extended t = centuries(jd);
        const Extended meanLongitude = SunMeanLongitude(jd);
        const Extended meanAnomaly = DegToRad(Poly2(357.52911L, 35999.05029L, -0.0001537L, t));
        const Extended center = Poly2(1.914602L, -0.004817L, -0.000014L, t) * std::sin(meanAnomaly) +
                                Poly1(0.019993L, -0.000101L, t) * std::sin(2 * meanAnomaly) +
                                0.000289L * std::sin(3 * meanAnomaly);
        const Extended sunLongitude = meanLongitude + DegToRad(center);
        const Extended perihelion = DegToRad(Poly2(102.93735L, 1.71946L, 0.00046L, t));
        sun = {jd,
               Poly2(0.016708634L, -0.000042037L, -0.0000001267L, t),
               std::cos(sunLongitude),
               std::sin(sunLongitude),
               std::cos(perihelion),
               std::sin(perihelion)};
    }
    return sun;
}

}  // namespace

TVector EarthVelocityOverLight(Extended jd) {
    const SunTerms& sun = sunTermsFor(jd);
    SetObliquity(jd);
    const Extended kappa = Kappa * RadPerArcsec;
    const Extended e = sun.eccentricity;
    const Extended alongSun = sun.cosLongitude - e * sun.cosPerihelion;
    return {kappa * (sun.sinLongitude - e * sun.sinPerihelion), -kappa * CosObliquity() * alongSun,
            -kappa * SinObliquity() * alongSun};
}

void ApplyAberration(Extended& ra, Extended& dec, Extended jd) {
    const SunTerms& sun = sunTermsFor(jd);
    const Extended e = sun.eccentricity;

    SetObliquity(jd);
    const Extended cosEps = CosObliquity();
    const Extended tanEps = SinObliquity() / cosEps;

    const Extended cosRa = std::cos(ra), sinRa = std::sin(ra);
    const Extended cosDec = std::cos(dec), sinDec = std::sin(dec);
    const Extended cosSun = sun.cosLongitude, sinSun = sun.sinLongitude;
    const Extended cosPeri = sun.cosPerihelion, sinPeri = sun.sinPerihelion;

    Extended deltaRa = 0;
    if (std::fabs(cosDec) >= PoleCosine) {
        deltaRa = (-Kappa * (cosRa * cosSun * cosEps + sinRa * sinSun) +
                   e * Kappa * (cosRa * cosPeri * cosEps + sinRa * sinPeri)) /
                  cosDec;
    }
    const Extended inEquator = tanEps * cosDec - sinRa * sinDec;
    const Extended deltaDec =
        -Kappa * (cosSun * cosEps * inEquator + cosRa * sinDec * sinSun) +
        e * Kappa * (cosPeri * cosEps * inEquator + cosRa * sinDec * sinPeri);

    ra += deltaRa * RadPerArcsec;
    dec += deltaDec * RadPerArcsec;
}

}  // namespace astro
