#include "observing/TonightList.h"

#include "astro/BodyRiseTransitSet.h"
#include "astro/ConstellationBoundaries.h"
#include "astro/Constellations.h"
#include "astro/Precession.h"
#include "astro/SiderealTime.h"
#include "astro/SolarSystem.h"
#include "observing/StarPass.h"
#include "observing/TimeSpans.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace observing {

using astro::Extended;

namespace {

// The planets and the Moon are followed at these steps through the dark
// parts; a change above or below the limit is narrowed to the second, the
// highest point refined between the steps either side.
constexpr Extended BodyStep = 10.0L / 1440;
constexpr Extended Second = 1.0L / 86400;

constexpr std::array<astro::TBody, 8> ListedBodies = {
    astro::TBody::Moon,    astro::TBody::Mercury, astro::TBody::Venus,   astro::TBody::Mars,
    astro::TBody::Jupiter, astro::TBody::Saturn,  astro::TBody::Uranus,  astro::TBody::Neptune,
};

bool sameLetters(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool kindWanted(const TTonightCriteria& criteria, TTonightKind kind) {
    return criteria.kinds.empty() || criteria.kinds.contains(kind);
}

bool magnitudeWanted(const TTonightCriteria& criteria, const std::optional<double>& magnitude) {
    return !criteria.magnitudeLimit || (magnitude && *magnitude <= *criteria.magnitudeLimit);
}

bool constellationWanted(const TTonightCriteria& criteria, const std::string& constellation) {
    return criteria.constellation.empty() || sameLetters(criteria.constellation, constellation);
}

std::array<double, 3> unitVector(Extended ra, Extended dec) {
    return {static_cast<double>(std::cos(dec) * std::cos(ra)), static_cast<double>(std::cos(dec) * std::sin(ra)),
            static_cast<double>(std::sin(dec))};
}

double separationDegrees(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    const std::array<double, 3> cross = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                         a[0] * b[1] - a[1] * b[0]};
    return std::atan2(std::hypot(cross[0], cross[1], cross[2]), dot) * 180 / M_PI;
}

std::string dateText(const TNightDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// The sky through the dark parts at the bodies' steps: the planets' and the
// Moon's topocentric places, asked once per instant for all of them.
struct TBodySamples {
    std::vector<Extended> instants;                     // each dark part's steps, part after part
    std::vector<std::size_t> partStart;                 // index of each part's first instant
    std::vector<std::array<Extended, 8>> altitudes;     // by ListedBodies
    std::vector<std::array<double, 3>> moonDirections;  // the Moon's, as unit vectors
};

TBodySamples sampleBodies(const std::vector<TTimeSpan>& parts, const astro::TObserverSite& site,
                          const std::array<bool, 8>& wanted) {
    TBodySamples samples;
    for (const TTimeSpan& part : parts) {
        samples.partStart.push_back(samples.instants.size());
        for (Extended jd : StepInstants(part, BodyStep)) {
            const astro::TSolarSystemInstant instant(jd);
            std::array<Extended, 8> altitudes{};
            for (std::size_t b = 0; b < ListedBodies.size(); ++b) {
                if (!wanted[b] && ListedBodies[b] != astro::TBody::Moon) continue;
                const astro::TBodyPlace place = instant.Of(ListedBodies[b], site);
                altitudes[b] = place.horizontal->altitude;
                if (ListedBodies[b] == astro::TBody::Moon)
                    samples.moonDirections.push_back(unitVector(place.rightAscension, place.declination));
            }
            samples.instants.push_back(jd);
            samples.altitudes.push_back(altitudes);
        }
    }
    samples.partStart.push_back(samples.instants.size());
    return samples;
}

// The Moon's direction at an instant of the dark parts, between the steps
// on a straight line (it moves 5' in ten minutes).
std::array<double, 3> moonDirectionAt(const TBodySamples& samples, Extended jd) {
    const auto after = std::lower_bound(samples.instants.begin(), samples.instants.end(), jd);
    if (after == samples.instants.begin()) return samples.moonDirections.front();
    if (after == samples.instants.end()) return samples.moonDirections.back();
    const std::size_t i = static_cast<std::size_t>(after - samples.instants.begin());
    const double t = static_cast<double>((jd - samples.instants[i - 1]) / (samples.instants[i] - samples.instants[i - 1]));
    std::array<double, 3> direction{};
    for (int k = 0; k < 3; ++k)
        direction[k] = samples.moonDirections[i - 1][k] * (1 - t) + samples.moonDirections[i][k] * t;
    return direction;
}

struct TListContext {
    const TTonightNight& night;
    const TTonightCriteria& criteria;
    astro::TObserverSite site;
    Extended minimumAltitude = 0;  // radians
    Extended equationOfEquinoxes = 0;
    std::vector<Extended> partSidereal;  // apparent sidereal time at each dark part's start
    Extended noonSidereal = 0;
    TBodySamples bodies;
};

Extended siderealAt(const TListContext& context, Extended jd) {
    return astro::GreenwichMeanSiderealTime(jd) + context.equationOfEquinoxes;
}

// A fixed place's row, without its identity: none when it is not above the
// limit long enough in the dark parts.
std::optional<TTonightRow> fixedRow(const TListContext& context, const astro::TApparentPlace& place) {
    TTonightRow row;
    Extended bestAltitude = -10;
    for (std::size_t p = 0; p < context.night.darkParts.size(); ++p) {
        const Extended hourAngle = context.partSidereal[p] + context.site.longitude - place.rightAscension;
        const TStarPass pass = StarPassIn(context.night.darkParts[p], hourAngle, place.declination,
                                          context.site.latitude, context.minimumAltitude);
        row.observable.insert(row.observable.end(), pass.above.begin(), pass.above.end());
        if (pass.bestAltitude > bestAltitude) {
            bestAltitude = pass.bestAltitude;
            row.best = pass.best;
        }
    }
    row.minutes = TotalMinutes(row.observable);
    if (row.observable.empty() || row.minutes < context.criteria.minimumMinutes) return std::nullopt;
    row.from = row.observable.front().from;
    row.to = row.observable.back().to;
    const astro::TObservedPlace observed =
        astro::ObservedPlaceAt(place.rightAscension, place.declination, siderealAt(context, row.best), context.site);
    row.altitude = static_cast<double>(astro::RadToDeg(observed.altitude));
    row.azimuth = static_cast<double>(astro::RadToDeg(observed.azimuth));
    row.transit = NextTransit(context.night.localNoonJD,
                              context.noonSidereal + context.site.longitude - place.rightAscension);
    row.rightAscension = static_cast<double>(astro::RadToDeg(place.rightAscension));
    row.declination = static_cast<double>(astro::RadToDeg(place.declination));
    row.moonSeparation = separationDegrees(moonDirectionAt(context.bodies, row.best),
                                           unitVector(place.rightAscension, place.declination));
    return row;
}

void addStars(const TListContext& context, const TTonightSources& sources,
              const astro::TApparentPlaceReduction& reduction, std::vector<TTonightRow>& rows) {
    if (!kindWanted(context.criteria, TTonightKind::Star)) return;
    for (const TTonightStar& star : sources.stars) {
        if (!magnitudeWanted(context.criteria, star.magnitude) ||
            !constellationWanted(context.criteria, star.constellation))
            continue;
        std::optional<TTonightRow> row = fixedRow(context, reduction.Of(star.direction));
        if (!row) continue;
        row->object = {TTonightKind::Star, star.hr, -1, std::nullopt};
        row->designation = star.designation;
        row->name = star.name;
        row->kindText = TonightKindText(TTonightKind::Star);
        row->magnitude = star.magnitude;
        row->constellation = star.constellation;
        row->ra2000 = star.ra2000;
        row->dec2000 = star.dec2000;
        rows.push_back(std::move(*row));
    }
}

void addDeepSky(const TListContext& context, const TTonightSources& sources,
                const astro::TApparentPlaceReduction& reduction, std::vector<TTonightRow>& rows) {
    for (const TTonightDeepSky& object : sources.deepSky) {
        if (!kindWanted(context.criteria, object.kind) || !magnitudeWanted(context.criteria, object.magnitude) ||
            !constellationWanted(context.criteria, object.constellation))
            continue;
        std::optional<TTonightRow> row = fixedRow(context, reduction.Of(object.direction));
        if (!row) continue;
        row->object = {object.kind, 0, object.slot, std::nullopt};
        row->designation = object.designation;
        row->name = object.name;
        row->kindText = TonightKindText(object.kind);
        row->magnitude = object.magnitude;
        row->constellation = object.constellation;
        row->ra2000 = object.ra2000;
        row->dec2000 = object.dec2000;
        rows.push_back(std::move(*row));
    }
}

// The body's highest point near a step: narrowed by golden sections
// between the steps either side.
Extended bodyPeak(astro::TBody body, const astro::TObserverSite& site, Extended from, Extended to) {
    const auto altitude = [&](Extended jd) {
        return astro::TSolarSystemInstant(jd).Of(body, site).horizontal->altitude;
    };
    constexpr Extended ratio = 0.6180339887498949L;
    Extended a = from, b = to;
    Extended c = b - ratio * (b - a), d = a + ratio * (b - a);
    Extended fc = altitude(c), fd = altitude(d);
    while (b - a > Second) {
        if (fc >= fd) {
            b = d, d = c, fd = fc;
            c = b - ratio * (b - a);
            fc = altitude(c);
        } else {
            a = c, c = d, fc = fd;
            d = a + ratio * (b - a);
            fd = altitude(d);
        }
    }
    return (a + b) / 2;
}

std::optional<TTonightRow> bodyRow(const TListContext& context, std::size_t b) {
    const astro::TBody body = ListedBodies[b];
    const TBodySamples& samples = context.bodies;
    const auto above = [&](Extended jd) {
        return astro::TSolarSystemInstant(jd).Of(body, context.site).horizontal->altitude >= context.minimumAltitude;
    };
    TTonightRow row;
    std::size_t highest = 0;
    for (std::size_t p = 0; p + 1 < samples.partStart.size(); ++p) {
        const std::size_t first = samples.partStart[p], end = samples.partStart[p + 1];
        std::vector<Extended> instants(samples.instants.begin() + static_cast<std::ptrdiff_t>(first),
                                       samples.instants.begin() + static_cast<std::ptrdiff_t>(end));
        std::vector<bool> answers;
        for (std::size_t i = first; i < end; ++i) {
            answers.push_back(samples.altitudes[i][b] >= context.minimumAltitude);
            if (samples.altitudes[i][b] > samples.altitudes[highest][b]) highest = i;
        }
        const std::vector<TTimeSpan> spans = SpansWhere(above, instants, answers);
        row.observable.insert(row.observable.end(), spans.begin(), spans.end());
    }
    row.minutes = TotalMinutes(row.observable);
    if (row.observable.empty() || row.minutes < context.criteria.minimumMinutes) return std::nullopt;
    row.from = row.observable.front().from;
    row.to = row.observable.back().to;
    // The highest point lies between the steps beside the highest one, within its part.
    const auto part = std::upper_bound(samples.partStart.begin(), samples.partStart.end(), highest) - 1;
    const std::size_t partFirst = *part, partEnd = *(part + 1);
    const Extended from = samples.instants[highest > partFirst ? highest - 1 : highest];
    const Extended to = samples.instants[highest + 1 < partEnd ? highest + 1 : highest];
    row.best = from < to ? bodyPeak(body, context.site, from, to) : from;

    const astro::TSolarSystemInstant instant(row.best);
    const astro::TBodyPlace place = instant.Of(body, context.site);
    const TTonightKind kind = body == astro::TBody::Moon ? TTonightKind::Moon : TTonightKind::Planet;
    row.object = {kind, 0, -1, body};
    row.designation = std::string(astro::BodyName(body));
    row.name = row.designation;
    row.kindText = TonightKindText(kind);
    row.magnitude = static_cast<double>(place.magnitude);
    row.altitude = static_cast<double>(astro::RadToDeg(place.horizontal->altitude));
    row.azimuth = static_cast<double>(astro::RadToDeg(place.horizontal->azimuth));
    row.transit = astro::BodyRiseTransitSet(body, context.site, context.night.localNoonJD).transit;
    row.rightAscension = static_cast<double>(astro::RadToDeg(place.rightAscension));
    row.declination = static_cast<double>(astro::RadToDeg(place.declination));
    Extended ra = place.rightAscension, dec = place.declination;
    astro::PrecessPosition(astro::PrecessToJ2000, ra, dec, row.best);
    row.ra2000 = static_cast<double>(astro::RadToDeg(astro::NormalizePositive(ra)));
    row.dec2000 = static_cast<double>(astro::RadToDeg(dec));
    row.constellation = std::string(astro::ConstellationAbbr[astro::ConstellationAtJ2000(ra, dec)]);
    if (body != astro::TBody::Moon) {
        const astro::TBodyPlace moon = instant.Of(astro::TBody::Moon, context.site);
        row.moonSeparation = separationDegrees(unitVector(moon.rightAscension, moon.declination),
                                               unitVector(place.rightAscension, place.declination));
    }
    return row;
}

void addBodies(const TListContext& context, const std::array<bool, 8>& wanted, std::vector<TTonightRow>& rows) {
    for (std::size_t b = 0; b < ListedBodies.size(); ++b) {
        if (!wanted[b]) continue;
        std::optional<TTonightRow> row = bodyRow(context, b);
        if (row && magnitudeWanted(context.criteria, row->magnitude) &&
            constellationWanted(context.criteria, row->constellation))
            rows.push_back(std::move(*row));
    }
}

std::string emptyReasonOf(const TTonightNight& night, const TTonightCriteria& criteria) {
    if (!night.darkWindow) return night.noDarknessReason;
    const std::string darkness(DarknessName(night.darkness));
    if (night.darkParts.empty())
        return "The Moon is up all through the " + darkness + " darkness of the night of " + dateText(night.date) +
               ": no moonless time to list.";
    char limits[96];
    std::snprintf(limits, sizeof limits, "above %g° for %g minutes", criteria.minimumAltitude,
                  criteria.minimumMinutes);
    return "Nothing of the chosen kinds, magnitudes and constellation stands " + std::string(limits) + " in the " +
           (criteria.moonless ? "moonless " : "") + darkness + " darkness of the night of " + dateText(night.date) +
           ".";
}

}  // namespace

TTonightList ComputeTonightList(const TTonightSources& sources, const TObservingSite& site, const TNightDate& date,
                                const TTonightCriteria& criteria) {
    return ComputeTonightList(sources, TonightNightOf(site, date, criteria), criteria);
}

TTonightList ComputeTonightList(const TTonightSources& sources, const TTonightNight& night,
                                const TTonightCriteria& criteria) {
    TTonightList list{night, criteria, {}, {}};
    if (night.darkParts.empty()) {
        list.emptyReason = emptyReasonOf(night, criteria);
        return list;
    }
    TListContext context{night, criteria, ObserverSiteOf(night.site), astro::DegToRad(criteria.minimumAltitude),
                         0, {}, 0, {}};
    // One apparent place per night: over a day a star's moves by well under
    // an arcsecond, and so does the equation of the equinoxes.
    const Extended middle = (night.darkWindow->from + night.darkWindow->to) / 2;
    context.equationOfEquinoxes = astro::EquationOfEquinoxes(middle);
    for (const TTimeSpan& part : night.darkParts) context.partSidereal.push_back(siderealAt(context, part.from));
    context.noonSidereal = siderealAt(context, night.localNoonJD);
    std::array<bool, 8> wanted{};
    for (std::size_t b = 0; b < ListedBodies.size(); ++b)
        wanted[b] = kindWanted(criteria, ListedBodies[b] == astro::TBody::Moon ? TTonightKind::Moon
                                                                               : TTonightKind::Planet);
    context.bodies = sampleBodies(night.darkParts, context.site, wanted);

    const astro::TApparentPlaceReduction reduction(middle);
    addStars(context, sources, reduction, list.rows);
    addDeepSky(context, sources, reduction, list.rows);
    addBodies(context, wanted, list.rows);
    SortTonightRows(list.rows, TTonightColumn::Best);
    if (list.rows.empty()) list.emptyReason = emptyReasonOf(night, criteria);
    return list;
}

}  // namespace observing
