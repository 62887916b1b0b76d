/*
 * Describes the six result columns, sizes them for a grid and fills text tables from the current
 * star result. ResultGridColumns puts the search's first column ahead of five fixed ones.
 * ResultGridTable builds one field formatter per column and applies it to every row of
 * queries.stars() after a header line. ResultGridExportTable trims trailing blanks from that same
 * table.
 */
#include "catalogue/ResultGrid.h"

#include "catalogue/CatalogueQueries.h"
#include "catalogue/StarTexts.h"

#include <cmath>

namespace catalogue {

std::array<TGridColumn, ResultGridColumnCount> ResultGridColumns(const TResultColumn& first) {
    return {{
        {first.field, first.header, first.field},
        {"NAME", "Name", "Name"},
        {"BayStr", "Bayer", "Bayer"},  // sorts the coded letters
        {"Flamsteed", "Flamsteed", "Flamsteed"},
        {"Con", "", "Con"},
        {"Vmag", "Mag", "VMag"},
    }};
}

std::array<int, ResultGridColumnCount> ResultGridWidths(int gridWidth) {
    // Five fractions for columns 0 to 4 that together take 0.88 of the grid; for a width of 500,
    // column 0 gets 70 pixels and column 1 gets 150.
    constexpr std::array<double, ResultGridColumnCount - 1> fractions = {0.14, 0.3, 0.15, 0.17, 0.12};
    std::array<int, ResultGridColumnCount> widths{};
    for (std::size_t i = 0; i < fractions.size(); ++i)
        widths[i] = static_cast<int>(std::nearbyint(gridWidth * fractions[i]));  // ties to even
    widths.back() = 34;
    return widths;
}

std::string ResultGridText(const TStarRow& row, const TGridColumn& column, char decimalSeparator) {
    return StarFieldDisplayText(row, column.field, decimalSeparator);
}

std::vector<std::vector<std::string>> ResultGridTable(const TCatalogueQueries& queries, const TResultColumn& first) {
    const auto columns = ResultGridColumns(first);
    std::vector<std::vector<std::string>> lines(1, std::vector<std::string>(columns.size()));
    for (std::size_t i = 0; i < columns.size(); ++i)
        lines[0][i] = columns[i].header.empty() ? columns[i].field : columns[i].header;
    std::array<TStarFieldText, ResultGridColumnCount> texts;
    // Each formatter is built once per column rather than once per cell.
    for (std::size_t i = 0; i < columns.size(); ++i) texts[i] = TStarFieldText(columns[i].field);
    for (const TStarRow& row : queries.stars()) {
        std::vector<std::string>& line = lines.emplace_back(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) line[i] = texts[i](row);
    }
    return lines;
}

std::vector<std::vector<std::string>> ResultGridExportTable(const TCatalogueQueries& queries,
                                                            const TResultColumn& first) {
    std::vector<std::vector<std::string>> lines = ResultGridTable(queries, first);
    for (std::vector<std::string>& line : lines)
        for (std::string& text : line) text.erase(text.find_last_not_of(' ') + 1);
    return lines;
}

}  // namespace catalogue
