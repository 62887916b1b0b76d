// The chart engine's hot paths: projecting a point, reading the catalogue's
// stars, reading faint.dat with all its stars, and carrying every object
// to a new epoch. The data files come from the data folder of the build (or
// the folder named by LUMAREL_DATA_FOLDER); without them those benchmarks
// say so and measure nothing.
#include "catalogue/CatalogueDatabase.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/engine/SkyObjects.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

std::filesystem::path dataFolder() {
    const char* folder = std::getenv("LUMAREL_DATA_FOLDER");
    return folder && *folder ? folder : LUMAREL_DATA_FOLDER;
}

bool haveFile(benchmark::State& state, const char* name) {
    if (std::filesystem::exists(dataFolder() / name)) return true;
    state.SkipWithError((std::string("no ") + name + " in " + dataFolder().string()).c_str());
    return false;
}

std::size_t filled(const auto& slots) {
    std::size_t count = 0;
    for (const auto& slot : slots) count += slot ? 1 : 0;
    return count;
}

// Places all over the sky, a fixed sequence.
struct Place {
    double ra, dec;
};
std::vector<Place> places(std::size_t count) {
    std::mt19937 random(2061);
    std::uniform_real_distribution<double> ra(0, 360), z(-1, 1);
    std::vector<Place> result(count);
    for (Place& p : result) p = {ra(random), std::asin(z(random)) * 180 / 3.141592653589793};
    return result;
}

void SetPoint(benchmark::State& state) {
    chart::TS2CTransformer transformer;
    transformer.SetScale(530.0 / 40);
    transformer.SetCenterDec(20);
    transformer.SetCenterRA(80);
    const std::vector<Place> sky = places(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        const Place& p = sky[i++ & 4095];
        transformer.SetPoint(p.ra, p.dec);
        benchmark::DoNotOptimize(transformer.X());
        benchmark::DoNotOptimize(transformer.Y());
        benchmark::DoNotOptimize(transformer.Visible());
    }
    state.SetItemsProcessed(state.iterations());
}

void LoadStars(benchmark::State& state) {
    if (!haveFile(state, "bsc.sqlite")) return;
    const catalogue::TCatalogueDatabase database((dataFolder() / "bsc.sqlite").string());
    chart::TNoProgress progress;
    std::size_t stars = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sky = std::make_unique<chart::TSkyObjects>();
        state.ResumeTiming();
        sky->LoadStars(database, progress);
        state.PauseTiming();
        stars = filled(sky->StarSlots());
        sky.reset();
        state.ResumeTiming();
    }
    state.counters["stars"] = static_cast<double>(stars);
}

// From the file on disk to the flat table; the places at the epoch follow
// on demand.
void LoadFaintStars(benchmark::State& state) {
    if (!haveFile(state, "faint.dat")) return;
    const chart::TChartElements elements;
    chart::TNoProgress progress;
    std::size_t stars = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sky = std::make_unique<chart::TSkyObjects>();
        sky->SetEpoch(2460676.5);
        state.ResumeTiming();
        sky->LoadFaintStars(dataFolder(), elements, progress);
        state.PauseTiming();
        stars = sky->FaintStars().Size();
        sky.reset();
        state.ResumeTiming();
    }
    state.counters["faint stars"] = static_cast<double>(stars);
}

// A new Julian date on every step, as when the user changes the epoch.
void SetEpoch(benchmark::State& state) {
    if (!haveFile(state, "bsc.sqlite") || !haveFile(state, "faint.dat") || !haveFile(state, "deepsky.dat")) return;
    chart::TSkyObjects sky;
    const chart::TChartElements elements;
    chart::TNoProgress progress;
    sky.LoadStars(catalogue::TCatalogueDatabase((dataFolder() / "bsc.sqlite").string()), progress);
    sky.LoadDeepSkyObjects(dataFolder(), elements);
    sky.LoadFaintStars(dataFolder(), elements, progress);
    double jd = 2460676.5;
    for (auto _ : state) {
        sky.SetEpoch(jd);
        jd += 1;
    }
    state.counters["stars"] = static_cast<double>(filled(sky.StarSlots()));
    state.counters["faint stars"] = static_cast<double>(sky.FaintStars().Size());
    state.counters["deep-sky objects"] = static_cast<double>(filled(sky.DeepSkySlots()));
}

}  // namespace

BENCHMARK(SetPoint);
BENCHMARK(LoadStars)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFaintStars)->Unit(benchmark::kMillisecond);
BENCHMARK(SetEpoch)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
