// Each kind of search statement over the real catalogue, from the statement
// to the rows in memory (after the first search has read the star table). Needs bsc.sqlite in the data folder of the build
// (or in the folder named by LUMAREL_DATA_FOLDER); without it the program
// says so and measures nothing.
#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string dataFolder() {
    const char* folder = std::getenv("LUMAREL_DATA_FOLDER");
    return std::string(folder && *folder ? folder : LUMAREL_DATA_FOLDER) + "/";
}

void search(benchmark::State& state, const char* text) {
    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(dataFolder());
    catalogue::SearchCatalogue(queries, text);  // opens the connection once
    for (auto _ : state) {
        catalogue::SearchCatalogue(queries, text);
        benchmark::DoNotOptimize(queries.currentRow());
    }
    state.counters["rows"] = queries.rowCount();
}

void searchAll(benchmark::State& state) { search(state, "HR"); }
void searchConstellation(benchmark::State& state) { search(state, "orion"); }
void searchNamePrefix(benchmark::State& state) { search(state, "Al"); }
void searchBayer(benchmark::State& state) { search(state, "alpha Cen"); }
void searchBayerAnywhere(benchmark::State& state) { search(state, "theta"); }
void searchFK5(benchmark::State& state) { search(state, "FK5"); }
void searchSAOList(benchmark::State& state) { search(state, "SAO"); }
void searchSAO(benchmark::State& state) { search(state, "SAO 113271"); }
void searchHR(benchmark::State& state) { search(state, "HR 2061"); }

// The first search of a run also reads the star table once; a first search
// of one star (the command line's) reads that star's row alone.
void firstSearchOf(benchmark::State& state, const char* text) {
    for (auto _ : state) {
        catalogue::TCatalogueQueries queries;
        queries.ConfigureCatalogue(dataFolder());
        catalogue::SearchCatalogue(queries, text);
        benchmark::DoNotOptimize(queries.currentRow());
    }
}

void firstSearch(benchmark::State& state) { firstSearchOf(state, "HR"); }
void firstSearchOneStar(benchmark::State& state) { firstSearchOf(state, "HR 2061"); }

void notes(benchmark::State& state) {
    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(dataFolder());
    for (auto _ : state) {
        queries.RunNotesQuery(2061);
        benchmark::DoNotOptimize(queries.notes().data());
    }
    state.counters["rows"] = static_cast<double>(queries.notes().size());
}

void define(const char* name, void (*function)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, function)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(10)
        ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string database = dataFolder() + catalogue::CatalogueFileName;
    if (!std::filesystem::exists(database)) {
        std::printf("catalogue_bench: %s is missing; build the data folder first. Nothing measured.\n",
                    database.c_str());
        return 0;
    }
    define("FirstSearch/open+table+all", firstSearch);
    define("FirstSearch/open+one star", firstSearchOneStar);
    define("AllStarsByMagnitude", searchAll);
    define("Constellation/orion", searchConstellation);
    define("NamePrefix/Al", searchNamePrefix);
    define("Bayer/alpha Cen", searchBayer);
    define("Bayer/theta", searchBayerAnywhere);
    define("FK5/list", searchFK5);
    define("SAO/list", searchSAOList);
    define("SAO/113271", searchSAO);
    define("HR/2061", searchHR);
    define("Notes/2061", notes);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
