#include "observing/TonightList.h"

#include "astro/ConstellationBoundaries.h"
#include "astro/Constellations.h"
#include "astro/Precession.h"
#include "astro/SiderealTime.h"
#include "astro/SolarSystem.h"
#include "observing/BodyTrack.h"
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

// The planets and the Moon are followed on their tracks at these steps
// through the dark parts; a change above or below the limit is narrowed to
// the second, the highest point refined between the steps either side.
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

// The instant the body crosses the meridian, going west, in the span; none
// when it does not (the Moon, a day late each day, now and then).
std::optional<Extended> transitIn(const TBodyTrack& track, const TTimeSpan& span) {
    const auto west = [&](Extended jd) { return track.horizontalAt(jd).hourAngle >= 0; };
    const std::vector<TTimeSpan> westOf = SpansWhere(west, span, BodyStep);
    for (const TTimeSpan& stretch : westOf)
        // A stretch that begins at the span's start began before it.
        if (stretch.from > span.from && std::abs(track.horizontalAt(stretch.from).hourAngle) < 1) return stretch.from;
    return std::nullopt;
}

struct TListContext {
    const TTonightNight& night;
    const TTonightCriteria& criteria;
    astro::TObserverSite site;
    Extended minimumAltitude = 0;  // radians
    Extended equationOfEquinoxes = 0;
    std::vector<Extended> partSidereal;  // apparent sidereal time at each dark part's start
    Extended noonSidereal = 0;
    // From the night's noon to the next; the Moon first.
    std::vector<TBodyTrack> bodies;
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
    Extended moonRA = 0, moonDec = 0;
    context.bodies.front().placeAt(row.best, moonRA, moonDec);
    row.moonSeparation =
        separationDegrees(unitVector(moonRA, moonDec), unitVector(place.rightAscension, place.declination));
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

// The body's highest point between two instants: narrowed by golden sections.
Extended bodyPeak(const TBodyTrack& track, Extended from, Extended to) {
    const auto altitude = [&](Extended jd) { return track.horizontalAt(jd).altitude; };
    constexpr Extended ratio = 0.6180339887498949L;
    Extended a = from, b = to;
    Extended c = b - ratio * (b - a), d = a + ratio * (b - a);
    Extended fc = altitude(c), fd = altitude(d);
    while (b - a > Second / 10) {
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

// The highest point in the dark parts: the highest step, then between the
// steps either side of it within its part.
Extended bodyBest(const TBodyTrack& track, const std::vector<TTimeSpan>& parts) {
    Extended best = parts.front().from, bestAltitude = -10;
    TTimeSpan around{best, best};
    for (const TTimeSpan& part : parts) {
        const std::vector<Extended> instants = StepInstants(part, BodyStep);
        for (std::size_t i = 0; i < instants.size(); ++i) {
            const Extended altitude = track.horizontalAt(instants[i]).altitude;
            if (altitude <= bestAltitude) continue;
            bestAltitude = altitude;
            best = instants[i];
            around = {instants[i > 0 ? i - 1 : i], instants[i + 1 < instants.size() ? i + 1 : i]};
        }
    }
    return around.from < around.to ? bodyPeak(track, around.from, around.to) : best;
}

std::optional<TTonightRow> bodyRow(const TListContext& context, const TBodyTrack& track) {
    const astro::TBody body = track.body();
    TTonightRow row;
    for (const TTimeSpan& part : context.night.darkParts) {
        const std::vector<TTimeSpan> spans = SpansWhere(
            [&](Extended jd) { return track.horizontalAt(jd).altitude >= context.minimumAltitude; }, part, BodyStep);
        row.observable.insert(row.observable.end(), spans.begin(), spans.end());
    }
    row.minutes = TotalMinutes(row.observable);
    if (row.observable.empty() || row.minutes < context.criteria.minimumMinutes) return std::nullopt;
    row.from = row.observable.front().from;
    row.to = row.observable.back().to;
    row.best = bodyBest(track, context.night.darkParts);

    // The magnitude from the exact place; the rest as the track gives it,
    // as for every other instant of the row.
    const astro::TBodyPlace exact = astro::TSolarSystemInstant(row.best).Of(body, context.site);
    const astro::TObservedPlace horizontal = track.horizontalAt(row.best);
    Extended ra = 0, dec = 0;
    track.placeAt(row.best, ra, dec);
    const TTonightKind kind = body == astro::TBody::Moon ? TTonightKind::Moon : TTonightKind::Planet;
    row.object = {kind, 0, -1, body};
    row.designation = std::string(astro::BodyName(body));
    row.name = row.designation;
    row.kindText = TonightKindText(kind);
    row.magnitude = static_cast<double>(exact.magnitude);
    row.altitude = static_cast<double>(astro::RadToDeg(horizontal.altitude));
    row.azimuth = static_cast<double>(astro::RadToDeg(horizontal.azimuth));
    row.transit = transitIn(track, {context.night.localNoonJD, context.night.localNoonJD + 1});
    row.rightAscension = static_cast<double>(astro::RadToDeg(ra));
    row.declination = static_cast<double>(astro::RadToDeg(dec));
    if (body != astro::TBody::Moon) {
        Extended moonRA = 0, moonDec = 0;
        context.bodies.front().placeAt(row.best, moonRA, moonDec);
        row.moonSeparation = separationDegrees(unitVector(moonRA, moonDec), unitVector(ra, dec));
    }
    astro::PrecessPosition(astro::PrecessToJ2000, ra, dec, row.best);
    row.ra2000 = static_cast<double>(astro::RadToDeg(astro::NormalizePositive(ra)));
    row.dec2000 = static_cast<double>(astro::RadToDeg(dec));
    row.constellation = std::string(astro::ConstellationAbbr[astro::ConstellationAtJ2000(ra, dec)]);
    return row;
}

void addBodies(const TListContext& context, std::vector<TTonightRow>& rows) {
    for (const TBodyTrack& track : context.bodies) {
        const TTonightKind kind = track.body() == astro::TBody::Moon ? TTonightKind::Moon : TTonightKind::Planet;
        if (!kindWanted(context.criteria, kind)) continue;
        std::optional<TTonightRow> row = bodyRow(context, track);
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
    // The Moon always, for the angle from it; the planets when asked for.
    std::vector<astro::TBody> bodies{astro::TBody::Moon};
    if (kindWanted(criteria, TTonightKind::Planet))
        bodies.insert(bodies.end(), ListedBodies.begin() + 1, ListedBodies.end());
    context.bodies = BodyTracks(bodies, context.site, night.localNoonJD, night.localNoonJD + 1);

    const astro::TApparentPlaceReduction reduction(middle);
    addStars(context, sources, reduction, list.rows);
    addDeepSky(context, sources, reduction, list.rows);
    addBodies(context, list.rows);
    SortTonightRows(list.rows, TTonightColumn::Best);
    if (list.rows.empty()) list.emptyReason = emptyReasonOf(night, criteria);
    return list;
}

}  // namespace observing
