/*
 * Builds the observing booklet as one streamed PDF. The star list is drawn page by page into a
 * small PDF of its own and joined first. Then each star's data sheet is made and appended one at a
 * time through a TPdfAssembler that feeds WriteLargePdf's sink. Each gets a bookmark at its first
 * page. WriteBooklet supplies the per-star part maker, while WriteBookletParts keeps the order,
 * the progress calls and the cancel.
 */
#include "datasheet/Booklet.h"

#include "astro/FixStar.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/StarDetails.h"
#include "catalogue/StarRow.h"
#include "catalogue/StarTexts.h"
#include "datasheet/PdfAssembler.h"
#include "datasheet/SheetWriter.h"
#include "text/Cp1252.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace datasheet {

namespace {

// The list's columns: left edge, width, alignment and heading.
struct TListColumn {
    // In the same units as PageWidthMm and the page rectangles drawn in drawListPage.
    double x;
    double w;
    TAlign align;
    const char* heading;
    // A plain function pointer will do because none of the lambdas in ListColumns captures
    // anything.
    std::string (*text)(const TBookletStar&);
};

// The columns span 18 to 193 (166 + 27), the same span as the rules drawn under the heading and
// the first row.
const TListColumn ListColumns[] = {
    {18.0, 12.0, TAlign::Right, "HR", [](const TBookletStar& s) { return std::to_string(s.hr); }},
    {33.0, 35.0, TAlign::Left, "Name", [](const TBookletStar& s) { return s.values.Name; }},
    {70.0, 18.0, TAlign::Left, "Bayer", [](const TBookletStar& s) { return s.bayer; }},
    {88.0, 7.0, TAlign::Right, "Fl.", [](const TBookletStar& s) { return s.flamsteed; }},
    {98.0, 9.0, TAlign::Left, "Con", [](const TBookletStar& s) { return s.values.Cns; }},
    {107.0, 11.0, TAlign::Right, "V mag", [](const TBookletStar& s) { return s.values.VMag; }},
    {120.0, 22.0, TAlign::Right, "RA", [](const TBookletStar& s) { return s.values.RA; }},
    {143.0, 20.0, TAlign::Right, "Dec", [](const TBookletStar& s) { return s.values.DEC; }},
    {166.0, 27.0, TAlign::Left, "Spectral class", [](const TBookletStar& s) { return s.values.Spectral; }},
};

constexpr double ListTextSize = 8;
constexpr double HeadingTop = 36.0;
constexpr double FirstRowTop = 42.0;
// Fifty rows from 42 put the last row's top at 42 + 49 * 4.6 = 267.4, above the footer line at
// 277.
constexpr double RowHeight = 4.6;

// The epoch of the places, as the sheets' captions name it: "(2025.50)".
std::string epochOf(const TBookletStar& star) {
    const std::string& caption = star.values.RACaption;
    const auto open = caption.find('('), close = caption.rfind(')');
    // A caption without a bracketed part gives an empty epoch, and the headings stay plain "RA"
    // and "Dec".
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    return caption.substr(open, close - open + 1);
}

std::string fitted(TSheetWriter& w, const std::string& utf8, double width, bool bold, double size = ListTextSize) {
    return w.fitted(utf8, width, bold, size);
}

void drawListPage(TSheetWriter& w, const std::vector<TBookletStar>& stars, const TBookletDocument& document,
                  int page, int pages) {
    w.rectangle(0.1, 0.1, PageWidthMm - 0.2, PageHeightMm - 0.2, Black);
    w.rectangle(13.0, 10.0, 184.0, 273.0, Black);
    w.box({18.0, 13.0, 175.0, 12, true, Blue}, fitted(w, document.title, 175.0, true, 12));
    w.line(18.0, 21.0, 18.0 + 175.0, 21.0, Silver);
    w.box({18.0, 23.5, 175.0}, fitted(w, document.subtitle, 175.0, false, 8));
    w.line(18.0, 31.0, 18.0 + 175.0, 31.0, Silver);

    // The epoch comes from the first star only; stars made by BookletStars all share the one epoch
    // given to it. front() relies on WriteBooklet having refused an empty list.
    const std::string epoch = epochOf(stars.front());
    for (const TListColumn& c : ListColumns) {
        std::string heading = c.heading;
        if ((heading == "RA" || heading == "Dec") && !epoch.empty()) heading += " " + epoch;
        w.box({c.x, HeadingTop, c.w, ListTextSize, true, Black, c.align}, fitted(w, heading, c.w, true));
    }
    w.line(18.0, FirstRowTop - 1.2, 193.0, FirstRowTop - 1.2, Silver);

    // Page 2 (zero-based) covers stars 100 to 149; end is clipped to the list's size, so the last
    // page may hold fewer rows.
    const std::size_t first = static_cast<std::size_t>(page) * BookletRowsPerPage;
    const std::size_t end = std::min(stars.size(), first + BookletRowsPerPage);
    for (std::size_t i = first; i < end; ++i) {
        const double top = FirstRowTop + static_cast<double>(i - first) * RowHeight;
        for (const TListColumn& c : ListColumns)
            w.box({c.x, top, c.w, ListTextSize, false, Black, c.align}, fitted(w, c.text(stars[i]), c.w, false));
    }

    // The footer counts the whole list, not the rows of this page.
    w.box({18.0, 277.0, 146.0, 6}, std::to_string(stars.size()) + (stars.size() == 1 ? " star" : " stars") +
                                         "; each has its data sheet on the pages that follow, in this order.");
    w.box({143.0, 284.0, 50.0, 8, false, Black, TAlign::Right},
          "Page " + std::to_string(page + 1) + " of " + std::to_string(pages));
}

// The list's pages as a document of their own, which carries the
// document information of the booklet.
std::string listDocument(const std::vector<TBookletStar>& stars, const TBookletDocument& document) {
    TDataSheetDocument information;
    information.title = document.title;
    TSheetPdf pdf(information);
    // For example 101 stars give (101 + 49) / 50 = 3 pages.
    const int listPages = BookletListPageCount(stars.size());
    for (int page = 0; page < listPages; ++page) {
        TSheetWriter writer(pdf.Doc(), pdf.AddPage());
        drawListPage(writer, stars, document, page, listPages);
    }
    // The list's pages are held in memory as one byte string; only the sheets after it are made
    // one at a time.
    return pdf.Bytes();
}

// Bookmark titles are written in the encoding of the text strings of the
// document, which Windows-1252 matches for Latin letters.
std::string bookmarkTitle(const std::string& utf8) { return text::EncodeCp1252(utf8); }

}  // namespace

TBookletStar BookletStar(catalogue::TCatalogueQueries& queries, const catalogue::TStarRow& row, astro::Extended epoch,
                         char decimalSeparator) {
    // A row without an HR number gets 0, which is also the number the notes are queried for.
    const int hr = row.HR.value_or(0);
    astro::TFixStar star;
    catalogue::LoadCurrentStar(star, row, epoch);
    // The notes query must run before DataSheetValues reads queries.notes(), or the sheet would
    // show the previous star's notes.
    queries.RunNotesQuery(hr);
    return {hr, DataSheetValues(row, star, epoch, queries.notes(), decimalSeparator),
            std::string(catalogue::TrimBlanks(catalogue::BayStr(row.Bayer))),
            row.Flamsteed ? std::to_string(*row.Flamsteed) : std::string()};
}

namespace {

std::string listName(const std::string& search) { return search.empty() ? std::string("all stars") : search; }

}  // namespace

std::string BookletTitle(const std::string& search) { return "Observing booklet - " + listName(search); }

std::string BookletSubtitle(const std::string& search, std::size_t stars) {
    return "Search: " + listName(search) + " - " + std::to_string(stars) + (stars == 1 ? " star" : " stars");
}

std::string BookletFileName(const std::string& search) {
    std::string name = "Booklet - " + listName(search) + ".pdf";
    for (char& c : name) {
        const auto code = static_cast<unsigned char>(c);
        // Control characters, DEL and the listed characters become "_". A search "a/b" gives
        // "Booklet - a_b.pdf".
        if (code < 0x20 || code == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    }
    return name;
}

int BookletListPageCount(std::size_t stars) {
    // Ceiling division: 0 stars give 0 pages, and 50 stars give 1.
    return static_cast<int>((stars + BookletRowsPerPage - 1) / BookletRowsPerPage);
}

TBookletResult WriteBookletParts(const std::string& listPdf, const std::string& listBookmark, std::size_t parts,
                                 const std::function<TBookletPart(std::size_t)>& part,
                                 const TBookletProgress& progress, const std::string& fileName) {
    TBookletResult result;
    // Each sheet is made as a document of its own and joined to the
    // booklet at once: memory holds one sheet, however long the list.
    const bool completed = WriteLargePdf(fileName, [&](const TPdfSink& sink) {
        TPdfAssembler booklet([&](const char* data, std::size_t size) {
            // Counts every byte handed to the sink, so result.bytes is the size of what was
            // written.
            result.bytes += size;
            return sink(data, size);
        });
        const std::vector<int> list = booklet.Append(listPdf, true);
        booklet.AddOutline(bookmarkTitle(listBookmark), list.front());
        // Once the assembler reports a failure, no further part is made.
        for (std::size_t i = 0; i < parts && !booklet.Failed(); ++i) {
            const TBookletPart sheet = part(i);
            const std::vector<int> pages = booklet.Append(sheet.pdf);
            booklet.AddOutline(bookmarkTitle(sheet.bookmark), pages.front());
            // Progress is told after the sheet is appended, 1 of 3 after the first. A false return
            // ends the writer with false.
            if (progress && !progress(i + 1, parts)) return false;
        }
        result.pages = booklet.PageCount();
        return booklet.Finish();
    });
    // Whenever WriteLargePdf reports not completed, the result drops the pages and bytes counted
    // so far and is marked cancelled.
    if (!completed) return {0, 0, true};
    return result;
}

TBookletResult WriteBooklet(const std::vector<TBookletStar>& stars, const TBookletDocument& document,
                            const TBookletChart& chart, const TBookletProgress& progress,
                            const std::string& fileName) {
    // drawListPage reads stars.front(), so an empty list is refused here before any file is
    // touched.
    if (stars.empty()) throw std::invalid_argument("The booklet has no stars: the search found none.");
    return WriteBookletParts(
        listDocument(stars, document), "List of stars", stars.size(),
        [&](std::size_t i) {
            const TBookletStar& star = stars[i];
            TDataSheetDocument sheet;
            sheet.title = document.title;
            sheet.linkAddress = document.linkAddress;
            // The chart is put into the sheet just before DataSheetBytes writes it. Whatever the
            // chart set therefore only needs to last until the next star's call, as TBookletChart
            // requires.
            if (chart) chart(star, sheet);
            return TBookletPart{"HR " + std::to_string(star.hr) + "  " + star.values.Name,
                                DataSheetBytes(star.values, sheet)};
        },
        progress, fileName);
}

}  // namespace datasheet
