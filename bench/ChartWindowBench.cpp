// The chart window's interactive path at a 1280 × 960 paint area: a button
// press through to the finished off-screen chart image, for a zoom step, a
// pan step and centring on a star. Every step re-renders the whole chart.
// And a drag, the wheel and a change of date, from the event to the painted
// frame.
// QT_SCALE_FACTOR=2 measures the same on a screen of device pixel ratio 2,
// four times the device pixels.

#include "app/BSCPaths.h"
#include "app/LumarelApplication.h"
#include "chart/window/ChartNavPanel.h"
#include "chart/window/ChartPaintArea.h"
#include "chart/window/StarChartFrm.h"

#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>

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

// Counts the paint area's paint events: a frame is painted when its count
// has gone up and the event loop has returned.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* area) : area_(area) { area_->installEventFilter(this); }
    ~PaintCounter() override { area_->removeEventFilter(this); }

    // Handles events until the next frame is painted.
    void waitForFrame() {
        const int target = painted_ + 1;
        while (painted_ < target) QApplication::processEvents();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++painted_;
        return false;
    }

private:
    QWidget* area_;
    int painted_ = 0;
};

std::unique_ptr<TStarChartFrm> openWithEveryLayer(double fieldOfView) {
    auto frame = openChart(false);
    for (int i = 0; i < chart::ChartElementCount; ++i) frame->Elements().SetOption(i, i != chart::ceProgress);
    frame->GoToPosition(fieldOfView, 20, 100);
    return frame;
}

void sendMouse(QWidget* area, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, area->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(area, &event);
}

// A drag with the middle button, 8 pixels an event, back and forth.
void drag(benchmark::State& state, TStarChartFrm& frame) {
    QWidget* area = frame.PaintBox();
    PaintCounter counter(area);
    QPoint at(640, 480);
    sendMouse(area, QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::MiddleButton);
    int step = 0;
    for (auto _ : state) {
        at += QPoint((step++ / 40) % 2 == 0 ? 8 : -8, 0);
        sendMouse(area, QEvent::MouseMove, at, Qt::NoButton, Qt::MiddleButton);
        counter.waitForFrame();
    }
    sendMouse(area, QEvent::MouseButtonRelease, at, Qt::MiddleButton, Qt::NoButton);
}

// Argument: the field of view in degrees.
void dragFrame(benchmark::State& state) {
    auto frame = openWithEveryLayer(static_cast<double>(state.range(0)));
    drag(state, *frame);
}

// The drag over Leo on the evening of 13 December 2026, with Jupiter and
// Mars in the field, 60° wide. Argument: 1 with the Sun, the Moon and the
// planets drawn, 0 without.
void dragFrameAmongPlanets(benchmark::State& state) {
    auto frame = openWithEveryLayer(60);
    frame->SetEpoch(2461388.375);
    frame->SetSolarSystemShown(state.range(0) != 0);
    frame->GoToPosition(60, 13, 150);
    drag(state, *frame);
}

// A wheel notch about a point off the centre, in and out in turn.
void wheelFrame(benchmark::State& state) {
    auto frame = openWithEveryLayer(static_cast<double>(state.range(0)));
    QWidget* area = frame->PaintBox();
    PaintCounter counter(area);
    const QPoint at(900, 300);
    bool in = true;
    for (auto _ : state) {
        QWheelEvent event(at, area->mapToGlobal(at), QPoint(), QPoint(0, in ? 120 : -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area, &event);
        in = !in;
        counter.waitForFrame();
    }
}

// A new date for the sky, a year later or earlier in turn, through to the
// painted frame: every star, faint star and deep-sky object to its new place
// where the view needs it. Argument: the field of view in degrees.
void epochFrame(benchmark::State& state) {
    auto frame = openWithEveryLayer(static_cast<double>(state.range(0)));
    QWidget* area = frame->PaintBox();
    PaintCounter counter(area);
    const double jd = 2461388.375;
    frame->SetEpoch(jd);
    bool later = true;
    for (auto _ : state) {
        frame->SetEpoch(later ? jd + 365.25 : jd);
        later = !later;
        counter.waitForFrame();
    }
}

}  // namespace

// Argument: 1 with the progress window (the default option), 0 without.
BENCHMARK(zoomStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(panStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(centerOnStar)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// Every layer on; at 10° the faint stars and every deep-sky object are drawn.
BENCHMARK(dragFrame)->Arg(180)->Arg(60)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(dragFrameAmongPlanets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(wheelFrame)->Arg(60)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(epochFrame)->Arg(180)->Arg(60)->Arg(2)->Unit(benchmark::kMillisecond);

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
