/*
 * Runs the "object" subcommand: it reads the deep-sky data file from the data folder into slots,
 * finds one object by designation or common name, and moves that object alone to the requested
 * epoch. It then prints its designations, kind, J2000 and of-date places, magnitude, size and
 * common names.
 */
#include "astro/AngleMath.h"
#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/DeepSkyLookup.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/TypedValueReader.h"
#include "cli/Arguments.h"
#include "cli/commands/CatalogueArguments.h"
#include "cli/commands/Commands.h"
#include "cli/commands/SiteArguments.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace cli::commands {

namespace {

// Joins items with ", "; {"M 42", "NGC 1976"} gives "M 42, NGC 1976", and an empty list gives an
// empty string.
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// The chart carries right ascensions as signed angles; printed, they run 0..360.
std::string placeText(double raDegrees, double decDegrees) {
    // The double fmod maps any angle into 0..360: -30 gives 330, and 370 gives 10.
    const double ra = std::fmod(std::fmod(raDegrees, 360.0) + 360.0, 360.0);
    return "RA " + degreesText(astro::DegToRad(ra)) + " Dec " + degreesText(astro::DegToRad(decDegrees));
}

int run(const std::vector<std::string>& words, CommandContext& context) {
    // Up to 99 positional words are taken, so a name such as Orion Nebula can be given unquoted;
    // searchText turns them into the search text.
    const Arguments arguments = parseArguments(
        words, {.flags = {}, .valueOptions = {"--time", "--data"}, .minPositional = 1, .maxPositional = 99});
    const std::string name = searchText(arguments);
    const astro::Extended jd = instantArgument(arguments, "--time");
    const std::filesystem::path path = std::filesystem::path(catalogueDataFolder(arguments)) / chart::DeepSkyFileName;

    const std::vector<char> bytes = chart::ReadDataFile(path);
    // The slots are sized to DeepSkySlotCount before ReadDeepSkyObjects fills them.
    chart::TDeepSkySlots slots(chart::DeepSkySlotCount);
    chart::TTypedValueReader reader(bytes, path.string());
    chart::ReadDeepSkyObjects(reader, slots);
    const chart::TDeepSkyObject* found = chart::FindDeepSkyObject(slots, name);
    if (!found)
        throw std::runtime_error("no deep-sky object is called \"" + name +
                                 "\" (give a Messier, NGC, IC or Caldwell designation such as \"M 42\", "
                                 "\"NGC 1976\" or \"C 14\", or a common name such as \"Orion Nebula\")");
    // The table is this command's own: carrying the object to the date changes nothing else.
    for (const auto& slot : slots)
        if (slot.get() == found) slot->UpdateToEpoch(static_cast<double>(jd));
    context.out << found->Name() << "\n"
                << "designations: " << joined(chart::DeepSkyDesignations(*found)) << "\n"
                << "kind: " << found->KindText() << "\n"
                << "J2000: " << placeText(found->RA2000(), found->Dec2000()) << "\n"
                << "of date " << isoOrDash(jd) << ": " << placeText(found->RA(), found->Dec()) << "\n"
                << "magnitude: " << chart::DeepSkyMagnitudeText(*found) << "\n"
                << "size: " << chart::DeepSkySizeText(*found) << "\n"
                << "common names: " << joined(chart::DeepSkyCommonNames(*found)) << "\n";
    return ExitSuccess;
}

}  // namespace

Command object() {
    return {"object", "object [--time ISO] [--data FOLDER] NAME...",
            "Print a deep-sky object of deepsky.dat found by its Messier, NGC, IC or Caldwell designation "
            "(\"M 42\", \"M42\", \"NGC 1976\", \"IC 434\", \"C 14\") or a common name (\"Orion Nebula\"), "
            "letter case aside: its designations, kind, place J2000 and of the date (ISO, default now) in "
            "degrees, magnitude, size in arcminutes and common names. FOLDER holds deepsky.dat (default: the "
            "data folder in use, see \"paths\").",
            run};
}

}  // namespace cli::commands
