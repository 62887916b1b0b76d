// The data sheet of HR 2061 (Betelgeuse) with its chart picture, as
// "lumarel-cli datasheet" and the booklet write it once the chart is loaded:
// the 800 × 530 picture rendered into memory, the values from the catalogue
// row and notes, the page laid out and the PDF file written. The data come from the data folder of
// the build (or LUMAREL_DATA_FOLDER); without them the benchmark says so.
#include "astro/CalendarDate.h"
#include "astro/FixStar.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/StarDetails.h"
#include "datasheet/DataSheetChart.h"
#include "datasheet/DataSheetPdf.h"
#include "datasheet/DataSheetValues.h"


#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr int Hr = 2061;
constexpr double Epoch = 2025.5;

std::string dataFolder() {
    const char* folder = std::getenv("LUMAREL_DATA_FOLDER");
    return std::string(folder && *folder ? folder : LUMAREL_DATA_FOLDER) + "/";
}

void Betelgeuse(benchmark::State& state) {
    const std::string folder = dataFolder();
    for (const char* file : {"bsc.sqlite", "faint.dat", "deepsky.dat"}) {
        if (!std::filesystem::exists(folder + file)) {
            state.SkipWithError(("no " + std::string(file) + " in " + folder).c_str());
            return;
        }
    }
    datasheet::TDataSheetChart chart(folder, static_cast<double>(astro::DecimalYearToJD(Epoch)));
    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(folder);
    const auto out = std::filesystem::temp_directory_path() / "lumarel-datasheet-bench";
    std::filesystem::create_directories(out);
    const std::string pdf = (out / "HR2061.pdf").string();
    datasheet::TRgbImage picture;

    for (auto _ : state) {
        catalogue::SearchHR(queries, Hr);
        astro::TFixStar star;
        catalogue::LoadCurrentStar(star, *queries.currentRow(), Epoch);
        queries.RunNotesQuery(Hr);
        const auto values = datasheet::DataSheetValues(*queries.currentRow(), star, Epoch, queries.notes());
        if (!chart.RenderImage(Hr, "", picture)) {
            state.SkipWithError("HR 2061 is not in the chart's star list");
            break;
        }
        datasheet::WriteDataSheet(values, {.title = "Bright Star Catalogue - Betelgeuse", .pictureImage = &picture},
                                  pdf);
    }
    if (std::filesystem::exists(pdf))
        state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
    std::filesystem::remove_all(out);
}

}  // namespace

BENCHMARK(Betelgeuse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
