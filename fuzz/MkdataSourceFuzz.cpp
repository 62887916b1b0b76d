// Feeds arbitrary bytes to the readers of the catalogue sources lumarel-mkdata
// builds the data folder from. The first byte picks the reader (its value
// modulo six, so the seeds start with a digit); the rest is the file. A
// reader either refuses the file with a message naming it, or gives values
// that lie where the data files and the catalogue table need them: no other
// exception, no crash.

#include "astro/AngleMath.h"
#include "astro/Constellations.h"
#include "boundarytable/BoundaryFile.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/TypedValueReader.h"
#include "chart/engine/TypedValueWriter.h"
#include "mkdata/BscCatalog.h"
#include "mkdata/BscNotes.h"
#include "mkdata/DeepSkyDataOutput.h"
#include "mkdata/FaintStarSource.h"
#include "mkdata/SourceError.h"
#include "mkdata/StarNames.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace mkdata;

// Aborting is how a broken rule reaches the fuzzer as a crash.
void require(bool condition) {
    if (!condition) std::abort();
}

// Bounds are inclusive and NaN or infinity fails. For example, within(360, 0, 360) holds and
// within(360.5, 0, 360) does not.
bool within(double value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

// The process id keeps fuzzing processes that run side by side off one file; the path is built
// once per process.
const std::filesystem::path& scratchFile() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lumarel-mkdata-fuzz-" + std::to_string(getpid()) + ".txt");
    return path;
}

// Binary mode with truncation makes the file hold exactly the given bytes; a write that fails
// aborts rather than handing the reader a short file.
void writeScratch(std::string_view bytes) {
    std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    require(static_cast<bool>(out.flush()));
}

// HR numbers must rise strictly: 1, 2, 5 passes and 1, 1 aborts. Positions are in radians, a
// constellation must have an index above zero, and each text fits its column, where a column size
// of 0 sets no limit.
void checkCatalog() {
    long long previousHR = 0;
    for (const BscRow& row : readBscCatalog(scratchFile())) {
        const long long hr = std::get<long long>(row[bsc::HR]);
        require(hr > previousHR);
        previousHR = hr;
        if (hasPosition(row)) {
            require(within(std::get<double>(row[bsc::FRA]), 0, astro::TwoPi));
            require(within(std::get<double>(row[bsc::FDEC]), -astro::Pi / 2, astro::Pi / 2));
        }
        if (const auto* con = std::get_if<std::string>(&row[bsc::Con])) require(astro::ConstellationIndex(*con) > 0);
        for (std::size_t c = 0; c < BscColumns.size(); ++c)
            if (const auto* text = std::get_if<std::string>(&row[c]))
                require(BscColumns[c].size == 0 || text->size() <= static_cast<std::size_t>(BscColumns[c].size));
    }
}

void checkNotes() {
    for (const BscNote& note : readBscNotes(scratchFile())) require(IsNoteCategory(note.category));
}

// A name must be non-empty and no longer than StarNameLength, and its HR number must be above
// zero.
void checkNames() {
    for (const auto& [hr, name] : readIauStarNames(scratchFile())) {
        require(hr > 0);
        require(!name.name.empty() && name.name.size() <= StarNameLength);
    }
}

// Faint-star positions are in degrees, unlike the catalogue's radians; the motions and the
// magnitude only need to be finite.
void checkFaintStars() {
    for (const FaintSourceStar& star : readFaintSource(scratchFile())) {
        require(within(star.ra, 0, 360) && within(star.dec, -90, 90));
        require(std::isfinite(star.pmRA) && std::isfinite(star.pmDec) && std::isfinite(star.magnitude));
    }
}

// Every object read must reach deepsky.dat and come back from it as it went in.
void checkDeepSky() {
    // Kind codes lie from 1 to 7. Each object is turned into its chart object, written and read
    // back; names and details must match and the reader must end exactly at the end.
    for (const OpenNgcObject& object : readOpenNgc(scratchFile())) {
        require(object.kind >= 1 && object.kind <= 7);
        require(within(object.ra, 0, 360) && within(object.dec, -90, 90));
        const auto chartObject = chartObjectOf(object);
        chart::TTypedValueWriter writer;
        chartObject->WriteTo(writer);
        chart::TTypedValueReader reader(std::span(writer.Bytes().data(), writer.Bytes().size()), "fuzz");
        const auto copy = chart::ReadDeepSkyEntry(reader);
        require(copy->Name() == chartObject->Name() && copy->AltName() == chartObject->AltName() &&
                copy->Details() == chartObject->Details() && reader.AtEnd());
    }
}

// Boundaries are read from an in-memory stream, never from the scratch file, with RA in hours from
// 0 to 24.
void checkBoundaries(std::string_view bytes) {
    std::istringstream in{std::string(bytes)};
    for (const boundarytable::Polygon& polygon : boundarytable::readBoundaryPolygons(in, "fuzz")) {
        require(polygon.constellation >= 1 && polygon.constellation <= astro::ConstellationCount);
        for (const boundarytable::Corner& corner : polygon.corners)
            require(within(corner.raHours, 0, 24) && within(corner.decDegrees, -90, 90));
    }
}

}  // namespace

// An empty input has no selector byte and is skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        // For example, '0' (48) gives 0, the catalogue, and '5' (53) gives 5, the boundary reader.
        switch (data[0] % 6) {
        case 0: writeScratch(file); checkCatalog(); break;
        case 1: writeScratch(file); checkNotes(); break;
        case 2: writeScratch(file); checkNames(); break;
        case 3: writeScratch(file); checkFaintStars(); break;
        case 4: writeScratch(file); checkDeepSky(); break;
        default: checkBoundaries(file); break;
        }
    } catch (const SourceError& error) {
        // A refusal must name the scratch file at the start of its message; a boundary-file error
        // needs no further check.
        require(std::string_view(error.what()).starts_with(scratchFile().string()));
    } catch (const boundarytable::BoundaryFileError&) {
    }
    return 0;
}
