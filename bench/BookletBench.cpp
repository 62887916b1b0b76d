// The observing booklet as "lumarel-cli booklet" writes it, through the
// command itself: the search, every star's values, chart and sheet, and the
// joined document written to a file. Per run: the pages, the file's size and
// the highest resident memory of the run (the high-water mark is reset before
// each benchmark where the kernel allows it), so a memory that grows with the
// booklet shows as a difference between a short and a long list.
#include "cli/CliMain.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string dataFolder() {
    const char* folder = std::getenv("LUMAREL_DATA_FOLDER");
    return std::string(folder && *folder ? folder : LUMAREL_DATA_FOLDER);
}

// Resets the process's resident-memory high-water mark (Linux 4.0 on).
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// VmHWM in megabytes, 0 where the system does not tell.
double peakMemoryMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Arguments: the search, and 1 for vector charts.
void booklet(benchmark::State& state, const std::string& search, bool vector) {
    const std::string folder = dataFolder();
    if (!fs::exists(fs::path(folder) / "bsc.sqlite")) {
        state.SkipWithError(("no catalogue database in " + folder).c_str());
        return;
    }
    const fs::path out = fs::temp_directory_path() / ("lumarel-booklet-bench-" + std::to_string(::getpid()) + ".pdf");
    std::vector<std::string> arguments = {"booklet", "--data", folder, "--epoch", "2026.95", search,
                                          "--out", out.string()};
    if (vector) arguments.insert(arguments.begin() + 1, "--vector-chart");
    resetPeakMemory();
    std::string report;
    for (auto _ : state) {
        std::ostringstream said, errors;
        if (cli::runCli(arguments, said, errors) != 0) {
            state.SkipWithError(("booklet failed: " + errors.str()).c_str());
            break;
        }
        report = said.str();
    }
    const std::size_t pages = report.find(" A4 pages");
    if (pages != std::string::npos)
        state.counters["pages"] = std::stod(report.substr(report.rfind(' ', pages - 1) + 1));
    if (fs::exists(out)) state.counters["MB_file"] = static_cast<double>(fs::file_size(out)) / 1e6;
    state.counters["MB_peak"] = peakMemoryMegabytes();
    fs::remove(out);
}

}  // namespace

// Lyra (83 stars) and Orion (225): the Orion booklet is to take at most 15 s
// with pictures, and its memory is to stay where Lyra's is.
BENCHMARK_CAPTURE(booklet, Lyr_pictures, "Lyr", false)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(booklet, Ori_pictures, "Ori", false)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(booklet, Ori_vector, "Ori", true)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
