#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The files lumarel-mkdata writes into the data folder, one entry per
// output, each built from its own catalogue sources by its own writer.

namespace mkdata {

struct OutputContext {
    std::filesystem::path catalogues;  // folder of the catalogue sources
    std::filesystem::path magnitudes;  // our table of published deep-sky magnitudes
    std::filesystem::path dataFolder;  // where the outputs go
    bool details = false;              // longer report
    std::ostream& out;
};

struct DataOutput {
    std::string fileName;              // in the data folder
    std::string summary;               // one line for --help
    std::vector<std::string> sources;  // relative to the catalogue folder
    std::function<void(const OutputContext&)> build;
};

const std::vector<DataOutput>& DataOutputs();

}  // namespace mkdata
