// What the visibility window asks for: the altitude and azimuth of every
// catalogue star with a position at one instant (target 5 ms), and one
// star's night graph (target 10 ms), with the parts the graph is made of;
// the Moon's night beside it (computed once per night and site, the
// window's minute ticks reuse it) and a planet's graph, whose place is
// recomputed at each of its instants.
// The stars are read from bsc.sqlite in the data folder of the build (or the
// folder named by LUMAREL_DATA_FOLDER) before anything is timed; without it
// the program says so and measures nothing.
#include "astro/ApparentPlace.h"
#include "astro/FixStar.h"
#include "astro/HorizontalCoordinates.h"
#include "astro/NightEvents.h"
#include "astro/SiderealTime.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/FixStarLoading.h"
#include "observing/BodyVisibility.h"
#include "observing/ObservingSite.h"
#include "observing/StarVisibility.h"
#include "observing/TonightList.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using astro::Extended;

constexpr Extended Instant = 2461120.375L;  // 2026 March 20, 21h UT
constexpr int Rigel = 1713;

std::string dataFolder() {
    const char* folder = std::getenv("LUMAREL_DATA_FOLDER");
    return std::string(folder && *folder ? folder : LUMAREL_DATA_FOLDER) + "/";
}

astro::TObserverSite berlin() { return observing::ObserverSiteOf({"Berlin", 52.52, 13.4, 34}); }

// Every star with a position, loaded as the visibility window loads them.
const std::vector<astro::TFixStar>& catalogueStars() {
    static const std::vector<astro::TFixStar> stars = [] {
        catalogue::TCatalogueQueries queries;
        queries.ConfigureCatalogue(dataFolder());
        queries.RunStarQuery("", "HR");
        std::vector<astro::TFixStar> result;
        for (const catalogue::TStarRow& row : queries.stars()) {
            if (!row.FRA || !row.FDEC) continue;
            astro::TFixStar& star = result.emplace_back();
            catalogue::LoadFixStar(star, row, true, Instant);
        }
        return result;
    }();
    return stars;
}

astro::TFixStar starNumbered(int hr) {
    for (const astro::TFixStar& star : catalogueStars())
        if (star.HRNumber() == hr) return star;
    std::fprintf(stderr, "observing_bench: HR %d is not in the catalogue\n", hr);
    std::exit(1);
}

// Each star's catalogue direction and motion, a constant of the star.
std::vector<astro::TStarDirection> catalogueDirections() {
    std::vector<astro::TStarDirection> directions;
    for (const astro::TFixStar& star : catalogueStars()) directions.push_back(astro::StarDirectionOf(star));
    return directions;
}

// The whole sky at an instant: what depends on the date taken once, the
// apparent place of each star, then its altitude and azimuth. With a new
// instant each time, as a window showing the sky now pays at each tick of
// its clock, no cache carries over.
void altAzAllStars(benchmark::State& state, bool newInstantEachTime) {
    const std::vector<astro::TStarDirection> stars = catalogueDirections();
    const astro::TObserverSite site = berlin();
    Extended jd = Instant;
    for (auto _ : state) {
        if (newInstantEachTime) jd += 1.0L / 1440;
        const astro::TApparentPlaceReduction reduction(jd);
        const Extended sidereal = astro::GreenwichApparentSiderealTime(jd);
        for (const astro::TStarDirection& star : stars) {
            const astro::TApparentPlace place = reduction.Of(star);
            benchmark::DoNotOptimize(
                astro::ObservedPlaceAt(place.rightAscension, place.declination, sidereal, site));
        }
    }
    state.counters["stars"] = static_cast<double>(stars.size());
}

void BM_AltAzAllStars(benchmark::State& state) { altAzAllStars(state, false); }
void BM_AltAzAllStarsNewInstant(benchmark::State& state) { altAzAllStars(state, true); }

void BM_NightGraph(benchmark::State& state) {
    astro::TFixStar star = starNumbered(Rigel);
    const astro::TObserverSite site = berlin();
    const Extended noon = observing::NightStartingNoon(site, Instant);
    for (auto _ : state) benchmark::DoNotOptimize(observing::NightGraphOf(star, site, noon));
}

void BM_MoonNight(benchmark::State& state) {
    const astro::TObserverSite site = berlin();
    const Extended noon = observing::NightStartingNoon(site, Instant);
    for (auto _ : state) benchmark::DoNotOptimize(observing::MoonNightOf(site, noon));
}

void BM_BodyNightGraph(benchmark::State& state) {
    const astro::TObserverSite site = berlin();
    const Extended noon = observing::NightStartingNoon(site, Instant);
    for (auto _ : state) benchmark::DoNotOptimize(observing::NightGraphOf(astro::TBody::Jupiter, site, noon));
}

// What the window pays at each minute besides the graphs: the Moon's place
// now, for its angle from the star and whether it is up.
void BM_MoonNow(benchmark::State& state) {
    const astro::TObserverSite site = berlin();
    Extended jd = Instant;
    for (auto _ : state) {
        jd += 1.0L / 1440;
        benchmark::DoNotOptimize(observing::MoonSeparation(site, jd, 1.5L, 0.1L));
    }
}

// The graph's parts: the Sun's night and the star's rise, transit and set.
void BM_NightEvents(benchmark::State& state) {
    const astro::TObserverSite site = berlin();
    const Extended noon = observing::NightStartingNoon(site, Instant);
    for (auto _ : state) benchmark::DoNotOptimize(astro::NightEvents(site, noon));
}

void BM_StarEvents(benchmark::State& state) {
    astro::TFixStar star = starNumbered(Rigel);
    const astro::TObserverSite site = berlin();
    const Extended noon = observing::NightStartingNoon(site, Instant);
    for (auto _ : state) benchmark::DoNotOptimize(observing::StarEventsAfter(star, site, noon));
}

void BM_StarApparentPlace(benchmark::State& state) {
    astro::TFixStar star = starNumbered(Rigel);
    Extended jd = Instant;
    for (auto _ : state) {
        jd += 1.0L / 1440;
        benchmark::DoNotOptimize(astro::StarApparentPlace(star, jd));
    }
}

// The Tonight list of one night at Vienna: every star with a position and
// every deep-sky object in closed form, the planets and the Moon followed
// through the night; the sources read before anything is timed.
const observing::TTonightSources& tonightSources() {
    static const observing::TTonightSources sources = observing::LoadTonightSources(dataFolder());
    return sources;
}

void tonightList(benchmark::State& state, const observing::TTonightCriteria& criteria) {
    const observing::TTonightSources& sources = tonightSources();
    const observing::TObservingSite vienna{"Vienna", 48.2083, 16.3731, 171, "Europe/Vienna"};
    std::size_t rows = 0;
    for (auto _ : state) {
        const observing::TTonightList list = observing::ComputeTonightList(sources, vienna, {2026, 12, 13}, criteria);
        rows = list.rows.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["stars"] = static_cast<double>(sources.stars.size());
    state.counters["deepSky"] = static_cast<double>(sources.deepSky.size());
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_TonightList(benchmark::State& state) { tonightList(state, {}); }

void BM_TonightListMoonless(benchmark::State& state) {
    observing::TTonightCriteria criteria;
    criteria.moonless = true;
    tonightList(state, criteria);
}

void define(const char* name, void (*function)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, function)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string database = dataFolder() + catalogue::CatalogueFileName;
    if (!std::filesystem::exists(database)) {
        std::printf("observing_bench: %s is missing; build the data folder first. Nothing measured.\n",
                    database.c_str());
        return 0;
    }
    define("AltAzAllStars/oneInstant", BM_AltAzAllStars);
    define("AltAzAllStars/newInstantEachTime", BM_AltAzAllStarsNewInstant);
    define("NightGraph/oneStar", BM_NightGraph);
    define("NightEvents/sun", BM_NightEvents);
    define("MoonNight/samplesRiseSet", BM_MoonNight);
    define("NightGraph/jupiter", BM_BodyNightGraph);
    benchmark::RegisterBenchmark("MoonNow/separation", BM_MoonNow)->Unit(benchmark::kMicrosecond);
    define("StarEvents/riseTransitSet", BM_StarEvents);
    benchmark::RegisterBenchmark("StarApparentPlace/newInstant", BM_StarApparentPlace)
        ->Unit(benchmark::kMicrosecond);
    define("TonightList/wholeNight", BM_TonightList);
    define("TonightList/moonless", BM_TonightListMoonless);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
