#pragma once

#include "astro/AngleMath.h"
#include "datasheet/DataSheetPdf.h"
#include "datasheet/DataSheetValues.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace catalogue {
class TCatalogueQueries;
struct TStarRow;
}  // namespace catalogue

// The observing booklet: one PDF document for a list of stars, the list on
// its first pages (a table across as many pages as it needs, numbered), then
// each star's data sheet in the list's order, exactly as the single sheet
// lays it out, with a bookmark for the list and for every star.

namespace datasheet {

struct TBookletStar {
    int hr = 0;
    TDataSheetValues values;
    std::string bayer;      // "alpha", "theta 1"
    std::string flamsteed;  // "58"
};

// The star of the row as its sheet shows it for the epoch, notes read
// through the queries.
TBookletStar BookletStar(catalogue::TCatalogueQueries& queries, const catalogue::TStarRow& row, astro::Extended epoch,
                         char decimalSeparator = '.');

// The same for every row, in order: a vector of rows or the queries' own
// result, which needs no copy.
template <typename Rows>
std::vector<TBookletStar> BookletStars(catalogue::TCatalogueQueries& queries, const Rows& rows,
                                       astro::Extended epoch, char decimalSeparator = '.') {
    std::vector<TBookletStar> stars;
    stars.reserve(rows.size());
    for (const catalogue::TStarRow& row : rows) stars.push_back(BookletStar(queries, row, epoch, decimalSeparator));
    return stars;
}

// What a booklet of a search is called by default, "Observing booklet - Ori"
// ("all stars" for an empty search), and the line under the list's heading,
// "Search: Ori - 225 stars".
std::string BookletTitle(const std::string& search);
std::string BookletSubtitle(const std::string& search, std::size_t stars);
// The file a booklet of a search is proposed as, "Booklet - Ori.pdf"
// ("Booklet - all stars.pdf"), the characters a file name cannot hold on
// the common desktops (/ \ : * ? " < > | and control characters) as "_".
std::string BookletFileName(const std::string& search);

struct TBookletDocument {
    std::string title;        // document information and the list's heading
    std::string subtitle;     // the line under the heading: what was searched
    std::string linkAddress = DocumentationAddress;  // on every sheet
};

// Puts a star's chart into its sheet (a picture in memory or a vector chart)
// just before the sheet is written; what it puts there must stay valid until
// the next call.
using TBookletChart = std::function<void(const TBookletStar& star, TDataSheetDocument& sheet)>;
// Told after each sheet how many of how many are done; false cancels.
using TBookletProgress = std::function<bool(std::size_t done, std::size_t total)>;

struct TBookletResult {
    int pages = 0;
    std::size_t bytes = 0;
    bool cancelled = false;  // nothing was written
};

// The rows of the list that one page holds.
inline constexpr int BookletRowsPerPage = 50;

int BookletListPageCount(std::size_t stars);

// Writes the booklet as WriteLargePdf does: a file through a temporary file
// in the target's folder, renamed at the end, so a failure or a cancel leaves
// no file and an older document of the name as it was. Only `progress`
// returning false is a cancel; a file that cannot be written throws
// std::runtime_error naming it and the reason, as WriteDataSheet does, and an
// empty list or file name std::invalid_argument.
TBookletResult WriteBooklet(const std::vector<TBookletStar>& stars, const TBookletDocument& document,
                            const TBookletChart& chart, const TBookletProgress& progress,
                            const std::string& fileName);

// One part after the list: a complete document (a sheet of one or more
// pages) and its bookmark's title (UTF-8).
struct TBookletPart {
    std::string bookmark;
    std::string pdf;
};

// What WriteBooklet writes, for any list: the list's document (whose
// document information the booklet takes) with its bookmark, then `parts`
// parts, each made by `part` just before it is joined, in order. Written,
// cancelled and refused as WriteBooklet is.
TBookletResult WriteBookletParts(const std::string& listPdf, const std::string& listBookmark, std::size_t parts,
                                 const std::function<TBookletPart(std::size_t)>& part,
                                 const TBookletProgress& progress, const std::string& fileName);

}  // namespace datasheet
