/*
 * Lays out and writes a star's one-sheet PDF through the PDF library. A TSheetPdf owns the library
 * document and its error record. AddSheet wraps the notes and legend, asks LayOutSheet for the
 * pages, and draws on each one the chart, frames, head, left column, notes and foot. Bytes then
 * saves the document to the library's memory stream and copies it out. WriteDataSheet checks the
 * file name first and replaces the file with those bytes in one step, while WriteLargePdf streams
 * through a sink and tells a cancel apart from a failure.
 */
#include "datasheet/DataSheetPdf.h"

#include "config/FileAccess.h"
#include "datasheet/DocumentTitle.h"
#include "datasheet/PdfTextString.h"
#include "datasheet/RichText.h"
#include "datasheet/SheetLayout.h"
#include "datasheet/SheetWriter.h"
#include "text/Cp1252.h"

#include <hpdf.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace datasheet {

namespace {

// Printed at the foot of every page by drawFoot.
constexpr const char* CreditText =
    "Data from the Bright Star Catalogue, 5th Revised Ed. (Preliminary Version) (Quellard+, 1991)";

// Tagged text for richLines; the b tags mark the bold parts, and the whole text is wrapped to the
// legend's width.
constexpr const char* LegendText =
    "<b>Abbreviations</b>: <b>C</b> - Colors; <b>D</b> - Double and multiple stars; <b>DYN</b> - Dynamical "
    "parallaxes; <b>G</b> - Group membership; <b>M</b> - Miscellaneous. <b>N</b> - Star names; <b>P</b> - "
    "Polarization; <b>R</b> - Stellar radii or diameters; <b>RV</b> - Radial and/or rotational velocities; "
    "<b>S</b> - Spectra; <b>SB</b> - Spectroscopic binaries; <b>VAR</b> - Variability";

// One row of the left column, its positions in the page's millimetres.
struct TCaptionRow {
    double captionX;
    double captionY;
    const char* caption;  // nullptr: the caption is a value
    // Read when caption is null, so the caption text comes from the values, as for the third and
    // fourth rows.
    const std::string TDataSheetValues::*captionValue;
    const std::string TDataSheetValues::*value;
    // Kept apart from captionY because some values sit a tenth of a millimetre off their caption,
    // for example 55.8 beside 55.9.
    double valueY;
};

using V = TDataSheetValues;

// The left column: caption, value box beside it.
constexpr TCaptionRow LeftColumn[] = {
    {20.0, 40.9, "Right ascension (J2000):", nullptr, &V::RA2000, 40.9},
    {20.0, 45.9, "Declination (J2000):", nullptr, &V::DEC2000, 45.9},
    {20.0, 50.8, nullptr, &V::RACaption, &V::RA, 50.8},
    {20.0, 55.9, nullptr, &V::DECCaption, &V::DEC, 55.8},
    {20.0, 60.9, "Proper motion in RA:", nullptr, &V::pmRA, 60.9},
    {20.0, 65.9, "Proper motion in DEC:", nullptr, &V::pmDEC, 65.9},
    {20.0, 70.9, "Trigonometric parallax:", nullptr, &V::Parallax, 70.9},
    {20.0, 75.9, "Radial velocity:", nullptr, &V::RadVel, 75.8},
    {20.0, 80.7, "Rotational velocity:", nullptr, &V::RotVel, 80.8},
    {20.0, 85.7, "Galactic longitude:", nullptr, &V::GLON, 85.8},
    {20.0, 90.7, "Galactic latitude:", nullptr, &V::GLAT, 90.7},
    {20.0, 106.8, "Visual magnitude:", nullptr, &V::VMag, 106.8},
    {20.0, 111.6, "Spectral class:", nullptr, &V::Spectral, 111.6},
    {20.0, 116.6, "B-V:", nullptr, &V::BV, 116.6},
    {20.0, 121.6, "U-B:", nullptr, &V::UB, 121.8},
    {20.0, 126.6, "R-I:", nullptr, &V::RI, 126.7},
    {20.1, 141.4, "Components:", nullptr, &V::Components, 141.4},
    {20.1, 146.4, "Component ID:", nullptr, &V::CompID, 146.4},
    {20.1, 151.4, "Mag. difference:", nullptr, &V::MagDiff, 151.4},
    {20.1, 156.4, "Separation:", nullptr, &V::Separation, 156.4},
};

// Every value box starts at 62.5 mm and is 25 mm wide, right-aligned, so it ends at 87.5 mm,
// inside the group frames' right edge at 18 + 72 = 90 mm.
constexpr double ValueX = 62.5;
constexpr double ValueWidth = 25.0;

void drawOuterFrames(TSheetWriter& w) {
    // A hairline border 0.1 mm inside the page edge, then the main frame from 13 to 197 mm across
    // and from 10 to 283 mm down.
    w.rectangle(0.1, 0.1, PageWidthMm - 0.2, PageHeightMm - 0.2, Black);
    w.rectangle(13.0, 10.0, 184.0, 273.0, Black);
}

void drawFrames(TSheetWriter& w) {
    drawOuterFrames(w);
    // Two silver rules, at 21 mm and 31 mm, span 18 to 193 mm under the name line and the other
    // names.
    w.line(18.0, 21.0, 18.0 + 175.0, 21.0, Silver);
    w.line(18.0, 31.0, 18.0 + 175.0, 31.0, Silver);
    // The three silver boxes enclose the left column's groups: 39.2 to 97.2 mm holds the rows from
    // 40.9 to 90.7, 105.1 to 133.1 the magnitudes, and 139.9 to 163.0 the double-star rows.
    w.rectangle(18.0, 39.2, 72.0, 58.0, Silver);
    w.rectangle(18.0, 105.1, 72.0, 28.0, Silver);
    w.rectangle(18.1, 139.9, 72.0, 23.1, Silver);
}

void drawStarLine(TSheetWriter& w, const TDataSheetValues& v) {
    // The name fills 152 mm from the left, and the number sits right-aligned in the 21 mm that end
    // at 193 mm.
    w.box({18.0, 13.0, 152.0, 12, true, Blue}, v.Name);
    w.box({172.0, 13.0, 21.0, 12, true, Blue, TAlign::Right}, v.HR);
}

void drawHead(TSheetWriter& w, const TDataSheetValues& v) {
    drawStarLine(w, v);
    w.box({18.0, 23.5, 145.0}, v.OtherNames);
    w.box({179.0, 21.8, 14.0, 12, true, Grey, TAlign::Right}, v.Cns);
    w.box({164.0, 27.0, 29.0, 6, true, Grey, TAlign::Right}, v.Constellation);
}

// A further page names its star the way the sheet does.
void drawContinuationHead(TSheetWriter& w, const TDataSheetValues& v) {
    // Only the frames, the first rule and the star line repeat; the second rule and the group
    // boxes belong to the first page alone.
    drawOuterFrames(w);
    w.line(18.0, 21.0, 18.0 + 175.0, 21.0, Silver);
    drawStarLine(w, v);
}

void drawLeftColumn(TSheetWriter& w, const TDataSheetValues& v) {
    // Each group heading sits just above its silver box from drawFrames.
    w.box({18.0, 33.0, 45.0, 8, true}, "Position, Motion, Parallax");
    w.box({18.0, 98.9, 36.0, 8, true}, "Magnitude, Spectra");
    w.box({18.0, 134.1, 54.0, 8, true}, "Double / Multiple Information");
    for (const TCaptionRow& row : LeftColumn) {
        // A null caption takes its text from the value member the row points to.
        w.box({row.captionX, row.captionY, 42.0}, row.caption ? std::string(row.caption) : v.*row.captionValue);
        w.box({ValueX, row.valueY, ValueWidth, 8, false, Black, TAlign::Right}, v.*row.value);
    }
}

// Notes lines get 0.75 points of extra leading over their 8-point size; the legend gets none.
constexpr double NotesSize = 8, NotesExtraPoints = 0.75;
constexpr double LegendSize = 6;

// The notes and the legend wrapped to their boxes, measured for the layout.
struct TFlowText {
    std::vector<TTextLine> notes;
    std::vector<TTextLine> legend;
    double notesLineHeight;
    double legendLineHeight;
};

TFlowText wrapFlowText(TSheetWriter& w, const TDataSheetValues& v) {
    // The notes wrap to the box width less a margin on each side, the legend to LegendWidth.
    return {w.richLines(v.Notes, NotesBoxWidth - 2 * NotesMarginX, NotesSize),
            w.richLines(LegendText, LegendWidth, LegendSize), TSheetWriter::lineHeightMm(NotesSize, NotesExtraPoints),
            TSheetWriter::lineHeightMm(LegendSize, 0)};
}

// LayOutSheet needs only counts and heights: the notes as lines so they can split across pages,
// the legend as one height, and whether a chart takes space.
TFlowHeights flowHeights(const TFlowText& text, bool picture) {
    return {.notesLines = static_cast<int>(text.notes.size()),
            .notesLineHeight = text.notesLineHeight,
            .legendHeight = static_cast<double>(text.legend.size()) * text.legendLineHeight,
            .picture = picture};
}

void drawNotes(TSheetWriter& w, const TFlowText& text, const TSheetPageLayout& page, const char* heading) {
    // A page whose layout holds neither notes nor legend gets no heading.
    if (!page.notes && !page.legendTop) return;
    w.box({93.1, NotesHeadingTop, 54.0, 8, true}, heading);
    if (const auto& part = page.notes) {
        // Only the lines this page's part carries are drawn, from firstLine on and offset by the
        // box margins; the silver frame around them is as tall as the part.
        w.drawLines(text.notes, part->firstLine, part->lineCount, NotesBoxX + NotesMarginX, part->top + NotesMarginY,
                    NotesSize, text.notesLineHeight);
        w.rectangle(NotesBoxX, part->top, NotesBoxWidth, part->height, Silver);
    }
    if (page.legendTop)
        w.drawLines(text.legend, 0, static_cast<int>(text.legend.size()), LegendX, *page.legendTop, LegendSize,
                    text.legendLineHeight);
}

void drawFoot(TSheetWriter& w, const TDataSheetDocument& document) {
    w.box({18.0, 277.0, 146.0, 6}, CreditText);
    // The link is right-aligned to end at 167 + 30 = 197 mm, the main frame's right edge.
    w.link({167.0, 284.0, 30.0, 8, false, Blue, TAlign::Right}, document.linkText, document.linkAddress);
}

void setTitle(HPDF_Doc doc, const std::string& utf8) {
    // The title is checked before anything is set on the document.
    CheckDocumentTitle(utf8);
    TPdfTextString title = PdfTextString(utf8);
    // A plain title is stored directly; one that needs UTF-16 is stored empty here and replaced
    // below.
    CheckPdf(doc, HPDF_SetInfoAttr(doc, HPDF_INFO_TITLE, title.utf16 ? "" : title.bytes.c_str()));
    if (!title.utf16) return;
    // HPDF_SetInfoAttr takes a C string, which the zero bytes of UTF-16 would
    // cut short; a binary string in the information dictionary it has made
    // keeps every byte.
    HPDF_Binary bytes = RequirePdf(doc, HPDF_Binary_New(doc->mmgr, reinterpret_cast<HPDF_BYTE*>(title.bytes.data()),
                                                        static_cast<HPDF_UINT>(title.bytes.size())));
    CheckPdf(doc, HPDF_Dict_Add(doc->info, "Title", bytes));
}

void setDocumentInformation(HPDF_Doc doc, const TDataSheetDocument& document) {
    setTitle(doc, document.title);
    CheckPdf(doc, HPDF_SetInfoAttr(doc, HPDF_INFO_AUTHOR, "Korvane Software"));
    CheckPdf(doc, HPDF_SetInfoAttr(doc, HPDF_INFO_SUBJECT, "Bright Star Catalogue"));
    CheckPdf(doc, HPDF_SetInfoAttr(doc, HPDF_INFO_CREATOR, "Lumarel"));
    CheckPdf(doc, HPDF_SetInfoAttr(doc, HPDF_INFO_PRODUCER, "Lumarel"));
    // Asks the viewer to print at actual size without scaling, so the millimetre layout keeps its
    // size on paper.
    CheckPdf(doc, HPDF_SetViewerPreference(doc, HPDF_PRINT_SCALING_NONE));
}

std::string pdfErrorText(const TPdfError& error) { return PdfErrorText(error.error, error.detail); }

// A new document whose errors land in error, which must outlive it.
TDocPtr newDocument(TPdfError& error) {
    // onPdfError records the library's errors into error, which Bytes later inspects.
    TDocPtr doc(HPDF_New(onPdfError, &error));
    if (!doc) throw std::runtime_error("The PDF writer could not be started.");
    return doc;
}

// Draws the sheet from its first page on; returns the pages drawn.
int drawPages(HPDF_Doc doc, HPDF_Page first, const TDataSheetValues& values, const TDataSheetDocument& document) {
    // One writer serves every page; setPage moves it onto each new page.
    TSheetWriter writer(doc, first);
    const TFlowText text = wrapFlowText(writer, values);
    const bool vector = static_cast<bool>(document.vectorChart);
    // A picture counts whenever any of the three sources is set, so the layout reserves its space
    // for an image file path too.
    const bool picture = vector || !document.picturePath.empty() || document.pictureImage;
    const std::vector<TSheetPageLayout> pages = LayOutSheet(flowHeights(text, picture));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) writer.setPage(addA4Page(doc));
        // The chart is drawn before the frames and text so that they lie over it; vector drawing
        // takes precedence over an in-memory image, and that over an image file.
        if (pages[i].picture) {
            if (vector)
                writer.vectorChart(document.vectorChart, *pages[i].picture);
            else if (document.pictureImage)
                writer.picture(*document.pictureImage, *pages[i].picture);
            else
                writer.picture(document.picturePath, *pages[i].picture);
        }
        // Only the first page carries the frames, the full head and the value column; later pages
        // continue the notes.
        if (i == 0) {
            drawFrames(writer);
            drawHead(writer, values);
            drawLeftColumn(writer, values);
            drawNotes(writer, text, pages[i], "Notes");
        } else {
            drawContinuationHead(writer, values);
            drawNotes(writer, text, pages[i], "Notes (continued)");
        }
        // Every page gets the credit and the link.
        drawFoot(writer, document);
    }
    return static_cast<int>(pages.size());
}

}  // namespace

namespace {

std::string pdfWriteFailure(const std::string& fileName, const std::string& reason) {
    return "The PDF document \"" + fileName + "\" could not be written: " + reason + ".";
}

}  // namespace

// Runs before any rendering, so a bad name fails before the chart is drawn.
void CheckPdfFileName(const std::string& fileName) {
    namespace fs = std::filesystem;
    if (fileName.empty()) throw std::invalid_argument("No file name is given for the PDF document.");
    const fs::path target(fileName);
    // A bare file name is looked for in the current folder.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    // The error_code forms never throw; a folder that cannot be examined counts as missing.
    if (!fs::is_directory(folder, ec))
        throw std::runtime_error("The folder \"" + folder.string() + "\" does not exist.");
    if (fs::is_directory(target, ec))
        throw std::runtime_error("\"" + fileName + "\" is a folder, not a file name.");
    // The replacement refuses a document the user has made read-only as
    // well; asking first gives the message that says why.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        throw std::runtime_error("The file \"" + fileName + "\" is read-only; it is not replaced.");
}

// error is declared before doc, so it exists when newDocument hands its address to the library and
// is destroyed after the document.
struct TSheetPdf::TState {
    TPdfError error;
    TDocPtr doc = newDocument(error);
};

TSheetPdf::TSheetPdf(const TDataSheetDocument& information) : state_(std::make_unique<TState>()) {
    // Every stream of the document is compressed.
    CheckPdf(state_->doc.get(), HPDF_SetCompressionMode(state_->doc.get(), HPDF_COMP_ALL));
    setDocumentInformation(state_->doc.get(), information);
}

TSheetPdf::~TSheetPdf() = default;

HPDF_Doc TSheetPdf::Doc() const { return state_->doc.get(); }

// Adds an A4 page to the same document; AddSheet uses it for a sheet's first page.
HPDF_Page TSheetPdf::AddPage() { return addA4Page(state_->doc.get()); }

int TSheetPdf::AddSheet(const TDataSheetValues& values, const TDataSheetDocument& document) {
    // Each call starts on a fresh page, so several sheets can follow one another in one document;
    // the result is the number of pages this sheet took.
    return drawPages(state_->doc.get(), AddPage(), values, document);
}

std::string TSheetPdf::Bytes() {
    HPDF_Doc doc = state_->doc.get();
    const auto throwIfFailed = [this] {
        if (state_->error.error != HPDF_OK) throw std::runtime_error(pdfErrorText(state_->error));
    };
    // The stream is saved only when no error has been recorded so far; an earlier or new error
    // throws before any bytes are read.
    if (state_->error.error == HPDF_OK) HPDF_SaveToStream(doc);
    throwIfFailed();
    // The buffer takes the stream's size and is cut to the count actually read, which
    // HPDF_ReadFromStream writes back into size.
    std::string bytes(HPDF_GetStreamSize(doc), '\0');
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    bytes.resize(size);
    throwIfFailed();
    return bytes;
}

// Streams the document through write into a replacement of the file; true when it is written,
// false when write stopped by returning false.
bool WriteLargePdf(const std::string& fileName, const std::function<bool(const TPdfSink& sink)>& write) {
    CheckPdfFileName(fileName);
    bool cancelled = false;
    std::exception_ptr failure;
    const config::TWriteResult written = config::ReplaceFileWith(fileName, [&](config::TFileOutput& output) {
        const TPdfSink sink = [&output](const char* data, std::size_t size) { return output.Write(data, size); };
        bool completed = false;
        try {
            completed = write(sink);
        } catch (...) {
            // The exception is held here instead of unwinding through ReplaceFileWith, and it is
            // rethrown after that call has returned.
            failure = std::current_exception();
        }
        // Stopped with every byte written so far in place: the caller's cancel.
        cancelled = !completed && !failure && !output.Failed();
        return completed;
    });
    // The order matters: a caught exception first, then a cancel, then a failed replacement.
    if (failure) std::rethrow_exception(failure);
    if (cancelled) return false;
    if (!written.ok) throw std::runtime_error(pdfWriteFailure(fileName, written.reason));
    return true;
}

// Builds the sheet in memory only, with no file name to check.
std::string DataSheetBytes(const TDataSheetValues& values, const TDataSheetDocument& document) {
    TSheetPdf pdf(document);
    pdf.AddSheet(values, document);
    return pdf.Bytes();
}

TPdfWritten WriteDataSheet(const TDataSheetValues& values, const TDataSheetDocument& document,
                           const std::string& fileName) {
    // The whole document is built in memory before the file is touched, so an error while drawing
    // never reaches ReplaceFileContents.
    CheckPdfFileName(fileName);
    TSheetPdf pdf(document);
    const int pages = pdf.AddSheet(values, document);
    const std::string bytes = pdf.Bytes();
    const config::TWriteResult written = config::ReplaceFileContents(fileName, bytes);
    if (!written.ok) throw std::runtime_error(pdfWriteFailure(fileName, written.reason));
    // Returns the page count and the number of bytes written.
    return {pages, bytes.size()};
}

}  // namespace datasheet
