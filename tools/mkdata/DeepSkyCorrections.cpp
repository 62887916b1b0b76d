#include "mkdata/DeepSkyCorrections.h"

#include "mkdata/DeepSkyNames.h"
#include "mkdata/FixedWidth.h"
#include "mkdata/SemicolonCsv.h"
#include "mkdata/SourceError.h"
#include "text/Cp1252.h"

#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace mkdata {

void applyDeepSkyCorrections(std::vector<OpenNgcObject>& objects, const std::filesystem::path& path) {
    const CsvTable table(path);
    const std::size_t nameColumn = table.column("Name"), fieldColumn = table.column("Field"),
                      valueColumn = table.column("Value"), sourceColumn = table.column("Source");
    std::map<std::string, std::vector<OpenNgcObject*>> byName;
    for (OpenNgcObject& object : objects) byName[object.openNgcName].push_back(&object);
    std::set<std::pair<std::string, std::string>> done;
    for (const CsvRow& row : table.rows()) {
        const auto fail = [&](const std::string& message) { throw SourceError(table.file(), row.line, message); };
        const std::string name(trimBlanks(row.fields[nameColumn]));
        const std::string field(trimBlanks(row.fields[fieldColumn]));
        const std::string value(trimBlanks(row.fields[valueColumn]));
        if (name.empty()) fail("the row names no object");
        if (trimBlanks(row.fields[sourceColumn]).empty()) fail("the " + field + " of " + name + " names no source");
        const auto found = byName.find(name);
        if (found == byName.end()) fail(name + " is not a cluster, nebula or galaxy of the sources");
        if (!done.insert({name, field}).second) fail("the " + field + " of " + name + " has an earlier row already");
        if (!text::IsCp1252Representable(value))
            fail("\"" + value + "\" holds a character code page 1252 cannot hold, which deepsky.dat needs");
        const auto number = [&](double above) {
            const auto parsed = parseRealText(value);
            if (!parsed || !(*parsed > above)) fail("the " + field + " of " + name + " is not a number above 0: \"" + value + "\"");
            return *parsed;
        };
        const auto angle = [&](bool declination) {
            try {
                return sexagesimalDegrees(value, declination);
            } catch (const std::invalid_argument& error) {
                fail(error.what());
            }
            return 0.0;
        };
        for (OpenNgcObject* object : found->second) {
            if (field == "Label") {
                if (value.empty()) fail("the Label of " + name + " is empty");
                for (const OpenNgcObject& other : objects)
                    if (&other != object && (other.name == value || other.altName == value))
                        fail("the label \"" + value + "\" of " + name + " is " + other.openNgcName + "'s already");
                object->name = value;
            } else if (field == "Other") {
                object->altName = value;
            } else if (field == "Names") {
                object->details = withGreekLettersWrittenOut(value);
            } else if (field == "RA") {
                object->ra = angle(false);
            } else if (field == "Dec") {
                object->dec = angle(true);
            } else if (field == "Size") {
                object->majorAxis = number(0);
            } else {
                fail("the field \"" + field + "\" is none of Label, Other, Names, RA, Dec, Size");
            }
        }
    }
}

}  // namespace mkdata
