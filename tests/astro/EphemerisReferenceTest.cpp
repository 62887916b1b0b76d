#include "astro/AngleMath.h"
#include "astro/ApparentPlace.h"
#include "astro/HorizontalCoordinates.h"
#include "astro/SolarSystem.h"
#include "astro/TimeScales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

// The apparent places against a modern numerical ephemeris: published
// geocentric places of the Sun, the Moon and the planets computed from the
// JPL Development Ephemerides, on the true equator and equinox of the date
// (the frame the program gives, so no conversion is needed). The theories
// the program uses (VSOP87 and ELP 2000-82B) and its reductions must stay
// within 5″ for the Sun and the planets and 10″ for the Moon.
//
// Sources, per block below:
//  [N] NOVAS with DE405 (light time, deflection, aberration, IAU precession
//      and nutation), apparent place of date at the stated TT instants, as
//      quoted in the test suite of Skyfield: github.com/skyfielders/python-skyfield,
//      skyfield/tests/test_against_novas.py (the "radec(epoch='date')" values
//      of the test_<body>_geocentric_date0…3 cases). DE405 gives the outer
//      planets' system barycentres: the planets' own centres lie within
//      0.1″ of them as seen from the Earth.
//  [H] JPL Horizons (DE-based), geocentric apparent place of date for
//      1980 March 25, 0h UTC, as quoted in Astropy's test suite:
//      github.com/astropy/astropy, astropy/coordinates/tests/test_solar_system.py
//      (class TestPositionsGeocentric).

namespace {

using namespace astro;

constexpr Extended PlanetWithinArcsec = 5;
constexpr Extended MoonWithinArcsec = 10;

Extended hms(int h, int m, Extended s) { return (h + m / 60.0L + s / 3600) * 15; }
Extended dms(int d, int m, Extended s) { return d + (d < 0 ? -1 : 1) * (m / 60.0L + s / 3600); }

struct TReferencePlace {
    const char* source;
    TBody body;
    Extended jdTT;
    Extended ra, dec;  // degrees, true equator and equinox of the date
};

// The NOVAS instants: 1969 July 20, 20h18m TT; 1990 May 19.0; 2000 January 1.5; 2012 August 24.0.
constexpr Extended N1969 = 2440423.345833333L;
constexpr Extended N1990 = 2448031.5L;
constexpr Extended N2000 = 2451545.0L;
constexpr Extended N2012 = 2456164.5L;

// 1980 March 25, 0h UTC; TT = UTC + 19 s (TAI − UTC then) + 32.184 s.
constexpr Extended H1980UTC = 2444323.5L;
constexpr Extended H1980 = H1980UTC + 51.184L / 86400;

// The NOVAS values are right ascensions in hours and declinations in degrees.
TReferencePlace novas(TBody body, Extended jdTT, Extended raHours, Extended dec) {
    return {"N", body, jdTT, raHours * 15, dec};
}

const TReferencePlace References[] = {
    // [N] Skyfield, test_against_novas.py
    novas(TBody::Sun, N1969, 8.000108116572395L, 20.58493093599604L),
    novas(TBody::Sun, N1990, 3.7666292045824337L, 19.87917377230974L),
    novas(TBody::Sun, N2000, 18.75183797477899L, -23.032488638722818L),
    novas(TBody::Sun, N2012, 10.279264504672037L, 10.68850786534133L),
    novas(TBody::Moon, N1969, 12.446262111681095L, -4.3782279425133765L),
    novas(TBody::Moon, N1990, 23.668278096873856L, 1.805189185726724L),
    novas(TBody::Moon, N2000, 14.82957327176072L, -10.897905576905867L),
    novas(TBody::Moon, N2012, 16.403831131432188L, -20.96508913558473L),
    novas(TBody::Mercury, N1969, 7.874971625095716L, 22.415970392044663L),
    novas(TBody::Mercury, N1990, 2.461676722646477L, 11.20778549324496L),
    novas(TBody::Mercury, N2000, 18.138225455402914L, -24.418845803732097L),
    novas(TBody::Mercury, N2012, 9.307566088097712L, 16.631743449679668L),
    novas(TBody::Venus, N1969, 4.93668626355443L, 20.166644671858098L),
    novas(TBody::Venus, N1990, 1.1534174784892792L, 5.277365365528824L),
    novas(TBody::Venus, N2000, 15.99279010971033L, -18.448718976425834L),
    novas(TBody::Venus, N2012, 7.188033727750362L, 19.851678563902254L),
    novas(TBody::Mars, N1969, 15.99950982315885L, -24.046277103674843L),
    novas(TBody::Mars, N1990, 23.536847630733252L, -4.935089760397493L),
    novas(TBody::Mars, N2000, 22.034417492807563L, -13.182689288940114L),
    novas(TBody::Mars, N2012, 13.9057161859901L, -12.184654273116957L),
    novas(TBody::Jupiter, N1969, 12.07798204538282L, 0.8216129394812306L),
    novas(TBody::Jupiter, N1990, 6.755383083025231L, 23.18268469367657L),
    novas(TBody::Jupiter, N2000, 1.5911888424331277L, 8.594250857972389L),
    novas(TBody::Jupiter, N2012, 4.835670404865467L, 21.670586389437943L),
    novas(TBody::Saturn, N1969, 2.4352879582290172L, 11.911566107576897L),
    novas(TBody::Saturn, N1990, 19.805277718955743L, -20.958164640919684L),
    novas(TBody::Saturn, N2000, 2.5843611215084574L, 12.614774672730574L),
    novas(TBody::Saturn, N2012, 13.639628746850631L, -7.7232016421026195L),
    novas(TBody::Uranus, N1969, 12.061052547705433L, 0.377499692903586L),
    novas(TBody::Uranus, N1990, 18.659361133085376L, -23.447681812488966L),
    novas(TBody::Uranus, N2000, 21.164987614252272L, -17.020320613172007L),
    novas(TBody::Uranus, N2012, 0.5005500654503398L, 2.4297793410408026L),
    novas(TBody::Neptune, N1969, 15.608486730597074L, -17.58379328551931L),
    novas(TBody::Neptune, N1990, 19.02716408230529L, -21.808047913986798L),
    novas(TBody::Neptune, N2000, 20.36218815756048L, -19.213233798897665L),
    novas(TBody::Neptune, N2012, 22.2643158309744L, -11.437330191299896L),
    // [H] Astropy, test_solar_system.py: to 0.01 s in right ascension and 0.1″ in declination.
    {"H", TBody::Sun, H1980, hms(0, 16, 31.00L), dms(1, 47, 16.9L)},
    {"H", TBody::Moon, H1980, hms(7, 32, 2.62L), dms(18, 34, 5.0L)},
    {"H", TBody::Mercury, H1980, hms(22, 41, 47.78L), dms(-8, 29, 32.0L)},
    {"H", TBody::Jupiter, H1980, hms(10, 17, 12.82L), dms(12, 2, 57.0L)},
};

TEST(EphemerisReference, ApparentPlacesAgreeWithTheNumericalEphemeris) {
    std::map<std::string, Extended> largest;
    for (const TReferencePlace& r : References) {
        // The geocentric apparent place depends on TT alone; the universal
        // time is given from the program's own ΔT.
        const Extended jdUT = r.jdTT - DeltaTSeconds(r.jdTT) / SecondsPerDay;
        const TBodyPlace place = TSolarSystemInstant(jdUT, r.jdTT).Of(r.body);
        const Extended offset =
            AngularSeparation(place.rightAscension, place.declination, DegToRad(r.ra), DegToRad(r.dec)) /
            RadPerArcsec;
        const Extended within = r.body == TBody::Moon ? MoonWithinArcsec : PlanetWithinArcsec;
        EXPECT_LT(offset, within) << r.source << " " << BodyName(r.body) << " JD(TT) " << std::to_string(r.jdTT);
        Extended& worst = largest[std::string(BodyName(r.body))];
        worst = std::max(worst, offset);
    }
    for (const auto& [body, worst] : largest) RecordProperty(body, std::to_string(static_cast<double>(worst)));
}

// The ends of the period, from a site: JPL Horizons (DE431; Mars from
// mar097, Neptune from nep090 and DE435) for an observer at 29° N, 279° E,
// 10 m, every ten days from 1900 to 2100 (Neptune from 1960 to 2020), as
// kept in the test data of Astronomy Engine: github.com/cosinekitty/astronomy,
// generate/horizons/<Body>.txt and airless_Moon.txt. The columns used are
// the astrometric places (ICRF, J2000) seen from the site, corrected for the
// light time alone; the program's star reduction carries them to the true
// equator and equinox of the date with aberration and the Sun's bending of
// the light, which is how Horizons makes its apparent places. (What it
// leaves out, the aberration of the Earth's rotation, is 0.3″ here.) The
// times are UT1 before 1962 (TT from the program's ΔT, within a second of
// the one Horizons used) and UTC after, with the leap seconds known in 2019
// held for the future: TT = UTC + 37 s + 32.184 s in 2099.
struct TSitePlace {
    const char* date;
    TBody body;
    Extended jdUT, jdTT;
    Extended ra, dec;  // astrometric, degrees
};

constexpr Extended H2099 = 2488060.5L;  // 2099 December 23, 0h UTC
constexpr Extended H2099TT = H2099 + 69.184L / 86400;

// A row before 1962, at 0h UT1 of a Julian date.
TSitePlace inUT1(const char* date, Extended jd, TBody body, Extended ra, Extended dec) {
    return {date, body, jd, jd + DeltaTSeconds(jd) / SecondsPerDay, ra, dec};
}
TSitePlace early(TBody body, Extended ra, Extended dec) { return inUT1("1900-01-01", 2415020.5L, body, ra, dec); }
TSitePlace late(TBody body, Extended ra, Extended dec) { return {"2099-12-23", body, H2099, H2099TT, ra, dec}; }

TEST(EphemerisReference, PlacesFromASiteAgreeAtTheEndsOfThePeriod) {
    const TObserverSite site{.latitude = DegToRad(29.0L), .longitude = DegToRad(279.0L - 360), .height = 10};
    const TSitePlace cases[] = {
        early(TBody::Sun, 282.55694L, -22.95057L),
        early(TBody::Moon, 273.23023L, -22.64126L),
        early(TBody::Mercury, 259.63422L, -21.98156L),
        early(TBody::Venus, 310.64443L, -19.96248L),
        early(TBody::Mars, 286.68085L, -23.49769L),
        early(TBody::Jupiter, 240.63084L, -19.88030L),
        inUT1("1900-03-22", 2415100.5L, TBody::Saturn, 276.46756L, -22.31040L),
        early(TBody::Uranus, 250.00957L, -22.11638L),
        inUT1("1960-01-01", 2436934.5L, TBody::Neptune, 217.42592L, -12.92922L),
        late(TBody::Sun, 270.04789L, -23.42704L),
        late(TBody::Moon, 33.68928L, 17.11240L),
        late(TBody::Mercury, 272.38483L, -25.08889L),
        late(TBody::Venus, 310.75828L, -20.22778L),
        late(TBody::Mars, 22.60093L, 10.26177L),
        late(TBody::Jupiter, 197.78276L, -6.19199L),
        late(TBody::Saturn, 202.78323L, -6.95833L),
        late(TBody::Uranus, 15.29853L, 5.83286L),
    };
    std::map<std::string, Extended> largest;
    for (const TSitePlace& c : cases) {
        const TBodyPlace place = TSolarSystemInstant(c.jdUT, c.jdTT).Of(c.body, site);
        const TApparentPlace reference =
            TApparentPlaceReduction(c.jdUT).Of(StarDirectionOf(DegToRad(c.ra), DegToRad(c.dec), 0, 0));
        const Extended offset = AngularSeparation(place.rightAscension, place.declination,
                                                  reference.rightAscension, reference.declination) /
                                RadPerArcsec;
        const Extended within = c.body == TBody::Moon ? MoonWithinArcsec : PlanetWithinArcsec;
        EXPECT_LT(offset, within) << BodyName(c.body) << " " << c.date;
        Extended& worst = largest[std::string(BodyName(c.body))];
        worst = std::max(worst, offset);
    }
    for (const auto& [body, worst] : largest) RecordProperty(body, std::to_string(static_cast<double>(worst)));
}

}  // namespace
