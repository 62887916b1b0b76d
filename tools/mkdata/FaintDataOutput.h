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

// A source star is a catalogue star when it lies within SamePlaceDistance
// of one, whatever the magnitudes (the two catalogues' places of one star
// differ by less: variables, close pairs the catalogue lists as one), or
// within SameBrightnessDistance with a magnitude within
// SameBrightnessMagnitudes of one catalogue star or of the combined light of
// the catalogue stars that near (a pair the catalogue lists as two). Any
// other neighbour is a star of its own: the fainter companions of real
// pairs stay on the chart.
inline constexpr double SamePlaceDistance = 5.0 / 3600;        // degrees
inline constexpr double SameBrightnessDistance = 20.0 / 3600;  // degrees
inline constexpr double SameBrightnessMagnitudes = 0.2;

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
