/*
 * Reads the IAU star-name list. The first non-blank line is the header, whose heading positions
 * set the character columns of the name and the designation, and every later line is cut at those
 * columns. Only rows designated "HR n" are kept, mapped by HR number. Each kept row needs a usable
 * name and an HR number that no earlier row used.
 */
#include "mkdata/StarNames.h"

#include "mkdata/FixedWidth.h"
#include "mkdata/SourceError.h"

#include <string_view>

namespace mkdata {

namespace {

// Column layout from the header row: the name runs up to the designation,
// the designation up to the next heading.
struct Layout {
    // Character column where the "Designation" heading starts.
    std::size_t designation = 0;
    // Character column of the next heading after it, or the header's length when none follows.
    std::size_t designationEnd = 0;
};

Layout readHeader(const FixedWidthLine& line) {
    const std::string_view header = line.raw();
    Layout layout;
    layout.designation = header.find("Designation");
    if (header.rfind("Name", 0) != 0 || layout.designation == std::string_view::npos)
        line.fail("the header row must begin with the columns \"Name\" and \"Designation\"");
    // 11 is the length of "Designation". Example: "Name      Designation  ID" gives designation 10
    // and designationEnd 23, where "ID" starts.
    layout.designationEnd = header.find_first_not_of(' ', layout.designation + 11);
    if (layout.designationEnd == std::string_view::npos) layout.designationEnd = header.size();
    return layout;
}

// Byte offset of a character column in a UTF-8 row: the header is ASCII,
// a name may not be.
std::size_t byteOffset(std::string_view row, std::size_t column) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Continuation bytes (10xxxxxx) are not counted, so the result is the byte where character
        // number column starts; in "Ação", column 3 is byte 5. A column past the row's end gives
        // the row's size.
        if ((static_cast<unsigned char>(row[i]) & 0xC0) == 0x80) continue;
        if (characters++ == column) return i;
    }
    return row.size();
}

void readRow(const FixedWidthLine& line, const Layout& layout, std::map<long long, StarName>& names) {
    const std::string_view row = line.raw();
    const std::size_t designationFirst = byteOffset(row, layout.designation);
    const std::size_t designationEnd = byteOffset(row, layout.designationEnd);
    const std::string_view name = trimBlanks(row.substr(0, designationFirst));
    // Both offsets come from increasing columns, so the substring length is never negative.
    const std::string_view designation =
        trimBlanks(row.substr(designationFirst, designationEnd - designationFirst));
    // Rows with any other designation are skipped without error.
    if (designation.rfind("HR ", 0) != 0) return;

    const auto hr = parseIntegerText(trimBlanks(designation.substr(3)));
    if (!hr || *hr <= 0) line.fail("the designation \"" + std::string(designation) + "\" has no valid HR number");
    if (name.empty()) line.fail("the star " + std::string(designation) + " has no name");
    // The limit is checked on the name's length in bytes.
    if (name.size() > StarNameLength)
        line.fail("the name \"" + std::string(name) + "\" is longer than " + std::to_string(StarNameLength) +
                  " characters");
    // This check is needed because the file is read with LineBytes::Any, which lets control bytes
    // through.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32)
            line.fail("the name of " + std::string(designation) + " holds a control character");
    const auto [known, added] = names.emplace(*hr, StarName{std::string(name), line.number()});
    // emplace keeps the first name, so the message can cite the line that gave it.
    if (!added)
        line.fail("a second name for " + std::string(designation) + ": \"" + std::string(name) +
                  "\"; line " + std::to_string(known->second.line) + " names it \"" + known->second.name + "\"");
}

}  // namespace

std::map<long long, StarName> readIauStarNames(const std::filesystem::path& path) {
    std::map<long long, StarName> names;
    std::optional<Layout> layout;
    forEachLine(path, 1000, LineBytes::Any, [&](const FixedWidthLine& line) {
        // Blank lines are skipped everywhere, including before the header.
        if (trimBlanks(line.raw()).empty()) return;
        if (!layout) {
            layout = readHeader(line);
            return;
        }
        readRow(line, *layout, names);
    });
    if (!layout) throw SourceError(path.string(), "is empty: the header row is missing");
    return names;
}

}  // namespace mkdata
