#pragma once

#include "mkdata/StarConstellations.h"

#include <filesystem>
#include <ostream>

// bsc.sqlite, the catalogue database, from the Bright Star Catalogue
// (bsc5/catalog, bsc5/notes) and the IAU star names
// (names/iau-star-names.txt); constellations of undesignated stars from the
// built-in boundary table, which the build generates from
// boundaries/constbnd.dat.

namespace mkdata {

struct BscSources {
    std::filesystem::path catalog;
    std::filesystem::path notes;
    std::filesystem::path names;

    // The files at their places in a catalogue folder.
    static BscSources in(const std::filesystem::path& catalogues);
};

struct BscSummary {
    int stars = 0;
    int starsWithPosition = 0;
    int notes = 0;
    int names = 0;
    ConstellationReport constellations;
};

// Reads and checks the sources, then writes the database to the target in
// full or not at all: the target is replaced only when everything
// succeeded. Throws SourceError for a malformed source.
BscSummary buildBscDatabase(const BscSources& sources, const std::filesystem::path& target,
                            const ConstellationLocator& locate);

// What was built, in a few lines; with details, every designated star that
// lies in another constellation.
void printBscSummary(std::ostream& out, const BscSummary& summary, bool details);

}  // namespace mkdata
