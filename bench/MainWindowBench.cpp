// The main window over the real catalogue: creating it and showing it (which
// runs the first search, all stars by magnitude, and fills the detail panel
// of the first star, Sirius, notes included), and moving the selection to
// another star. Needs bsc.sqlite in the data folder of the build (or in the
// folder named by LUMAREL_DATA_FOLDER); the window's settings file goes to a
// temporary folder. Runs on Qt's offscreen platform unless QT_QPA_PLATFORM
// says otherwise.
#include "app/LumarelApplication.h"
#include "catalogue/ui/BSCMainForm.h"

#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path catalogueFile() {
    const char* folder = std::getenv("LUMAREL_DATA_FOLDER");
    return fs::path(folder && *folder ? folder : LUMAREL_DATA_FOLDER) / "bsc.sqlite";
}

// A data folder of the benchmark's own holding a link to the catalogue.
class BenchFolder {
public:
    BenchFolder() : folder_(fs::temp_directory_path() / ("lumarel-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::create_symlink(catalogueFile(), folder_ / "bsc.sqlite");
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string path() const { return folder_.string() + "/"; }

private:
    fs::path folder_;
};

std::unique_ptr<TBSCMainForm> shownForm(const std::string& folder) {
    auto form = std::make_unique<TBSCMainForm>(folder);
    form->setMessageReporter([](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
    form->show();
    QApplication::processEvents();  // the first paint
    return form;
}

void createAndShow(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        auto form = shownForm(folder.path());
        benchmark::DoNotOptimize(form->currentDetails().notes.filled);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

// Alternates between two stars with notes; with paint includes drawing the
// refilled panel.
void changeRow(benchmark::State& state, bool paint) {
    BenchFolder folder;
    auto form = shownForm(folder.path());
    QTableView* grid = form->findChild<QTableView*>("DBGrid");
    int row = 0;
    for (auto _ : state) {
        row = row == 1 ? 2 : 1;  // Canopus and Arcturus
        grid->setCurrentIndex(grid->model()->index(row, 0));
        if (paint) QApplication::processEvents();
        benchmark::DoNotOptimize(form->currentDetails().notes.filled);
    }
    state.counters["notes"] = form->currentDetails().notes.filled;
}

void changeRowPanelOnly(benchmark::State& state) { changeRow(state, false); }
void changeRowWithPaint(benchmark::State& state) { changeRow(state, true); }

}  // namespace

BENCHMARK(createAndShow)->Unit(benchmark::kMillisecond);
BENCHMARK(changeRowPanelOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(changeRowWithPaint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!fs::exists(catalogueFile())) {
        std::fprintf(stderr, "mainwindow_bench: no catalogue database %s; nothing measured.\n",
                     catalogueFile().c_str());
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    LumarelApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
