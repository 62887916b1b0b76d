// Building bsc.sqlite from the real catalogue sources (the build runs this
// on every catalogue change, so it should stay well under ten seconds), and
// the constellation lookup it makes for every star.

#include "astro/ConstellationBoundaries.h"
#include "mkdata/BscSqliteOutput.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void BM_BuildBscDatabase(benchmark::State& state) {
    const fs::path catalogues = LUMAREL_CATALOGUES;
    if (!fs::exists(catalogues / "bsc5" / "catalog") || !astro::BoundariesAvailable()) {
        state.SkipWithError("no catalogue sources or no boundary table");
        return;
    }
    const fs::path folder = fs::temp_directory_path() / ("lumarel-mkdata-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (auto _ : state) {
        const auto summary = mkdata::buildBscDatabase(
            mkdata::BscSources::in(catalogues), folder / "bsc.sqlite",
            [](double ra, double dec) { return astro::ConstellationAtJ2000(ra, dec); });
        benchmark::DoNotOptimize(summary.stars);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_BuildBscDatabase)->Unit(benchmark::kMillisecond);

void BM_ConstellationAtJ2000(benchmark::State& state) {
    astro::Extended ra = 0.1L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(astro::ConstellationAtJ2000(ra, 0.3L));
        ra += 0.37L;
    }
}
BENCHMARK(BM_ConstellationAtJ2000);

}  // namespace

BENCHMARK_MAIN();
