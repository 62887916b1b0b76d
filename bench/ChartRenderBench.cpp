// Rendering the whole chart at 1280 × 960 with every option on, as the
// chart window does on each view change: the whole sky, Orion at its
// constellation field, the Pleiades zoomed in far enough for faint stars,
// and a dense Milky Way field in Cygnus at the same zoom. The data come from
// the data folder of the build (or LUMAREL_DATA_FOLDER); without them the
// benchmarks say so and measure nothing.
#include "catalogue/CatalogueDatabase.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/ChartViewport.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/engine/SkyObjects.h"
#include "chart/render/ChartCanvas.h"
#include "chart/render/ChartRenderer.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr int Width = 1280;
constexpr int Height = 960;
// The epoch the views are drawn for: 2025 January 1.
constexpr double Epoch = 2460676.5;

std::filesystem::path dataFolder() {
    const char* folder = std::getenv("LUMAREL_DATA_FOLDER");
    return folder && *folder ? folder : LUMAREL_DATA_FOLDER;
}

// The chart window's objects, loaded once for all benchmarks.
struct TChartData {
    chart::TSkyObjects Sky;
    chart::TChartElements Elements;
    chart::TNoProgress Progress;
    bool Complete = false;

    TChartData() {
        const auto folder = dataFolder();
        for (const char* name : {"bsc.sqlite", "faint.dat", "deepsky.dat"})
            if (!std::filesystem::exists(folder / name)) return;
        Sky.LoadStars(catalogue::TCatalogueDatabase((folder / "bsc.sqlite").string()), Progress);
        Sky.LoadDeepSkyObjects(folder, Elements);
        Sky.LoadFaintStars(folder, Elements, Progress);
        Sky.SetEpoch(Epoch);
        Complete = Sky.FaintStarsLoaded() && Sky.DeepSkyLoaded();
    }
};

TChartData& chartData() {
    static TChartData data;
    return data;
}

void render(benchmark::State& state, const chart::TChartView& view) {
    TChartData& data = chartData();
    if (!data.Complete) {
        state.SkipWithError(("no complete chart data in " + dataFolder().string()).c_str());
        return;
    }
    chart::TS2CTransformer transformer;
    transformer.SetRadius(800);
    chart::ApplyViewCenter(view, transformer);
    chart::TChartRenderer renderer(data.Sky, data.Elements, transformer, data.Progress);
    QImage image = chart::CreateChartImage(Width, Height);
    // The first rendering of an epoch precesses the boundaries; the window
    // pays that once per epoch, not per view.
    renderer.RenderChart(image, chart::TSmoothing::AntiAlias, view.ViewAngle);
    for (auto _ : state) {
        renderer.RenderChart(image, chart::TSmoothing::AntiAlias, view.ViewAngle);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["R"] = transformer.Radius();
}

chart::TChartView position(double fov, double dec, double ra) {
    chart::TChartView view;
    chart::GoToPosition(view, fov, dec, ra);
    return view;
}

void WholeSky(benchmark::State& state) { render(state, chart::TChartView{}); }

void Orion(benchmark::State& state) {
    chart::TChartView view;
    chart::GoToConstellation(view, 60, Epoch);
    render(state, view);
}

// R = 7200: faint stars and every deep-sky object.
void PleiadesZoomed(benchmark::State& state) { render(state, position(12, 24.12, 56.75)); }

// The densest faint-star field of the data: Cygnus round γ Cyg.
void CygnusMilkyWay(benchmark::State& state) { render(state, position(12, 40.26, 305.56)); }

}  // namespace

BENCHMARK(WholeSky)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Orion)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PleiadesZoomed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(CygnusMilkyWay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
