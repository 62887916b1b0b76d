#include "datasheet/DataSheetPdf.h"

#include "config/FileAccess.h"
#include "datasheet/BitmapFile.h"
#include "datasheet/PdfTextString.h"
#include "datasheet/RichText.h"
#include "datasheet/SheetLayout.h"
#include "text/Cp1252.h"

#include <hpdf.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace datasheet {

namespace {

// The page is designed in millimetres from the top-left corner of the sheet.
constexpr double PointsPerMm = 72.0 / 25.4;
constexpr double PageHeightMm = 297.0;
constexpr double PageWidthMm = 210.0;
constexpr double HelveticaAscent = 0.718;  // of the font size
// Arial's line height, so the lines keep the spacing the sheet was designed with.
constexpr double LineHeightFactor = 1.117;

struct TRgb {
    double r, g, b;
};
constexpr TRgb Black{0, 0, 0};
constexpr TRgb Blue{0, 0, 1};
constexpr TRgb Grey{128 / 255.0, 128 / 255.0, 128 / 255.0};
constexpr TRgb Silver{192 / 255.0, 192 / 255.0, 192 / 255.0};

enum class TAlign { Left, Right };

struct TTextBox {
    double x, y, w;
    double size = 8;
    bool bold = false;
    TRgb colour = Black;
    TAlign align = TAlign::Left;
};

// libharu reports errors through a callback; the first one is kept and thrown
// once control is back in C++.
struct TPdfError {
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void onPdfError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
    auto* state = static_cast<TPdfError*>(data);
    if (state->error == HPDF_OK) {
        state->error = error;
        state->detail = detail;
    }
}

struct TDocFree {
    void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};
using TDocPtr = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, TDocFree>;

HPDF_Page addA4Page(HPDF_Doc doc) {
    HPDF_Page page = HPDF_AddPage(doc);
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(PageWidthMm * PointsPerMm));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(PageHeightMm * PointsPerMm));
    HPDF_Page_SetLineWidth(page, 0.5f);
    return page;
}

class TSheetWriter {
public:
    TSheetWriter(HPDF_Doc doc, HPDF_Page page)
        : doc_(doc), page_(page), regular_(HPDF_GetFont(doc, "Helvetica", "WinAnsiEncoding")),
          bold_(HPDF_GetFont(doc, "Helvetica-Bold", "WinAnsiEncoding")) {}

    void setPage(HPDF_Page page) { page_ = page; }

    static double px(double mm) { return mm * PointsPerMm; }
    static double py(double mm) { return (PageHeightMm - mm) * PointsPerMm; }

    void rectangle(double x, double y, double w, double h, TRgb colour) {
        HPDF_Page_SetRGBStroke(page_, static_cast<HPDF_REAL>(colour.r), static_cast<HPDF_REAL>(colour.g),
                               static_cast<HPDF_REAL>(colour.b));
        HPDF_Page_Rectangle(page_, static_cast<HPDF_REAL>(px(x)), static_cast<HPDF_REAL>(py(y + h)),
                            static_cast<HPDF_REAL>(w * PointsPerMm), static_cast<HPDF_REAL>(h * PointsPerMm));
        HPDF_Page_Stroke(page_);
    }

    void line(double x1, double y1, double x2, double y2, TRgb colour) {
        HPDF_Page_SetRGBStroke(page_, static_cast<HPDF_REAL>(colour.r), static_cast<HPDF_REAL>(colour.g),
                               static_cast<HPDF_REAL>(colour.b));
        HPDF_Page_MoveTo(page_, static_cast<HPDF_REAL>(px(x1)), static_cast<HPDF_REAL>(py(y1)));
        HPDF_Page_LineTo(page_, static_cast<HPDF_REAL>(px(x2)), static_cast<HPDF_REAL>(py(y2)));
        HPDF_Page_Stroke(page_);
    }

    // Width in millimetres of a UTF-8 text.
    double widthMm(const std::string& utf8, bool bold, double size) {
        const std::string bytes = text::EncodeCp1252(utf8);
        if (bytes.empty()) return 0;
        const HPDF_TextWidth tw = HPDF_Font_TextWidth(bold ? bold_ : regular_,
                                                      reinterpret_cast<const HPDF_BYTE*>(bytes.data()),
                                                      static_cast<HPDF_UINT>(bytes.size()));
        return tw.width * size / 1000.0 / PointsPerMm;
    }

    // Text whose top edge lies at y (top-aligned box).
    void textAt(const std::string& utf8, double x, double y, double size, bool bold, TRgb colour) {
        const std::string bytes = text::EncodeCp1252(utf8);
        if (bytes.empty()) return;
        HPDF_Page_SetRGBFill(page_, static_cast<HPDF_REAL>(colour.r), static_cast<HPDF_REAL>(colour.g),
                             static_cast<HPDF_REAL>(colour.b));
        HPDF_Page_BeginText(page_);
        HPDF_Page_SetFontAndSize(page_, bold ? bold_ : regular_, static_cast<HPDF_REAL>(size));
        HPDF_Page_TextOut(page_, static_cast<HPDF_REAL>(px(x)),
                          static_cast<HPDF_REAL>(py(y) - HelveticaAscent * size), bytes.c_str());
        HPDF_Page_EndText(page_);
    }

    void box(const TTextBox& b, const std::string& utf8) {
        const double x = b.align == TAlign::Right ? b.x + b.w - widthMm(utf8, b.bold, b.size) : b.x;
        textAt(utf8, x, b.y, b.size, b.bold, b.colour);
    }

    static double lineHeightMm(double size, double extraPoints) {
        return (size * LineHeightFactor + extraPoints) / PointsPerMm;
    }

    // Justified rich text wrapped to a box width.
    std::vector<TTextLine> richLines(const std::string& utf8, double w, double size) {
        return LayoutRichText(utf8, w, [this, size](const std::string& t, bool bold) {
            return widthMm(t, bold, size);
        });
    }

    // count lines from first on, the first of them with its top edge at y.
    void drawLines(const std::vector<TTextLine>& lines, int first, int count, double x, double y, double size,
                   double lineHeight) {
        for (int i = 0; i < count; ++i)
            for (const TTextRun& run : lines[static_cast<std::size_t>(first + i)].runs)
                textAt(run.text, x + run.x, y + static_cast<double>(i) * lineHeight, size, run.bold, Black);
    }

    void picture(const std::string& path, const TArea& area) {
        const double x = area.x, y = area.y, w = area.w, h = area.h;
        HPDF_Image image = loadImage(path);
        const double iw = HPDF_Image_GetWidth(image);
        const double ih = HPDF_Image_GetHeight(image);
        if (iw <= 0 || ih <= 0) return;
        const double scale = std::min(w / iw, h / ih);
        const double dw = iw * scale;
        const double dh = ih * scale;
        const double left = x + (w - dw) / 2;
        const double top = y + (h - dh) / 2;
        HPDF_Page_DrawImage(page_, image, static_cast<HPDF_REAL>(px(left)), static_cast<HPDF_REAL>(py(top + dh)),
                            static_cast<HPDF_REAL>(dw * PointsPerMm), static_cast<HPDF_REAL>(dh * PointsPerMm));
    }

    // The vector chart where a picture of its size would go.
    void vectorChart(const TVectorChart& chart, const TArea& area) {
        const double scale = std::min(area.w / chart.width, area.h / chart.height);
        const double dw = chart.width * scale;
        const double dh = chart.height * scale;
        const double left = area.x + (area.w - dw) / 2;
        const double top = area.y + (area.h - dh) / 2;
        chart.paint({doc_, page_, px(left), py(top + dh), scale * PointsPerMm});
    }

    void link(const TTextBox& b, const std::string& label, const std::string& address) {
        box(b, label);
        const double width = widthMm(label, b.bold, b.size);
        const double left = b.align == TAlign::Right ? b.x + b.w - width : b.x;
        const double underline = b.y + b.size * (HelveticaAscent + 0.1) / PointsPerMm;
        HPDF_Page_SetLineWidth(page_, 0.5f);
        line(left, underline, left + width, underline, b.colour);
        if (address.empty()) return;
        const double bottom = b.y + lineHeightMm(b.size, 0);
        const HPDF_Rect rect{static_cast<HPDF_REAL>(px(left)), static_cast<HPDF_REAL>(py(bottom)),
                             static_cast<HPDF_REAL>(px(left + width)), static_cast<HPDF_REAL>(py(b.y))};
        HPDF_Annotation annot = HPDF_Page_CreateURILinkAnnot(page_, rect, address.c_str());
        if (annot) HPDF_LinkAnnot_SetBorderStyle(annot, 0, 0, 0);
    }

private:
    HPDF_Image loadImage(const std::string& path) {
        std::string lower = std::filesystem::path(path).extension().string();
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == ".jpg" || lower == ".jpeg") {
            if (!std::filesystem::exists(path))
                throw std::runtime_error("The picture \"" + path + "\" cannot be opened.");
            HPDF_Image image = HPDF_LoadJpegImageFromFile(doc_, path.c_str());
            if (!image) throw std::runtime_error("The picture \"" + path + "\" is not a readable JPEG file.");
            return image;
        }
        const TRgbImage bitmap = ReadBitmapFile(path);
        HPDF_Image image = HPDF_LoadRawImageFromMem(doc_, bitmap.rgb.data(), static_cast<HPDF_UINT>(bitmap.width),
                                                    static_cast<HPDF_UINT>(bitmap.height), HPDF_CS_DEVICE_RGB, 8);
        if (!image) throw std::runtime_error("The picture \"" + path + "\" could not be added to the document.");
        return image;
    }

    HPDF_Doc doc_;
    HPDF_Page page_;
    HPDF_Font regular_;
    HPDF_Font bold_;
};

constexpr const char* CreditText =
    "Data from the Bright Star Catalogue, 5th Revised Ed. (Preliminary Version) (Quellard+, 1991)";

constexpr const char* LegendText =
    "<b>Abbreviations</b>: <b>C</b> - Colors; <b>D</b> - Double and multiple stars; <b>DYN</b> - Dynamical "
    "parallaxes; <b>G</b> - Group membership; <b>M</b> - Miscellaneous. <b>N</b> - Star names; <b>P</b> - "
    "Polarization; <b>R</b> - Stellar radii or diameters; <b>RV</b> - Radial and/or rotational velocities; "
    "<b>S</b> - Spectra; <b>SB</b> - Spectroscopic binaries; <b>VAR</b> - Variability";

struct TCaptionRow {
    double captionX;
    double captionY;
    const char* caption;  // nullptr: the caption is a value
    const std::string TDataSheetValues::*captionValue;
    const std::string TDataSheetValues::*value;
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

constexpr double ValueX = 62.5;
constexpr double ValueWidth = 25.0;

void drawOuterFrames(TSheetWriter& w) {
    w.rectangle(0.1, 0.1, PageWidthMm - 0.2, PageHeightMm - 0.2, Black);
    w.rectangle(13.0, 10.0, 184.0, 273.0, Black);
}

void drawFrames(TSheetWriter& w) {
    drawOuterFrames(w);
    w.line(18.0, 21.0, 18.0 + 175.0, 21.0, Silver);
    w.line(18.0, 31.0, 18.0 + 175.0, 31.0, Silver);
    w.rectangle(18.0, 39.2, 72.0, 58.0, Silver);
    w.rectangle(18.0, 105.1, 72.0, 28.0, Silver);
    w.rectangle(18.1, 139.9, 72.0, 23.1, Silver);
}

void drawStarLine(TSheetWriter& w, const TDataSheetValues& v) {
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
    drawOuterFrames(w);
    w.line(18.0, 21.0, 18.0 + 175.0, 21.0, Silver);
    drawStarLine(w, v);
}

void drawLeftColumn(TSheetWriter& w, const TDataSheetValues& v) {
    w.box({18.0, 33.0, 45.0, 8, true}, "Position, Motion, Parallax");
    w.box({18.0, 98.9, 36.0, 8, true}, "Magnitude, Spectra");
    w.box({18.0, 134.1, 54.0, 8, true}, "Double / Multiple Information");
    for (const TCaptionRow& row : LeftColumn) {
        w.box({row.captionX, row.captionY, 42.0}, row.caption ? std::string(row.caption) : v.*row.captionValue);
        w.box({ValueX, row.valueY, ValueWidth, 8, false, Black, TAlign::Right}, v.*row.value);
    }
}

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
    return {w.richLines(v.Notes, NotesBoxWidth - 2 * NotesMarginX, NotesSize),
            w.richLines(LegendText, LegendWidth, LegendSize), TSheetWriter::lineHeightMm(NotesSize, NotesExtraPoints),
            TSheetWriter::lineHeightMm(LegendSize, 0)};
}

TFlowHeights flowHeights(const TFlowText& text, bool picture) {
    return {.notesLines = static_cast<int>(text.notes.size()),
            .notesLineHeight = text.notesLineHeight,
            .legendHeight = static_cast<double>(text.legend.size()) * text.legendLineHeight,
            .picture = picture};
}

void drawNotes(TSheetWriter& w, const TFlowText& text, const TSheetPageLayout& page, const char* heading) {
    if (!page.notes && !page.legendTop) return;
    w.box({93.1, NotesHeadingTop, 54.0, 8, true}, heading);
    if (const auto& part = page.notes) {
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
    w.link({167.0, 284.0, 30.0, 8, false, Blue, TAlign::Right}, document.linkText, document.linkAddress);
}

void setTitle(HPDF_Doc doc, const std::string& utf8) {
    TPdfTextString title = PdfTextString(utf8);
    HPDF_SetInfoAttr(doc, HPDF_INFO_TITLE, title.utf16 ? "" : title.bytes.c_str());
    if (!title.utf16) return;
    // HPDF_SetInfoAttr takes a C string, which the zero bytes of UTF-16 would
    // cut short; a binary string in the information dictionary it has made
    // keeps every byte.
    HPDF_Dict_Add(doc->info, "Title",
                  HPDF_Binary_New(doc->mmgr, reinterpret_cast<HPDF_BYTE*>(title.bytes.data()),
                                  static_cast<HPDF_UINT>(title.bytes.size())));
}

void setDocumentInformation(HPDF_Doc doc, const TDataSheetDocument& document) {
    setTitle(doc, document.title);
    HPDF_SetInfoAttr(doc, HPDF_INFO_AUTHOR, "Korvane Software");
    HPDF_SetInfoAttr(doc, HPDF_INFO_SUBJECT, "Bright Star Catalogue");
    HPDF_SetInfoAttr(doc, HPDF_INFO_CREATOR, "Lumarel");
    HPDF_SetInfoAttr(doc, HPDF_INFO_PRODUCER, "Lumarel");
    HPDF_SetViewerPreference(doc, HPDF_PRINT_SCALING_NONE);
}

std::string pdfErrorText(const TPdfError& error) {
    return "The PDF document could not be produced (libharu error 0x" + [&] {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(error.error));
        return std::string(buffer);
    }() + ", detail " + std::to_string(error.detail) + ").";
}

struct TSheetBytes {
    std::string bytes;
    int pages = 0;
};

// A new document whose errors land in error, which must outlive it.
TDocPtr newDocument(TPdfError& error) {
    TDocPtr doc(HPDF_New(onPdfError, &error));
    if (!doc) throw std::runtime_error("The PDF writer could not be started.");
    return doc;
}

// Returns the number of pages drawn.
int drawPages(HPDF_Doc doc, const TDataSheetValues& values, const TDataSheetDocument& document) {
    TSheetWriter writer(doc, addA4Page(doc));
    const TFlowText text = wrapFlowText(writer, values);
    const bool vector = static_cast<bool>(document.vectorChart);
    const std::vector<TSheetPageLayout> pages =
        LayOutSheet(flowHeights(text, vector || !document.picturePath.empty()));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) writer.setPage(addA4Page(doc));
        if (pages[i].picture) {
            if (vector)
                writer.vectorChart(document.vectorChart, *pages[i].picture);
            else
                writer.picture(document.picturePath, *pages[i].picture);
        }
        if (i == 0) {
            drawFrames(writer);
            drawHead(writer, values);
            drawLeftColumn(writer, values);
            drawNotes(writer, text, pages[i], "Notes");
        } else {
            drawContinuationHead(writer, values);
            drawNotes(writer, text, pages[i], "Notes (continued)");
        }
        drawFoot(writer, document);
    }
    return static_cast<int>(pages.size());
}

TSheetBytes sheetBytes(const TDataSheetValues& values, const TDataSheetDocument& document) {
    TPdfError error;
    const TDocPtr doc = newDocument(error);
    HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
    setDocumentInformation(doc.get(), document);
    const int pages = drawPages(doc.get(), values, document);

    if (error.error == HPDF_OK) HPDF_SaveToStream(doc.get());
    if (error.error != HPDF_OK) throw std::runtime_error(pdfErrorText(error));
    std::string bytes(HPDF_GetStreamSize(doc.get()), '\0');
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ReadFromStream(doc.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    bytes.resize(size);
    if (error.error != HPDF_OK) throw std::runtime_error(pdfErrorText(error));
    return {std::move(bytes), pages};
}

}  // namespace

std::string DataSheetBytes(const TDataSheetValues& values, const TDataSheetDocument& document) {
    return sheetBytes(values, document).bytes;
}

int WriteDataSheet(const TDataSheetValues& values, const TDataSheetDocument& document, const std::string& fileName) {
    namespace fs = std::filesystem;
    if (fileName.empty()) throw std::invalid_argument("No file name is given for the PDF document.");
    const fs::path target(fileName);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw std::runtime_error("The folder \"" + folder.string() + "\" does not exist.");
    if (fs::is_directory(target, ec))
        throw std::runtime_error("\"" + fileName + "\" is a folder, not a file name.");
    // The replacement refuses a document the user has made read-only as
    // well; asking first gives the message that says why.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        throw std::runtime_error("The file \"" + fileName + "\" is read-only; it is not replaced.");

    const TSheetBytes sheet = sheetBytes(values, document);
    if (!config::ReplaceFileContents(fileName, std::vector<std::uint8_t>(sheet.bytes.begin(), sheet.bytes.end())))
        throw std::runtime_error("The PDF document could not be written to \"" + folder.string() + "\".");
    return sheet.pages;
}

}  // namespace datasheet
