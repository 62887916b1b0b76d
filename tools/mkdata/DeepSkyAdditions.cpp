#include "mkdata/DeepSkyAdditions.h"

#include "mkdata/DeepSkyNames.h"
#include "mkdata/FixedWidth.h"
#include "mkdata/SemicolonCsv.h"
#include "mkdata/SourceError.h"
#include "text/Cp1252.h"

#include <array>
#include <set>
#include <stdexcept>
#include <utility>

namespace mkdata {

namespace {

constexpr int OpenClusterKind = 1;
constexpr int NebulaKind = 7;
constexpr std::array<std::pair<std::string_view, int>, 4> Kinds = {{
    {"OCl", OpenClusterKind}, {"Cl+N", 2}, {"Neb", NebulaKind}, {"DrkN", NebulaKind}}};

// The fainter end of what the table is for, and the brightest object of
// the sky: a value outside is a typing error.
constexpr double BrightestMagnitude = -2;
constexpr double FaintestMagnitude = 25;

}  // namespace

std::vector<OpenNgcObject> readAddedObjects(const std::filesystem::path& path,
                                            const std::vector<OpenNgcObject>& openNgc) {
    const CsvTable table(path);
    const std::size_t nameColumn = table.column("Name"), otherColumn = table.column("Other"),
                      kindColumn = table.column("Kind"), raColumn = table.column("RA"),
                      decColumn = table.column("Dec"), sizeColumn = table.column("Size"),
                      magnitudeColumn = table.column("Magnitude"), namesColumn = table.column("Common names"),
                      sourceColumn = table.column("Source");
    std::set<std::string> taken;
    for (const OpenNgcObject& object : openNgc) {
        taken.insert(object.name);
        if (!object.altName.empty()) taken.insert(object.altName);
    }
    std::set<std::string> names;
    std::vector<OpenNgcObject> objects;
    for (const CsvRow& row : table.rows()) {
        const auto fail = [&](const std::string& message) { throw SourceError(table.file(), row.line, message); };
        const auto field = [&](std::size_t column) { return std::string(trimBlanks(row.fields[column])); };
        OpenNgcObject object;
        object.file = table.file();
        object.line = row.line;
        object.name = field(nameColumn);
        if (object.name.empty()) fail("the row names no object");
        object.openNgcName = object.name;
        object.altName = field(otherColumn);
        object.publishedSource = field(sourceColumn);
        if (object.publishedSource.empty()) fail(object.name + " names no source");
        if (!names.insert(object.name).second) fail(object.name + " has an earlier row already");
        for (const std::string* designation : {&object.name, &object.altName})
            if (taken.count(*designation) > 0)
                fail("OpenNGC has " + *designation + " among the objects the chart draws already");

        const std::string kind = field(kindColumn);
        for (const auto& [text, code] : Kinds)
            if (kind == text) object.kind = code;
        if (object.kind == 0) fail("the kind \"" + kind + "\" of " + object.name + " is none of OCl, Cl+N, Neb, DrkN");
        try {
            object.ra = sexagesimalDegrees(field(raColumn), false);
            object.dec = sexagesimalDegrees(field(decColumn), true);
        } catch (const std::invalid_argument& error) {
            fail(error.what());
        }
        const std::string size = field(sizeColumn);
        object.majorAxis = parseRealText(size);
        if (!object.majorAxis || !(*object.majorAxis > 0))
            fail("the size of " + object.name + " is not a number of arcminutes above 0: \"" + size + "\"");

        const std::string magnitude = field(magnitudeColumn);
        const bool dark = kind == "DrkN";
        if (dark) {
            if (!magnitude.empty()) fail(object.name + " is a dark nebula: it has no magnitude");
        } else {
            object.publishedMag = parseRealText(magnitude);
            if (!object.publishedMag || *object.publishedMag < BrightestMagnitude ||
                *object.publishedMag > FaintestMagnitude)
                fail("the magnitude of " + object.name + " is not a number from -2 to 25: \"" + magnitude + "\"");
        }
        object.details = withGreekLettersWrittenOut(field(namesColumn));
        if (dark) object.details = object.details.empty() ? "dark nebula" : object.details + " (dark nebula)";
        for (const std::string* text : {&object.name, &object.altName, &object.details})
            if (!text::IsCp1252Representable(*text))
                fail("\"" + *text + "\" holds a character code page 1252 cannot hold, which deepsky.dat needs");
        objects.push_back(std::move(object));
    }
    return objects;
}

}  // namespace mkdata
