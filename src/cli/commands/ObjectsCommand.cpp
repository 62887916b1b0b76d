/*
 * Runs the "objects" subcommand: it lists every record of a chart data file as a table. A first
 * reader takes only the header string to decide whether the file holds faint stars or deep-sky
 * objects. A second reader, starting again at the beginning, reads the whole file into slots of
 * that kind. The header, free text and count are printed, then one row per record, aligned or as
 * CSV. Any bytes left after the last record are reported as a warning.
 */
#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/TypedValueReader.h"
#include "cli/Arguments.h"
#include "cli/TextTable.h"
#include "cli/commands/Commands.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace cli::commands {

namespace {

// Shortest text that reads back as the same double.
std::string number(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The faint-star columns are in the same order as faintLine fills them.
const std::vector<std::string> FaintColumns = {"Slot", "ID", "Dec2000", "RA2000", "Magnitude", "PMDec", "PMRA"};

// Positions 11 to 17 are the kind-specific fields that deepSkyLine fills by index.
const std::vector<std::string> DeepSkyColumns = {
    "Slot",     "Kind",      "KindText", "Name",           "AltName",    "Details",   "RA2000",
    "Dec2000",  "Magnitude", "Magnitude2", "Size",         "ExtraMagnitude", "ExtraCount", "MinorAxis",
    "MajorAxis", "PositionAngle", "Size2", "PrimarySize"};

TableLine faintLine(std::size_t slot, const chart::TFaintStar& star) {
    return {std::to_string(slot),    std::to_string(star.ID()), number(star.Dec2000()), number(star.RA2000()),
            number(star.Magnitude()), number(star.PMDec()),     number(star.PMRA())};
}

// The kind's own fields stay empty for the kinds without them.
TableLine deepSkyLine(std::size_t slot, const chart::TDeepSkyObject& object) {
    TableLine line = {std::to_string(slot),      std::to_string(object.KindCode()), std::string(object.KindText()),
                 object.Name(),             object.AltName(),                  object.Details(),
                 number(object.RA2000()),   number(object.Dec2000()),          number(object.Magnitude()),
                 number(object.Magnitude2()), number(object.Size())};
    // Pads the eleven common fields to all 18 columns with empty strings before any kind-specific
    // fields are set.
    line.resize(DeepSkyColumns.size());
    // The first cast that matches wins, so an object matching more than one branch gets only the
    // fields of the first one.
    if (const auto* cluster = dynamic_cast<const chart::TOpenCluster*>(&object)) {
        line[11] = number(cluster->ExtraMagnitude());
        line[12] = std::to_string(cluster->ExtraCount());
    } else if (const auto* galaxy = dynamic_cast<const chart::TGalaxy*>(&object)) {
        line[13] = number(galaxy->MinorAxis());
        line[14] = number(galaxy->MajorAxis());
        line[15] = std::to_string(galaxy->PositionAngle());
    } else if (const auto* planetary = dynamic_cast<const chart::TPlanetaryNebula*>(&object)) {
        line[11] = number(planetary->ExtraMagnitude());
        line[16] = number(planetary->Size2());
        line[17] = number(planetary->PrimarySize());
    } else if (const auto* nebula = dynamic_cast<const chart::TNebula*>(&object)) {
        line[16] = number(nebula->Size2());
        line[17] = number(nebula->PrimarySize());
    }
    return line;
}

int run(const std::vector<std::string>& words, CommandContext& context) {
    const Arguments arguments = parseArguments(words, {.flags = {"--csv"}, .valueOptions = {}, .minPositional = 1, .maxPositional = 1});
    const std::string& path = arguments.positional.front();
    const std::vector<char> bytes = chart::ReadDataFile(path);

    const std::string notADataFile = path + " is neither a faint-star nor a deep-sky file";
    std::string header;
    try {
        // The probe reads only the header and is thrown away, so the real reader below starts
        // again at the first byte.
        chart::TTypedValueReader probe(bytes, path);
        header = probe.ReadString();
    } catch (const chart::TReadError& error) {
        throw std::runtime_error(notADataFile + ": its header cannot be read (" + error.what() + ")");
    }
    std::vector<TableLine> lines;
    chart::TDataFileContents contents;
    chart::TTypedValueReader reader(bytes, path);
    if (header == chart::FaintStarsHeader) {
        chart::TFaintSlots slots(chart::FaintSlotCount);
        contents = chart::ReadFaintStars(reader, slots);
        lines.push_back(FaintColumns);
        // Only the first Count slots are printed, and their slot numbers start at 0.
        for (std::size_t i = 0; i < static_cast<std::size_t>(contents.Count); ++i)
            lines.push_back(faintLine(i, *slots[i]));
    } else if (header == chart::DeepSkyHeader) {
        chart::TDeepSkySlots slots(chart::DeepSkySlotCount);
        contents = chart::ReadDeepSkyObjects(reader, slots);
        lines.push_back(DeepSkyColumns);
        for (std::size_t i = 0; i < static_cast<std::size_t>(contents.Count); ++i)
            lines.push_back(deepSkyLine(i, *slots[i]));
    } else {
        throw std::runtime_error(notADataFile + ": its header is \"" + header +
                                 "\", not \"" + std::string(chart::FaintStarsHeader) + "\" or \"" +
                                 std::string(chart::DeepSkyHeader) + "\"");
    }
    // Trailing bytes after the last record produce a warning but do not change the exit status.
    if (!reader.AtEnd())
        context.err << "lumarel-cli objects: " << path << ": " << bytes.size() - reader.Position()
                    << " bytes after the last record are not read\n";
    context.out << "header: " << contents.Header << "\n"
                << "text: " << contents.FreeText << "\n"
                << "objects: " << contents.Count << "\n";
    if (arguments.has("--csv"))
        PrintCsv(lines, context.out);
    else
        PrintAligned(lines, context.out);
    return ExitSuccess;
}

}  // namespace

Command objects() {
    return {"objects", "objects [--csv] FILE",
            "List the objects of the chart's data file FILE (faint.dat or deepsky.dat), one a line with every "
            "stored field: angles in degrees, sizes in arcminutes, proper motions in degrees per year.",
            run};
}

}  // namespace cli::commands
