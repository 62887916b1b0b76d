/*
 * Reads the semicolon-separated table of published magnitudes through CsvTable and turns each row
 * into a PublishedMagnitude, checking it as it goes. isMessierOrCaldwell is the designation check
 * used on each row. The first bad row ends the read with a SourceError citing its file and line.
 * Rows come back in file order, each name at most once.
 */
#include "mkdata/PublishedMagnitudes.h"

#include "mkdata/FixedWidth.h"
#include "mkdata/SemicolonCsv.h"
#include "mkdata/SourceError.h"

#include <set>

namespace mkdata {

namespace {

// Brighter than the brightest deep-sky object (the LMC, 0.3) and fainter
// than any object a chart of naked-eye to telescope reach shows: a value
// outside is a typing error.
constexpr double BrightestMagnitude = -2;
constexpr double FaintestMagnitude = 25;

}  // namespace

bool isMessierOrCaldwell(const std::string& designation) {
    // Accepts the designation only when the prefix is followed by a number from 1 to last, written
    // without a leading zero or sign. "M 31" passes, while "M 031", "M +31", "M 111" and a bare "M
    // " fail.
    const auto numberAfter = [&](std::string_view prefix, long long last) {
        if (designation.rfind(prefix, 0) != 0) return false;
        const std::string_view digits = std::string_view(designation).substr(prefix.size());
        if (digits.empty() || digits.front() == '0') return false;
        const auto number = parseIntegerText(digits);
        return number && digits.front() != '+' && *number >= 1 && *number <= last;
    };
    return numberAfter("M ", 110) || numberAfter("C ", 109);
}

std::vector<PublishedMagnitude> readPublishedMagnitudes(const std::filesystem::path& path) {
    const CsvTable table(path);
    const std::size_t nameColumn = table.column("Name");
    const std::size_t designationColumn = table.column("Designation");
    const std::size_t magnitudeColumn = table.column("Magnitude");
    const std::size_t sourceColumn = table.column("Source");
    std::vector<PublishedMagnitude> magnitudes;
    std::set<std::string> names;
    for (const CsvRow& row : table.rows()) {
        const auto fail = [&](const std::string& message) { throw SourceError(table.file(), row.line, message); };
        PublishedMagnitude entry;
        entry.file = table.file();
        entry.line = row.line;
        entry.name = std::string(trimBlanks(row.fields[nameColumn]));
        entry.source = std::string(trimBlanks(row.fields[sourceColumn]));
        entry.designation = std::string(trimBlanks(row.fields[designationColumn]));
        // The checks run in this order, so a row with several faults reports the first one: name,
        // designation, source, magnitude, then repetition.
        if (entry.name.empty()) fail("the row names no object");
        if (!entry.designation.empty() && !isMessierOrCaldwell(entry.designation))
            fail("\"" + entry.designation + "\" is neither a Messier number (M 1 to M 110) nor a Caldwell number "
                 "(C 1 to C 109)");
        if (entry.source.empty()) fail("the magnitude of " + entry.name + " names no source");
        const std::string_view text = trimBlanks(row.fields[magnitudeColumn]);
        const auto magnitude = parseRealText(text);
        // Both limits are inclusive, so -2 and 25 pass and -2.1 fails. Text that does not parse as
        // a number fails the same way.
        if (!magnitude || *magnitude < BrightestMagnitude || *magnitude > FaintestMagnitude)
            fail("the magnitude of " + entry.name + " is not a number from -2 to 25: \"" + std::string(text) + "\"");
        entry.magnitude = *magnitude;
        // Names are compared after trimming but otherwise exactly, so "NGC4755" and "NGC 4755"
        // count as different objects.
        if (!names.insert(entry.name).second) fail(entry.name + " has a magnitude in an earlier row already");
        magnitudes.push_back(std::move(entry));
    }
    return magnitudes;
}

}  // namespace mkdata
