/*
 * Turns the catalogue's stars and the chart's deep-sky data file into the plain star and deep-sky
 * values the Tonight list is built from. LoadTonightSources runs one catalogue query and passes
 * each row through TonightStarOf, then, if the deep-sky file exists, reads it into numbered slots
 * and passes each filled slot through TonightDeepSkyOf, which keeps the slot number with the
 * object. Both converters record the J2000 right ascension and declination in degrees, together
 * with a direction from astro::StarDirectionOf.
 */
#include "astro/ConstellationBoundaries.h"
#include "astro/Constellations.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/StarTexts.h"
#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/DeepSkyLookup.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/TypedValueReader.h"
#include "observing/TonightList.h"

#include <cmath>
#include <filesystem>

// What the Tonight list is made from: the catalogue's stars and the chart's
// deep-sky objects, read once and kept as plain values.

namespace observing {

namespace {

// Maps the chart's kind code to a list kind; every code outside 1 to 6 becomes Nebula, so an
// unknown code still yields a row.
TTonightKind kindOfCode(int code) {
    switch (code) {
        case 1: return TTonightKind::OpenCluster;
        case 2: return TTonightKind::OpenClusterNebula;
        case 3: return TTonightKind::GlobularCluster;
        case 4: return TTonightKind::Galaxy;
        case 5: return TTonightKind::GalaxyCluster;
        case 6: return TTonightKind::PlanetaryNebula;
        default: return TTonightKind::Nebula;
    }
}

// The chart carries right ascensions as signed angles.
double positiveDegrees(double degrees) { return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0); }

// Appends a slash only when one is missing, so "data" and "data/" give the same folder. An empty
// folder stays empty and so names the current directory.
std::string withSeparator(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

// A row lacking a right ascension, a declination or an HR number gives no star. Missing proper
// motions, parallax and radial velocity count as zero. The catalogue's angles are radians; ra2000
// and dec2000 hold them in degrees.
std::optional<TTonightStar> TonightStarOf(const catalogue::TStarRow& row) {
    if (!row.FRA || !row.FDEC || !row.HR) return std::nullopt;
    TTonightStar star;
    star.hr = *row.HR;
    star.designation = "HR " + std::to_string(*row.HR);
    star.name = catalogue::StarDisplayName(row);
    star.magnitude = row.Vmag;
    star.constellation = row.Con ? std::string(catalogue::TrimBlanks(*row.Con)) : std::string();
    star.direction = astro::StarDirectionOf(*row.FRA, *row.FDEC, row.pmRA.value_or(0), row.pmDEC.value_or(0),
                                            row.Parallax.value_or(0), row.RadVel.value_or(0));
    star.ra2000 = static_cast<double>(astro::RadToDeg(*row.FRA));
    star.dec2000 = static_cast<double>(astro::RadToDeg(*row.FDEC));
    return star;
}

// The first designation becomes the object's designation, falling back to its Name() when it has
// none; the second designation is the name only when there is no common name.
TTonightDeepSky TonightDeepSkyOf(const chart::TDeepSkyObject& object, int slot) {
    TTonightDeepSky deepSky;
    deepSky.slot = slot;
    deepSky.kind = kindOfCode(object.KindCode());
    const std::vector<std::string> designations = chart::DeepSkyDesignations(object);
    deepSky.designation = designations.empty() ? object.Name() : designations.front();
    const std::vector<std::string> names = chart::DeepSkyCommonNames(object);
    // Without a common name its other designation is what else it is called.
    if (!names.empty()) deepSky.name = names.front();
    else if (designations.size() > 1) deepSky.name = designations[1];
    // A magnitude of 90 or more leaves the magnitude empty, and such rows then sort after every
    // known magnitude.
    if (object.Magnitude() < 90) deepSky.magnitude = object.Magnitude();
    // The right ascension is wrapped into 0 to 360 first, so the constellation lookup and the
    // direction below both take the wrapped value.
    deepSky.ra2000 = positiveDegrees(object.RA2000());
    deepSky.dec2000 = object.Dec2000();
    const astro::Extended ra = astro::DegToRad(deepSky.ra2000);
    const astro::Extended dec = astro::DegToRad(deepSky.dec2000);
    deepSky.constellation = std::string(astro::ConstellationAbbr[astro::ConstellationAtJ2000(ra, dec)]);
    // Deep-sky objects carry no proper motion, so both motion terms are zero.
    deepSky.direction = astro::StarDirectionOf(ra, dec, 0, 0);
    return deepSky;
}

// Catalogue rows that TonightStarOf rejects are dropped without notice. The deep-sky vector keeps
// slot order, and each entry's slot is its index in the file's slot table.
TTonightSources LoadTonightSources(const std::string& dataFolder) {
    TTonightSources sources;
    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(withSeparator(dataFolder));
    queries.RunStarQuery("", "HR");
    for (const catalogue::TStarRow& row : queries.stars())
        if (std::optional<TTonightStar> star = TonightStarOf(row)) sources.stars.push_back(std::move(*star));

    // Without deepsky.dat the chart shows no deep-sky objects, and neither
    // does the list; a file that is there but cannot be read is an error.
    const std::filesystem::path path = std::filesystem::path(withSeparator(dataFolder)) / chart::DeepSkyFileName;
    // Returns the stars alone, with deepSky left empty.
    if (!std::filesystem::exists(path)) return sources;
    const std::vector<char> bytes = chart::ReadDataFile(path);
    chart::TDeepSkySlots slots(chart::DeepSkySlotCount);
    chart::TTypedValueReader reader(bytes, path.string());
    chart::ReadDeepSkyObjects(reader, slots);
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        if (slots[slot]) sources.deepSky.push_back(TonightDeepSkyOf(*slots[slot], static_cast<int>(slot)));
    return sources;
}

}  // namespace observing
