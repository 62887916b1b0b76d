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
// (deepsky/NGC.csv and deepsky/addendum.csv) and our published tables: the
// visual magnitudes observers' references give, the objects OpenNGC lacks
// or keeps as types the chart leaves out (star clouds, asterisms, Collinder,
// Trumpler and Stock clusters, the Coalsack), and corrected labels, names,
// places and sizes. Every open cluster,
// globular cluster, nebula, planetary nebula and galaxy group with a known
// magnitude or size is kept; the brightest galaxies fill the table's other
// places. Other object types are left out.

namespace mkdata {

struct DeepSkySources {
    std::vector<std::filesystem::path> tables;  // read in this order
    std::filesystem::path magnitudes;           // published magnitudes, see PublishedMagnitudes.h
    std::filesystem::path addedObjects;         // see DeepSkyAdditions.h
    std::filesystem::path corrections;          // see DeepSkyCorrections.h

    // The added objects and the corrections are the tables
    // deepsky-objects.csv and deepsky-corrections.csv beside the magnitudes.
    static DeepSkySources in(const std::filesystem::path& catalogues, const std::filesystem::path& magnitudes);
};

// One object of a kind the chart draws, as OpenNGC gives it.
struct OpenNgcObject {
    std::string file;
    int line = 0;
    int kind = 0;                  // chart kind code 1..7
    std::string openNgcName;       // "NGC1976", as the source spells it
    std::string name;              // the label: "M 42", else "NGC 2244", "IC 1396", else "C 41", "Mel 111"
    std::string altName;           // the other designation: "NGC 1976", "C 94", "Mel 25"; empty when none
    std::string details;           // the common names, or the Hubble type
    double ra = 0, dec = 0;        // degrees, J2000.0
    std::optional<double> vMag, bMag, centralStarMag;
    std::optional<double> publishedMag;  // from our tables: goes before OpenNGC's V and B
    std::string publishedSource;
    std::optional<double> majorAxis, minorAxis;  // arcminutes
    int positionAngle = -1;        // degrees, −1 unknown

    // The published visual magnitude, else V, else B, else 99. A galaxy's V
    // fainter than its B is no visual magnitude (every galaxy is brighter in
    // V than in B): B stands in for it.
    double magnitude() const;
};

// The chart kinds that go in by magnitude or size rather than by brightness.
bool takesPartByMagnitudeOrSize(int kind);

struct DeepSkyDesignations {
    std::string name;     // what the chart labels
    std::string altName;  // what the hover text shows in its place
};

// Observers' names: the Messier number where there is one, else the
// object's own NGC/IC or other designation; the other designation is the
// own one beside a Messier number, else the Caldwell number, else the
// Melotte number found among the identifiers ("C 094,MWSC 2072").
DeepSkyDesignations designationsOf(std::string_view openNgcName, std::optional<int> messier,
                                   std::string_view identifiers);

// The chart kind of an OpenNGC type, 0 for types the chart leaves out.
int deepSkyKindOf(std::string_view openNgcType);

// "NGC2244" → "NGC 2244", "IC0080 NED01" → "IC 80 NED01".
std::string designationText(std::string_view openNgcName);

// Degrees of "hh:mm:ss.s" (a right ascension) or "±dd:mm:ss.s" (a
// declination); throws std::invalid_argument saying what is wrong.
double sexagesimalDegrees(std::string_view value, bool declination);

// The objects of the kinds the chart draws, in file order. Throws
// SourceError naming file and line of a malformed row.
std::vector<OpenNgcObject> readOpenNgc(const std::filesystem::path& path);

// Gives each object named in the table its published magnitude, which goes
// before OpenNGC's. A row that names no object of the chart's kinds is a
// SourceError naming the table's file and line: the table holds only values
// that are used.
void applyPublishedMagnitudes(std::vector<OpenNgcObject>& objects, const std::filesystem::path& table);

struct DeepSkySelection {
    std::vector<const OpenNgcObject*> objects;  // in source order
    int clustersAndNebulae = 0;     // and galaxy groups
    int galaxiesWithMagnitude = 0;  // the ones to choose from
    double faintestGalaxy = 0;      // magnitude of the faintest galaxy chosen; 0 when none
};

// All clusters, nebulae and galaxy groups with a magnitude or size, then the
// brightest galaxies up to the limit. More of the first than the limit is a
// SourceError.
DeepSkySelection selectDeepSky(const std::vector<OpenNgcObject>& objects,
                               std::size_t limit = chart::DeepSkySlotCount);

std::unique_ptr<chart::TDeepSkyObject> chartObjectOf(const OpenNgcObject& object);

// What one kind of object brought and what of it went in.
struct DeepSkyKindCount {
    int kind = 0;
    int inSources = 0;
    int written = 0;
    int withoutMagnitudeOrSize = 0;  // left out: nothing to draw it by (galaxies: no magnitude)
    int noPlaceLeft = 0;             // left out: galaxies fainter than the ones chosen
};

struct DeepSkySummary {
    int sourceObjects = 0;  // of the kinds the chart draws
    int written = 0;
    int clustersAndNebulae = 0;  // and galaxy groups
    int galaxies = 0;
    int galaxiesWithMagnitude = 0;
    double faintestGalaxy = 0;
    std::vector<DeepSkyKindCount> kinds;           // by kind code, 1..7
    std::vector<std::string> publishedMagnitudes;  // "C 41 (Hyades) 0.5: source", in table order
};

// OpenNGC's objects with our tables applied: the objects added, the
// corrections, the published magnitudes; labels as observers write them.
std::vector<OpenNgcObject> readDeepSkySources(const DeepSkySources& sources);

// Reads the sources and writes the target in full or not at all.
DeepSkySummary buildDeepSkyData(const DeepSkySources& sources, const std::filesystem::path& target);

void printDeepSkySummary(std::ostream& out, const DeepSkySummary& summary);

}  // namespace mkdata
