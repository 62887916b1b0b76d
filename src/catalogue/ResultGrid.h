#pragma once

#include "catalogue/CatalogueSearch.h"
#include "catalogue/StarRow.h"

#include <array>
#include <string>
#include <vector>

// The columns of the star result as the main window's grid shows them (and
// the command line prints them): the search's first column, then name,
// Bayer letter, Flamsteed number, constellation and magnitude.

namespace catalogue {

class TCatalogueQueries;

struct TGridColumn {
    std::string field;   // a BSC column or the calculated "BayStr"
    std::string header;  // the grid's header text; empty for the constellation
    std::string sortKey; // what a click on the header sorts by
};

inline constexpr int ResultGridColumnCount = 6;

std::array<TGridColumn, ResultGridColumnCount> ResultGridColumns(const TResultColumn& first);

// Widths of columns 0-4 at creation for a grid width, rounded to nearest
// with ties to even; the magnitude column is 34 pixels.
std::array<int, ResultGridColumnCount> ResultGridWidths(int gridWidth);

std::string ResultGridText(const TStarRow& row, const TGridColumn& column, char decimalSeparator = '.');

// The whole result as the command line prints it and the star list exports
// it: the headers (the field's name where the grid shows none), then a line
// per star in the result's order.
std::vector<std::vector<std::string>> ResultGridTable(const TCatalogueQueries& queries, const TResultColumn& first);

// The same table for other programs to read (the CSV of the command line and
// of the star list's export): each text without the blanks that pad it for
// display ("alpha " of the Bayer letter).
std::vector<std::vector<std::string>> ResultGridExportTable(const TCatalogueQueries& queries,
                                                            const TResultColumn& first);

}  // namespace catalogue
