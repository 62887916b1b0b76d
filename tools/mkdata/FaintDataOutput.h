#pragma once

#include "mkdata/FaintStarSource.h"

#include "chart/engine/FaintStar.h"

#include <filesystem>
#include <ostream>
#include <vector>

// faint.dat, the chart's faint stars, from the Hipparcos/Tycho list
// (faint/stars.dat) less the stars the Bright Star Catalogue already has
// (bsc5/catalog): a star counts as a catalogue star when a catalogue star
// lies within 1′ of it and within 1 magnitude of its brightness.

namespace mkdata {

struct FaintSources {
    std::filesystem::path stars;
    std::filesystem::path catalog;

    static FaintSources in(const std::filesystem::path& catalogues);
};

// A catalogue star's J2000.0 place in degrees and its magnitude.
struct CataloguePlace {
    double ra = 0;
    double dec = 0;
    double magnitude = 0;
};

inline constexpr double SameStarDistance = 1.0 / 60;  // degrees
inline constexpr double SameStarMagnitudes = 1.0;

struct FaintSummary {
    int sourceStars = 0;
    int catalogueStars = 0;  // left out
    int written = 0;
};

// The source stars that are not catalogue stars, as chart records: ID the
// star's line in the source, degrees and degrees per year.
std::vector<chart::TFaintStar> faintStarsBeyondCatalogue(const std::vector<FaintSourceStar>& stars,
                                                         const std::vector<CataloguePlace>& catalogue);

// Reads the sources and writes the target in full or not at all. Throws
// SourceError for a malformed source.
FaintSummary buildFaintData(const FaintSources& sources, const std::filesystem::path& target);

void printFaintSummary(std::ostream& out, const FaintSummary& summary);

}  // namespace mkdata
