// The chart window's interactive path at a 1280 × 960 paint area: a button
// press through to the finished off-screen chart image, for a zoom step, a
// pan step and centring on a star. Every step re-renders the whole chart.

#include "app/BSCPaths.h"
#include "app/LumarelApplication.h"
#include "chart/window/ChartNavPanel.h"
#include "chart/window/ChartPaintArea.h"
#include "chart/window/StarChartFrm.h"

#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

const fs::path DataFolder = LUMAREL_DATA_FOLDER;

std::unique_ptr<TStarChartFrm> openChart(bool progressWindow) {
    auto frame = std::make_unique<TStarChartFrm>((DataFolder / "").string());
    frame->Elements().SetOption(chart::ceProgress, progressWindow);
    frame->show();
    frame->PaintBox()->resize(1280, 960);
    QApplication::processEvents();
    return frame;
}

// Zooms in and out in turn so every step renders a different view.
void zoomStep(benchmark::State& state) {
    auto frame = openChart(state.range(0) != 0);
    frame->GoToPosition(60, 20, 100);
    bool in = true;
    for (auto _ : state) {
        (in ? frame->ControlPanel()->SBZoomIn : frame->ControlPanel()->SBZoomOut)->click();
        in = !in;
        benchmark::DoNotOptimize(frame->ChartImage().constBits());
    }
}

void panStep(benchmark::State& state) {
    auto frame = openChart(state.range(0) != 0);
    frame->GoToPosition(60, 20, 100);
    for (auto _ : state) {
        frame->ControlPanel()->SBDecLonVP->click();
        benchmark::DoNotOptimize(frame->ChartImage().constBits());
    }
}

void centerOnStar(benchmark::State& state) {
    auto frame = openChart(state.range(0) != 0);
    const int stars[] = {2491, 5340, 7001, 1713, 424};  // Sirius, Arcturus, Vega, Rigel, Polaris
    std::size_t next = 0;
    for (auto _ : state) {
        frame->CenterOnStar(stars[next++ % std::size(stars)]);
        benchmark::DoNotOptimize(frame->ChartImage().constBits());
    }
}

}  // namespace

// Argument: 1 with the progress window (the default option), 0 without.
BENCHMARK(zoomStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(panStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(centerOnStar)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!fs::exists(DataFolder / "bsc.sqlite")) {
        std::fprintf(stderr, "chart_window_bench: no catalogue database in %s; nothing measured.\n",
                     DataFolder.c_str());
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    LumarelApplication application(argc, argv);
    BSCPaths::Initialize(DataFolder);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
