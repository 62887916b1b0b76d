#include "mkdata/SemicolonCsv.h"

#include "mkdata/FixedWidth.h"
#include "mkdata/SourceError.h"
#include "text/Utf8.h"

namespace mkdata {

namespace {

constexpr std::size_t MaxLineLength = 4000;

}  // namespace

std::vector<std::string> splitSemicolonLine(std::string_view line, const std::string& file, int number) {
    // Starts with one empty field, so an empty line gives one field and "a;;b" gives three. Each
    // semicolon opens the next field.
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ';') {
            fields.emplace_back();
        } else if (c == '"' && fields.back().empty()) {
            // A quoted field runs to the next lone quote.
            std::size_t k = i + 1;
            // A quote opens a quoted field only at a field's start; anywhere else it is kept as
            // text. Example: a;"b;""c""";d gives the fields a, b;"c" and d.
            for (;; ++k) {
                if (k >= line.size())
                    throw SourceError(file, number, "a quoted field (from byte " + std::to_string(i + 1) +
                                                        ") is not closed");
                if (line[k] != '"') {
                    fields.back() += line[k];
                } else if (k + 1 < line.size() && line[k + 1] == '"') {
                    fields.back() += '"';
                    ++k;
                } else {
                    break;
                }
            }
            if (k + 1 < line.size() && line[k + 1] != ';')
                throw SourceError(file, number, "text follows the closing quote at byte " + std::to_string(k + 1));
            // Only a semicolon or the end of the line may follow the closing quote. Leaving i on
            // that quote lets the loop's increment step past it.
            i = k;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

CsvTable::CsvTable(const std::filesystem::path& path) : file_(path.string()) {
    forEachLine(path, MaxLineLength, LineBytes::NoControlCharacters, [&](const FixedWidthLine& line) {
        if (!text::IsValidUtf8(line.raw())) line.fail("the line is not UTF-8 text");
        // The first line is the header whatever it holds; blank lines are skipped only after it.
        if (line.number() == 1) {
            header_ = splitSemicolonLine(line.raw(), file_, 1);
            return;
        }
        if (trimBlanks(line.raw()).empty()) return;
        std::vector<std::string> fields = splitSemicolonLine(line.raw(), file_, line.number());
        if (fields.size() != header_.size())
            line.fail("the row has " + std::to_string(fields.size()) + " fields, the header " +
                      std::to_string(header_.size()));
        rows_.push_back({line.number(), std::move(fields)});
    });
    // Only a file with no lines at all leaves the header empty.
    if (header_.empty()) throw SourceError(file_, "the file is empty; it needs a header row");
}

std::size_t CsvTable::column(std::string_view name) const {
    // Headings are compared exactly and untrimmed, and the first of two equal headings wins.
    for (std::size_t i = 0; i < header_.size(); ++i)
        if (header_[i] == name) return i;
    throw SourceError(file_, 1, "the header has no column \"" + std::string(name) + "\"");
}

}  // namespace mkdata
