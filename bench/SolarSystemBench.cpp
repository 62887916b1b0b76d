// Timing of the Sun, the Moon and the planets: all nine bodies for one
// instant, as the planets command and a chart of the sky ask for them, and
// the Moon's rise, transit and set. Each iteration takes a new instant, since
// the theories keep the last one they computed.

#include "astro/BodyRiseTransitSet.h"
#include "astro/SolarSystem.h"

#include <benchmark/benchmark.h>

namespace {

using astro::Extended;

constexpr Extended Start = 2461387.5L;  // 2026 December 13
constexpr Extended Step = 0.3791L;      // days between the instants
constexpr int Instants = 2000;

Extended instant(int i) { return Start + (i % Instants) * Step; }

const astro::TObserverSite Site{.latitude = 52.52L * astro::RadPerDeg, .longitude = 13.40L * astro::RadPerDeg,
                                .height = 34};

void BM_AllBodiesGeocentric(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const astro::TSolarSystemInstant sky(instant(i++));
        for (const astro::TBody body : astro::AllBodies) benchmark::DoNotOptimize(sky.Of(body));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AllBodiesGeocentric)->Unit(benchmark::kMicrosecond);

void BM_AllBodiesAtASite(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const astro::TSolarSystemInstant sky(instant(i++));
        for (const astro::TBody body : astro::AllBodies) benchmark::DoNotOptimize(sky.Of(body, Site));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AllBodiesAtASite)->Unit(benchmark::kMicrosecond);

void BM_MoonRiseTransitSet(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(astro::BodyRiseTransitSet(astro::TBody::Moon, Site, instant(i++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoonRiseTransitSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
