// Timing of the astronomy routines the chart and the detail panel call most:
// precession of many positions for one date, nutation, and the fixed star.

#include "astro/FixStar.h"
#include "astro/Nutation.h"
#include "astro/Precession.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using astro::Extended;

struct Position {
    Extended ra;
    Extended dec;
};

// A sky's worth of positions spread evenly over the sphere, as many as the
// bright-star catalogue holds.
const std::vector<Position>& skyPositions() {
    static const std::vector<Position> positions = [] {
        std::mt19937_64 random(2000);
        std::uniform_real_distribution<double> ra(0, 2 * 3.141592653589793);
        std::uniform_real_distribution<double> sinDec(-1, 1);
        std::vector<Position> result(9110);
        for (Position& p : result) p = {ra(random), std::asin(static_cast<Extended>(sinDec(random)))};
        return result;
    }();
    return positions;
}

constexpr Extended ChartDate = 2460676.5L;  // 2025 January 1
constexpr Extended OtherDate = 2469807.5L;  // 2050 January 1

// The chart's pattern: every object precessed from J2000.0 to one date.
void BM_PrecessPositionSameDate(benchmark::State& state) {
    const auto& positions = skyPositions();
    std::size_t i = 0;
    for (auto _ : state) {
        Extended ra = positions[i].ra, dec = positions[i].dec;
        astro::PrecessPosition(astro::PrecessFromJ2000, ra, dec, ChartDate);
        benchmark::DoNotOptimize(ra);
        benchmark::DoNotOptimize(dec);
        if (++i == positions.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrecessPositionSameDate);

// Moving the chart between two epochs: back to J2000.0 from one date, then
// on to the other, for every object.
void BM_PrecessPositionBetweenEpochs(benchmark::State& state) {
    const auto& positions = skyPositions();
    std::size_t i = 0;
    for (auto _ : state) {
        Extended ra = positions[i].ra, dec = positions[i].dec;
        astro::PrecessPosition(astro::PrecessToJ2000, ra, dec, ChartDate);
        astro::PrecessPosition(astro::PrecessFromJ2000, ra, dec, OtherDate);
        benchmark::DoNotOptimize(ra);
        benchmark::DoNotOptimize(dec);
        if (++i == positions.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrecessPositionBetweenEpochs);

// A new date on every call: nothing date-dependent can be reused.
void BM_PrecessPositionFreshDate(benchmark::State& state) {
    const auto& positions = skyPositions();
    std::size_t i = 0;
    Extended jd = ChartDate;
    for (auto _ : state) {
        Extended ra = positions[i].ra, dec = positions[i].dec;
        astro::PrecessPosition(astro::PrecessFromJ2000, ra, dec, jd);
        benchmark::DoNotOptimize(ra);
        benchmark::DoNotOptimize(dec);
        if (++i == positions.size()) i = 0;
        jd += 0.001L;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrecessPositionFreshDate);

void BM_NutationCacheHit(benchmark::State& state) {
    astro::Nutation(ChartDate);
    for (auto _ : state) benchmark::DoNotOptimize(astro::Nutation(ChartDate));
}
BENCHMARK(BM_NutationCacheHit);

void BM_NutationFreshDate(benchmark::State& state) {
    Extended jd = ChartDate;
    for (auto _ : state) {
        benchmark::DoNotOptimize(astro::Nutation(jd));
        jd += 0.001L;
    }
}
BENCHMARK(BM_NutationFreshDate);

// The detail panel's pattern: one star carried to the current epoch, the
// date repeating from one selection to the next. Argument 1: with nutation;
// 2: with nutation, for a star with a parallax and a radial velocity.
void BM_FixStarCalculate(benchmark::State& state) {
    const auto& positions = skyPositions();
    astro::TFixStar star;
    star.SetNutation(state.range(0) != 0);
    star.SetProperMotionRA(0.2L);
    star.SetProperMotionDec(-0.1L);
    if (state.range(0) == 2) {
        star.SetParallax(0.1L);
        star.SetRadialVelocity(-30);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        star.SetCatalogRA(positions[i].ra);
        star.SetCatalogDec(positions[i].dec);
        star.Calculate(ChartDate);
        benchmark::DoNotOptimize(star.RAOfDate());
        if (++i == positions.size()) i = 0;
    }
}
BENCHMARK(BM_FixStarCalculate)->Arg(0)->Arg(1)->Arg(2);

// Every call for a new date: precession, nutation and obliquity all
// computed afresh.
void BM_FixStarCalculateFreshDate(benchmark::State& state) {
    astro::TFixStar star;
    Extended jd = ChartDate;
    for (auto _ : state) {
        star.Calculate(jd);
        benchmark::DoNotOptimize(star.RAOfDate());
        jd += 0.001L;
    }
}
BENCHMARK(BM_FixStarCalculateFreshDate);

}  // namespace

BENCHMARK_MAIN();
