#include "cli/TextTable.h"

#include "text/Csv.h"

#include <algorithm>

namespace cli {

namespace {

// Width on a terminal: UTF-8 continuation bytes take no column.
std::size_t displayWidth(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void PrintCsv(const std::vector<TableLine>& lines, std::ostream& out) { out << text::CsvText(lines); }

void PrintAligned(const std::vector<TableLine>& lines, std::ostream& out, const std::vector<bool>& rightAligned) {
    std::vector<std::size_t> widths;
    for (const TableLine& line : lines) {
        widths.resize(std::max(widths.size(), line.size()), 0);
        for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], displayWidth(line[i]));
    }
    for (const TableLine& line : lines) {
        std::string text;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const std::string padding(widths[i] - displayWidth(line[i]), ' ');
            if (i) text += "  ";
            text += i < rightAligned.size() && rightAligned[i] ? padding + line[i] : line[i] + padding;
        }
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << "\n";
    }
}

}  // namespace cli
