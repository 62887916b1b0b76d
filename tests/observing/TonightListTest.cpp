// The Tonight list of a night: its dark window and why a night has none,
// the filters, the angle from the Moon, the moonless time, the planets'
// rows against their sampled altitude, the orders and the export texts.
// The stars and deep-sky objects are a few of their own, so the rows can be
// told one by one; the Moon and the planets are the sky's own.

#include "astro/BodyRiseTransitSet.h"
#include "astro/ConstellationBoundaries.h"
#include "astro/IsoTime.h"
#include "astro/NightEvents.h"
#include "astro/SolarSystem.h"
#include "catalogue/StarRow.h"
#include "chart/engine/DeepSkyObjects.h"
#include "observing/BodyVisibility.h"
#include "observing/SiteTime.h"
#include "observing/TonightExport.h"
#include "observing/TonightList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using astro::Extended;
using observing::TTonightKind;
using observing::TTonightRow;

// In December Vienna's clock runs at UTC+1, which the night-date and local CSV checks depend on.
const observing::TObservingSite Vienna{"Vienna", 48.2083, 16.3731, 171, "Europe/Vienna"};
constexpr observing::TNightDate December13{2026, 12, 13};

// Takes degrees but stores RA and Dec in radians in FRA and FDEC; a missing magnitude leaves Vmag
// empty.
catalogue::TStarRow starRow(int hr, const char* name, std::optional<double> magnitude, const char* constellation,
                            double raDegrees, double decDegrees) {
    catalogue::TStarRow row;
    row.HR = hr;
    row.NAME = name;
    row.Vmag = magnitude;
    row.Con = constellation;
    row.FRA = static_cast<double>(astro::DegToRad(raDegrees));
    row.FDEC = static_cast<double>(astro::DegToRad(decDegrees));
    return row;
}

// J2000 places and V magnitudes of the Bright Star Catalogue (5th ed.);
// the deep-sky objects' of the NGC/IC tables.
observing::TTonightSources sources() {
    // Achernar, at −57.2°, peaks near 90 − 48.2 − 57.2 ≈ −15° at Vienna and never rises;
    // "Unmeasured" has no magnitude, so the rules for unknown magnitudes can be seen.
    observing::TTonightSources sources;
    for (const catalogue::TStarRow& row : {
             starRow(2061, "Betelgeuse", 0.50, "Ori", 88.792939, 7.407064),
             starRow(1713, "Rigel", 0.12, "Ori", 78.634467, -8.201638),
             starRow(1708, "Capella", 0.08, "Aur", 79.172329, 45.997991),
             starRow(472, "Achernar", 0.46, "Eri", 24.428523, -57.236753),
             starRow(9999, "Unmeasured", std::nullopt, "Ori", 85.0, 0.0),
         })
        sources.stars.push_back(*observing::TonightStarOf(row));
    // The helper takes RA before Dec, but CreateDeepSkyObject is given Dec first; each object's
    // index is the list's size before it is added, so 0, 1 and 2.
    const auto deepSky = [&](int code, const char* name, double ra, double dec, double magnitude) {
        const auto object = chart::CreateDeepSkyObject(code, name, dec, ra);
        object->SetMagnitude(magnitude);
        sources.deepSky.push_back(observing::TonightDeepSkyOf(*object, static_cast<int>(sources.deepSky.size())));
    };
    // The kind filters below expect these codes to put M 42 under open-cluster-nebula and M 31
    // under galaxy.
    deepSky(2, "M 42", 83.82, -5.39, 4.0);
    deepSky(4, "M 31", 10.6847, 41.2689, 3.4);
    deepSky(7, "NGC 2237", 97.98, 5.03, 99);  // no magnitude known
    return sources;
}

std::vector<std::string> designations(const std::vector<TTonightRow>& rows) {
    std::vector<std::string> names;
    for (const TTonightRow& row : rows) names.push_back(row.designation);
    return names;
}

// True when any row carries exactly this designation.
bool has(const std::vector<TTonightRow>& rows, const std::string& designation) {
    return std::ranges::any_of(rows, [&](const TTonightRow& row) { return row.designation == designation; });
}

// At 78° N on 21 June the Sun never sets, so no depth of darkness has a window; the list is empty
// and gives the night's own reason.
TEST(TonightList, NoDarknessAt78NorthOnMidsummerNightSaysWhy) {
    const observing::TObservingSite svalbard{"Longyearbyen", 78.0, 15.6, 0, "Arctic/Longyearbyen"};
    for (observing::TDarkness darkness :
         {observing::TDarkness::Civil, observing::TDarkness::Nautical, observing::TDarkness::Astronomical}) {
        observing::TTonightCriteria criteria;
        criteria.darkness = darkness;
        const observing::TTonightList list =
            observing::ComputeTonightList(sources(), svalbard, {2026, 6, 21}, criteria);
        EXPECT_FALSE(list.night.darkWindow);
        EXPECT_TRUE(list.rows.empty());
        EXPECT_EQ(list.emptyReason, list.night.noDarknessReason);
        // Only the threshold differs between the three messages: −6°, −12° or −18° for civil,
        // nautical and astronomical.
        EXPECT_EQ(list.emptyReason, "No " + std::string(observing::DarknessName(darkness)) +
                                        " darkness in the night of 2026-06-21 at " +
                                        observing::SiteDescription(svalbard) + ": the Sun stays above " +
                                        (darkness == observing::TDarkness::Civil      ? "-6"
                                         : darkness == observing::TDarkness::Nautical ? "-12"
                                                                                      : "-18") +
                                        "° all night (it does not set).");
    }
    // The same site in December has a night of darkness around the clock.
    observing::TTonightCriteria criteria;
    criteria.darkness = observing::TDarkness::Astronomical;
    // At 85° N on 21 December the Sun stays below −18° all day, so the window is the whole day
    // from this local noon to the next.
    const observing::TTonightNight polar = observing::TonightNightOf(
        {"", 85, 0, 0, "UTC"}, {2026, 12, 21}, criteria);
    ASSERT_TRUE(polar.darkWindow);
    EXPECT_EQ(polar.darkWindow->from, polar.localNoonJD);
    EXPECT_EQ(polar.darkWindow->to, polar.localNoonJD + 1);
}

// The ends are compared exactly with NightEvents' dusk and dawn of the same depth, taken from
// local mean noon, so both must come from one computation.
TEST(TonightList, TheDarkWindowRunsFromDuskToDawnOfTheDarknessChosen) {
    const astro::TObserverSite site = observing::ObserverSiteOf(Vienna);
    const Extended noon = astro::LocalMeanNoon(2026, 12, 13, site.longitude);
    const astro::TNightEvents sun = astro::NightEvents(site, noon);
    const struct {
        observing::TDarkness darkness;
        Extended dusk, dawn;
    } cases[] = {{observing::TDarkness::Civil, *sun.civilDusk, *sun.civilDawn},
                 {observing::TDarkness::Nautical, *sun.nauticalDusk, *sun.nauticalDawn},
                 {observing::TDarkness::Astronomical, *sun.astronomicalDusk, *sun.astronomicalDawn}};
    for (const auto& c : cases) {
        observing::TTonightCriteria criteria;
        criteria.darkness = c.darkness;
        const observing::TTonightNight night = observing::TonightNightOf(Vienna, December13, criteria);
        EXPECT_EQ(night.localNoonJD, noon);
        ASSERT_TRUE(night.darkWindow);
        EXPECT_EQ(night.darkWindow->from, c.dusk);
        EXPECT_EQ(night.darkWindow->to, c.dawn);
        // With moonless off, the night is a single part that starts at dusk.
        ASSERT_EQ(night.darkParts.size(), 1u);
        EXPECT_EQ(night.darkParts[0].from, c.dusk);
    }
    // On the site's clock: the evening and the small hours belong to the
    // night that began that afternoon.
    for (const char* instant : {"2026-12-13T12:00:00Z", "2026-12-13T22:00:00Z", "2026-12-14T04:00:00Z"}) {
        // At UTC+1 these are 13:00, 23:00 and 05:00 the next morning on the site's clock, all in
        // the night of the 13th.
        const observing::TNightDate date = observing::NightDateAt(Vienna, astro::ParseIsoTime(instant));
        EXPECT_EQ(date.day, 13) << instant;
        EXPECT_EQ(date.month, 12) << instant;
    }
    // 11:00 UTC is noon on the 14th on the site's clock, and that instant is in the night of the
    // 14th.
    EXPECT_EQ(observing::NightDateAt(Vienna, astro::ParseIsoTime("2026-12-14T11:00:00Z")).day, 14);
}

TEST(TonightList, TheFiltersKeepTheKindsMagnitudesAndConstellationAsked) {
    const observing::TTonightSources all = sources();
    const auto list = [&](const observing::TTonightCriteria& criteria) {
        return observing::ComputeTonightList(all, Vienna, December13, criteria).rows;
    };
    // Default criteria: every kind, no magnitude limit, 30° for 60 minutes in nautical darkness.
    const std::vector<TTonightRow> everything = list({});
    for (const char* listed : {"HR 2061", "HR 1713", "HR 1708", "HR 9999", "M 42", "M 31", "NGC 2237", "Jupiter",
                               "Saturn", "Mars"})
        EXPECT_TRUE(has(everything, listed)) << listed;
    // Achernar never rises at Vienna; the Moon sets before it is dark
    // (first quarter on the 18th); Venus and Mercury are in the dawn.
    for (const char* missing : {"HR 472", "Moon", "Venus", "Mercury"}) EXPECT_FALSE(has(everything, missing)) << missing;
    // The default order is by best time.
    EXPECT_TRUE(std::ranges::is_sorted(everything, {}, &TTonightRow::best));

    observing::TTonightCriteria bright;
    // 0.3 separates Rigel (0.12) from Betelgeuse (0.50); a row of unknown magnitude fails any
    // limit.
    bright.magnitudeLimit = 0.3;
    EXPECT_EQ(designations(list(bright)), designations(observing::ComputeTonightList(all, Vienna, December13, bright).rows));
    for (const TTonightRow& row : list(bright)) {
        ASSERT_TRUE(row.magnitude) << row.designation;
        EXPECT_LE(*row.magnitude, 0.3) << row.designation;
    }
    EXPECT_TRUE(has(list(bright), "HR 1713"));
    EXPECT_TRUE(has(list(bright), "Jupiter"));
    EXPECT_FALSE(has(list(bright), "HR 2061"));   // 0.50
    EXPECT_FALSE(has(list(bright), "HR 9999"));   // unknown
    EXPECT_FALSE(has(list(bright), "NGC 2237"));  // unknown

    // The planet word also takes in the Moon, which is absent this night, and Venus and Mercury
    // are in the dawn, so five planets remain. The names are sorted before comparing because the
    // list comes in best-time order.
    const struct {
        const char* word;
        std::vector<std::string> rows;
    } kinds[] = {
        {"star", {"HR 1708", "HR 1713", "HR 2061", "HR 9999"}},
        {"planet", {"Jupiter", "Mars", "Neptune", "Saturn", "Uranus"}},
        {"deepsky", {"M 31", "M 42", "NGC 2237"}},
        {"galaxy", {"M 31"}},
        {"open-cluster-nebula", {"M 42"}},
    };
    for (const auto& kind : kinds) {
        observing::TTonightCriteria criteria;
        criteria.kinds = *observing::TonightKindsOfWord(kind.word);
        std::vector<std::string> rows = designations(list(criteria));
        std::ranges::sort(rows);
        EXPECT_EQ(rows, kind.rows) << kind.word;
    }

    observing::TTonightCriteria orion;
    // Lower case: the filter must still match the rows' "Ori".
    orion.constellation = "ori";
    std::vector<std::string> inOrion = designations(list(orion));
    std::ranges::sort(inOrion);
    // Constellation membership is checked only when the boundary data is available.
    if (astro::BoundariesAvailable()) {
        EXPECT_EQ(inOrion, (std::vector<std::string>{"HR 1713", "HR 2061", "HR 9999", "M 42"}));
    }
    // Stars only, brighter than 0.2: of Orion's rows only Rigel remains.
    orion.kinds = {TTonightKind::Star};
    orion.magnitudeLimit = 0.2;
    EXPECT_EQ(designations(list(orion)), std::vector<std::string>{"HR 1713"});

    // Nothing left: the reason names the limits.
    observing::TTonightCriteria none;
    // Nothing here reaches 89°: Capella, the highest, peaks near 90 − 48.2 + 46.0 ≈ 87.8°.
    none.minimumAltitude = 89;
    const observing::TTonightList empty = observing::ComputeTonightList(all, Vienna, December13, none);
    EXPECT_TRUE(empty.rows.empty());
    // The reason names the altitude asked for, with the default 60 minutes and nautical darkness.
    EXPECT_EQ(empty.emptyReason, "Nothing of the chosen kinds, magnitudes and constellation stands above 89° for 60 "
                                 "minutes in the nautical darkness of the night of 2026-12-13.");
}

// The azimuth of 180° shows that Rigel's best time is its transit, due south, so the row's
// altitude is the peak at Dec −8.20°: 90 − 48.21 − 8.20.
TEST(TonightList, TheMinimumTimeAndAltitudeDecide) {
    // Rigel culminates at 33.6° at Vienna: above 30° for about three hours.
    observing::TTonightCriteria criteria;
    criteria.kinds = {TTonightKind::Star};
    const std::vector<TTonightRow> rows = observing::ComputeTonightList(sources(), Vienna, December13, criteria).rows;
    const auto rigel = std::ranges::find(rows, std::string("HR 1713"), &TTonightRow::designation);
    ASSERT_NE(rigel, rows.end());
    EXPECT_NEAR(rigel->altitude, 33.62, 0.01);
    EXPECT_NEAR(rigel->azimuth, 180, 0.01);
    ASSERT_EQ(rigel->observable.size(), 1u);
    // minutes is the stretch's length in days times 1440.
    EXPECT_NEAR(rigel->minutes, (rigel->to - rigel->from) * 1440, 1e-6);
    // One minute more than its own figure drops it and one less keeps it, so the minimum is tested
    // against that exact figure.
    criteria.minimumMinutes = rigel->minutes + 1;
    EXPECT_FALSE(has(observing::ComputeTonightList(sources(), Vienna, December13, criteria).rows, "HR 1713"));
    criteria.minimumMinutes = rigel->minutes - 1;
    EXPECT_TRUE(has(observing::ComputeTonightList(sources(), Vienna, December13, criteria).rows, "HR 1713"));
    // 33.7° is above its peak, so it has no time at all even with the minimum at 0 minutes.
    criteria.minimumAltitude = 33.7;
    criteria.minimumMinutes = 0;
    EXPECT_FALSE(has(observing::ComputeTonightList(sources(), Vienna, December13, criteria).rows, "HR 1713"));
}

// On 19 December the Moon is up in the evening and has a row of its own.
TEST(TonightList, TheMoonColumnIsTheAngleFromTheMoonAtTheBestTime) {
    // The Moon half full and up in the evening.
    const observing::TTonightList list = observing::ComputeTonightList(sources(), Vienna, {2026, 12, 19}, {});
    const astro::TObserverSite site = observing::ObserverSiteOf(Vienna);
    ASSERT_TRUE(has(list.rows, "Moon"));
    for (const TTonightRow& row : list.rows) {
        if (row.object.kind == TTonightKind::Moon) {
            // The Moon's own row shows 0.
            EXPECT_EQ(row.moonSeparation, 0);
            continue;
        }
        // The rows hold RA and Dec in degrees; the expected angle is taken at each row's best time
        // and must match within 0.002°.
        const Extended expected = astro::RadToDeg(observing::MoonSeparation(
            site, row.best, astro::DegToRad(row.rightAscension), astro::DegToRad(row.declination)));
        EXPECT_NEAR(row.moonSeparation, expected, 0.002) << row.designation;
    }
}

// On the night of 20 December the Moon is already up at dusk and sets before dawn, so the moonless
// time is one part, from moonset to dawn.
TEST(TonightList, MoonlessCountsOnlyTheDarkTimeWithTheMoonDown) {
    // The Moon sets at 03:41 UT on 21 December: the night splits.
    const observing::TObservingSite site = Vienna;
    observing::TTonightCriteria moonless;
    moonless.moonless = true;
    const observing::TTonightList full = observing::ComputeTonightList(sources(), site, {2026, 12, 20}, {});
    const observing::TTonightList dark = observing::ComputeTonightList(sources(), site, {2026, 12, 20}, moonless);
    const observing::TTonightNight& night = dark.night;
    ASSERT_TRUE(night.darkWindow);
    ASSERT_EQ(night.moonUp.size(), 1u);
    EXPECT_EQ(night.moonUp[0].from, night.darkWindow->from);
    const Extended moonset = night.moonUp[0].to;
    const astro::TObserverSite observer = observing::ObserverSiteOf(site);
    const auto up = [&](Extended jd) {
        return observing::MoonIsUp(astro::TSolarSystemInstant(jd).Of(astro::TBody::Moon, observer));
    };
    // Two seconds either side of the moonset must find the Moon up and then down.
    EXPECT_TRUE(up(moonset - 2.0L / 86400));
    EXPECT_FALSE(up(moonset + 2.0L / 86400));
    ASSERT_EQ(night.darkParts.size(), 1u);
    EXPECT_EQ(night.darkParts[0].from, moonset);
    EXPECT_EQ(night.darkParts[0].to, night.darkWindow->to);
    // Without "moonless" the night is the whole window, the same Moon in it.
    EXPECT_EQ(full.night.darkParts.size(), 1u);
    EXPECT_EQ(full.night.darkParts[0].from, night.darkWindow->from);
    EXPECT_EQ(full.night.moonUp.size(), 1u);

    // Every moonless row starts after moonset and can only be shorter than the same object's row
    // for the whole night.
    for (const TTonightRow& row : dark.rows) {
        EXPECT_GE(row.from, moonset) << row.designation;
        EXPECT_GE(row.best, moonset) << row.designation;
        const auto same = std::ranges::find(full.rows, row.designation, &TTonightRow::designation);
        ASSERT_NE(same, full.rows.end()) << row.designation;
        EXPECT_LE(row.minutes, same->minutes + 1e-6) << row.designation;
    }
    // M 31 sets in the evening, while the Moon is up.
    EXPECT_TRUE(has(full.rows, "M 31"));
    EXPECT_FALSE(has(dark.rows, "M 31"));
    EXPECT_TRUE(has(dark.rows, "Jupiter"));

    // A moonlit night from dusk to dawn leaves nothing, and says why.
    const observing::TTonightList fullMoon = observing::ComputeTonightList(sources(), site, {2026, 12, 24}, moonless);
    EXPECT_TRUE(fullMoon.rows.empty());
    EXPECT_TRUE(fullMoon.night.darkParts.empty());
    EXPECT_EQ(fullMoon.emptyReason,
              "The Moon is up all through the nautical darkness of the night of 2026-12-24: no moonless time to list.");
}

// Empty sources leave only the solar-system bodies, so every row has a body.
TEST(TonightList, APlanetsRowAgreesWithItsAltitudeSampledEveryMinute) {
    observing::TTonightCriteria criteria;
    criteria.kinds = *observing::TonightKindsOfWord("planet");
    const observing::TTonightList list = observing::ComputeTonightList({}, Vienna, December13, criteria);
    const astro::TObserverSite site = observing::ObserverSiteOf(Vienna);
    const observing::TTimeSpan window = *list.night.darkWindow;
    ASSERT_FALSE(list.rows.empty());
    for (const TTonightRow& row : list.rows) {
        SCOPED_TRACE(row.designation);
        const astro::TBody body = *row.object.body;
        // highest starts at −10 radians, so any sample replaces it.
        Extended highest = -10, highestAt = 0;
        std::vector<observing::TTimeSpan> above;
        bool wasAbove = false;
        const Extended minute = 1.0L / 1440;
        // One-minute steps from dusk, with half a minute's slack so accumulated rounding cannot
        // skip the last step; that sample is clamped to dawn.
        for (Extended jd = window.from; jd <= window.to + minute / 2; jd += minute) {
            const Extended at = std::min(jd, window.to);
            const Extended altitude = astro::TSolarSystemInstant(at).Of(body, site).horizontal->altitude;
            if (altitude > highest) highest = altitude, highestAt = at;
            const bool isAbove = altitude >= astro::DegToRad(30.0L);
            if (isAbove && !wasAbove) above.push_back({at, at});
            if (isAbove) above.back().to = at;
            wasAbove = isAbove;
        }
        // The true peak lies between samples, so the row may exceed the sampled highest by up to
        // 0.001° but may not fall below it.
        EXPECT_GE(row.altitude, astro::RadToDeg(highest) - 1e-6);
        EXPECT_LT(row.altitude, astro::RadToDeg(highest) + 0.001);
        // The best time is compared only when the sampled peak lies strictly inside the window.
        if (highestAt > window.from && highestAt < window.to) {
            EXPECT_NEAR(row.best, highestAt, 5 * minute);
        }
        // Stretches above 30° must match the sampled ones in number, and each end must agree to
        // within a minute.
        ASSERT_EQ(row.observable.size(), above.size());
        for (std::size_t i = 0; i < above.size(); ++i) {
            EXPECT_NEAR(row.observable[i].from, above[i].from, minute);
            EXPECT_NEAR(row.observable[i].to, above[i].to, minute);
        }
        const astro::TBodyPlace place = astro::TSolarSystemInstant(row.best).Of(body, site);
        // Followed between its exact hourly places: within a few milliarcseconds of them.
        EXPECT_NEAR(row.azimuth, astro::RadToDeg(place.horizontal->azimuth), 1e-5);
        EXPECT_NEAR(row.altitude, astro::RadToDeg(place.horizontal->altitude), 1e-6);
        // The transit must agree to one second with BodyRiseTransitSet, which is computed from the
        // night's local noon.
        const std::optional<Extended> transit = astro::BodyRiseTransitSet(body, site, list.night.localNoonJD).transit;
        ASSERT_TRUE(row.transit && transit);
        EXPECT_NEAR(*row.transit, *transit, 1.0L / 86400);
    }
    // Jupiter beside Regulus, in Leo.
    const auto jupiter = std::ranges::find(list.rows, std::string("Jupiter"), &TTonightRow::designation);
    ASSERT_NE(jupiter, list.rows.end());
    if (astro::BoundariesAvailable()) {
        EXPECT_EQ(jupiter->constellation, "Leo");
    }
    // Jupiter's J2000 RA must be near 149.5°, within a degree.
    EXPECT_NEAR(jupiter->ra2000, 149.5, 1.0);
}

// The default list holds exactly two rows of unknown magnitude, HR 9999 and NGC 2237.
TEST(TonightList, RowsSortByEveryColumnUnknownValuesLast) {
    std::vector<TTonightRow> rows = observing::ComputeTonightList(sources(), Vienna, December13, {}).rows;
    ASSERT_GT(rows.size(), 5u);
    for (bool descending : {false, true}) {
        // Unknown magnitudes sort last in both directions, so the known ones end at the third row
        // from the end.
        observing::SortTonightRows(rows, observing::TTonightColumn::Magnitude, descending);
        // The two of unknown magnitude at the end, either way.
        EXPECT_FALSE(rows[rows.size() - 1].magnitude);
        EXPECT_FALSE(rows[rows.size() - 2].magnitude);
        EXPECT_TRUE(rows[rows.size() - 3].magnitude);
        const double first = *rows.front().magnitude, last = *rows[rows.size() - 3].magnitude;
        EXPECT_EQ(first < last, !descending);
    }
    // Every column's word must map back to that column, and each column must sort both ways.
    for (observing::TTonightColumn column : observing::AllTonightColumns) {
        EXPECT_EQ(observing::TonightColumnOfWord(observing::TonightColumnWord(column)), column);
        observing::SortTonightRows(rows, column);
        observing::SortTonightRows(rows, column, true);
    }
    observing::SortTonightRows(rows, observing::TTonightColumn::Name);
    EXPECT_TRUE(std::ranges::is_sorted(rows, {}, &TTonightRow::name));
    observing::SortTonightRows(rows, observing::TTonightColumn::Altitude, true);
    EXPECT_TRUE(std::ranges::is_sorted(rows, std::ranges::greater{}, &TTonightRow::altitude));
    // A word that names no column gives nothing.
    EXPECT_FALSE(observing::TonightColumnOfWord("height"));
}

TEST(TonightList, KindsDarknessAndCompassWords) {
    // The kind words ignore case; DeepSky covers seven kinds.
    EXPECT_EQ(observing::TonightKindsOfWord("DeepSky")->size(), 7u);
    EXPECT_EQ(*observing::TonightKindsOfWord("planet"),
              (std::set<TTonightKind>{TTonightKind::Planet, TTonightKind::Moon}));
    EXPECT_EQ(*observing::TonightKindsOfWord("globular-cluster"),
              std::set<TTonightKind>{TTonightKind::GlobularCluster});
    EXPECT_FALSE(observing::TonightKindsOfWord("comet"));
    // Each kind's own word must give a set that contains that kind.
    for (TTonightKind kind : observing::AllTonightKinds)
        EXPECT_TRUE(observing::TonightKindsOfWord(observing::TonightKindWord(kind))->contains(kind));
    EXPECT_EQ(observing::DarknessOfName("Astronomical"), observing::TDarkness::Astronomical);
    EXPECT_FALSE(observing::DarknessOfName("dark"));
    // Sixteen points 22.5° apart, each spanning 11.25° either side: 11.2 is N and 11.3 NNE, 348.7
    // NNW and 348.8 N. −90 is taken as 270, which is W.
    const struct {
        double azimuth;
        const char* point;
    } compass[] = {{0, "N"}, {11.2, "N"}, {11.3, "NNE"}, {90, "E"}, {180, "S"}, {247.5, "WSW"}, {348.7, "NNW"}, {348.8, "N"},
                   {-90, "W"}, {359.99, "N"}};
    for (const auto& c : compass) EXPECT_EQ(observing::CompassPoint(c.azimuth), c.point) << c.azimuth;
}

// Orion's stars and nebula, with Jupiter taken from a planets-only list because it is in Leo;
// sorted by designation, the five rows have a fixed order.
TEST(TonightList, TheCsvAndTheSkySafariList) {
    observing::TTonightCriteria criteria;
    criteria.constellation = "Ori";
    criteria.kinds = {TTonightKind::Star, TTonightKind::OpenClusterNebula, TTonightKind::Planet};
    std::vector<TTonightRow> rows = observing::ComputeTonightList(sources(), Vienna, December13, criteria).rows;
    observing::TTonightCriteria planetCriteria;
    planetCriteria.kinds = {TTonightKind::Planet};
    const std::vector<TTonightRow> planets =
        observing::ComputeTonightList({}, Vienna, December13, planetCriteria).rows;
    const auto jupiter = std::ranges::find(planets, std::string("Jupiter"), &TTonightRow::designation);
    ASSERT_NE(jupiter, planets.end());
    rows.push_back(*jupiter);
    observing::SortTonightRows(rows, observing::TTonightColumn::Designation);
    ASSERT_EQ(designations(rows), (std::vector<std::string>{"HR 1713", "HR 2061", "HR 9999", "Jupiter", "M 42"}));

    // With empty options the times are UTC, in the form FormatIsoUtc gives.
    const std::string csv = observing::TonightCsv(rows, {});
    EXPECT_TRUE(csv.starts_with("designation,name,kind,magnitude,constellation,from,best,to,altitude,azimuth,"
                                "transit,moon,minutes,ra2000,dec2000\n"))
        << csv;
    const auto betelgeuse = std::ranges::find(rows, std::string("HR 2061"), &TTonightRow::designation);
    ASSERT_NE(betelgeuse, rows.end());
    // Betelgeuse's magnitude is printed with two decimals, an unknown magnitude leaves an empty
    // field, and each line ends with the catalogue RA and Dec in degrees to six decimals.
    EXPECT_NE(csv.find("\nHR 2061,Betelgeuse,star,0.50,Ori," + astro::FormatIsoUtc(betelgeuse->from) + "," +
                       astro::FormatIsoUtc(betelgeuse->best) + "," + astro::FormatIsoUtc(betelgeuse->to) + ","),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\nHR 9999,Unmeasured,star,,Ori,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",88.792939,7.407064\n"), std::string::npos) << csv;
    // On the site's clock.
    const std::string local = observing::TonightCsv(rows, {true, "Europe/Vienna"});
    // With the site's zone, the times carry Vienna's +01:00 offset.
    EXPECT_NE(local.find(observing::SiteIsoTime(betelgeuse->best, "Europe/Vienna")), std::string::npos);
    EXPECT_NE(observing::SiteIsoTime(betelgeuse->best, "Europe/Vienna").find("+01:00"), std::string::npos);

    // After the version line, each object is one BeginObject … EndObject block.
    const std::string skylist = observing::TonightSkyList(rows);
    EXPECT_TRUE(skylist.starts_with("SkySafariObservingListVersion=3.0\nSkyObject=BeginObject\n")) << skylist;
    EXPECT_NE(skylist.find("SkyObject=BeginObject\n\tObjectID=2,-1,-1\n\tCommonName=Betelgeuse\n\tCatalogNumber=HR "
                           "2061\nEndObject=SkyObject\n"),
              std::string::npos)
        << skylist;
    // M 42 has no common-name line, only its catalogue number.
    EXPECT_NE(skylist.find("\tObjectID=4,-1,-1\n\tCatalogNumber=M 42\n"), std::string::npos) << skylist;
    // No block is written for a row with a body, so the blocks number exactly the rows without
    // one.
    EXPECT_EQ(skylist.find("Jupiter"), std::string::npos);
    const auto objects = std::ranges::count_if(rows, [](const TTonightRow& row) { return !row.object.body; });
    std::ptrdiff_t begins = 0;
    for (std::size_t at = skylist.find("BeginObject"); at != std::string::npos; at = skylist.find("BeginObject", at + 1))
        ++begins;
    EXPECT_EQ(begins, objects);
    EXPECT_TRUE(skylist.ends_with("EndObject=SkyObject\n"));
}

}  // namespace
