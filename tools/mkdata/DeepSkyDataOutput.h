#pragma once

#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/SlotTables.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// deepsky.dat, the chart's deep-sky objects, from OpenNGC
// (deepsky/NGC.csv and deepsky/addendum.csv). Every open cluster, globular
// cluster, nebula and planetary nebula with a known magnitude or size is
// kept; the brightest galaxies and galaxy groups fill the table's other
// places. Other object types are left out.

namespace mkdata {

struct DeepSkySources {
    std::vector<std::filesystem::path> tables;  // read in this order

    static DeepSkySources in(const std::filesystem::path& catalogues);
};

// One object of a kind the chart draws, as OpenNGC gives it.
struct OpenNgcObject {
    std::string file;
    int line = 0;
    int kind = 0;                  // chart kind code 1..7
    std::string name;              // "NGC 2244", "IC 1396"
    std::string altName;           // "M 42", or the first common name
    std::string details;           // the common names, or the Hubble type
    double ra = 0, dec = 0;        // degrees, J2000.0
    std::optional<double> vMag, bMag, centralStarMag;
    std::optional<double> majorAxis, minorAxis;  // arcminutes
    int positionAngle = -1;        // degrees, −1 unknown

    // V, else B, else 99.
    double magnitude() const;
};

// The chart kind of an OpenNGC type, 0 for types the chart leaves out.
int deepSkyKindOf(std::string_view openNgcType);

// "NGC2244" → "NGC 2244", "IC0080 NED01" → "IC 80 NED01".
std::string designationText(std::string_view openNgcName);

// The objects of the kinds the chart draws, in file order. Throws
// SourceError naming file and line of a malformed row.
std::vector<OpenNgcObject> readOpenNgc(const std::filesystem::path& path);

struct DeepSkySelection {
    std::vector<const OpenNgcObject*> objects;  // in source order
    int clustersAndNebulae = 0;
    int galaxiesWithMagnitude = 0;  // the ones to choose from
};

// All clusters and nebulae with a magnitude or size, then the brightest
// galaxies and galaxy groups up to the limit. More clusters and nebulae
// than the limit is a SourceError.
DeepSkySelection selectDeepSky(const std::vector<OpenNgcObject>& objects,
                               std::size_t limit = chart::DeepSkySlotCount);

std::unique_ptr<chart::TDeepSkyObject> chartObjectOf(const OpenNgcObject& object);

struct DeepSkySummary {
    int sourceObjects = 0;  // of the kinds the chart draws
    int written = 0;
    int clustersAndNebulae = 0;
    int galaxies = 0;
    int galaxiesWithMagnitude = 0;
};

// Reads the sources and writes the target in full or not at all.
DeepSkySummary buildDeepSkyData(const DeepSkySources& sources, const std::filesystem::path& target);

void printDeepSkySummary(std::ostream& out, const DeepSkySummary& summary);

}  // namespace mkdata
