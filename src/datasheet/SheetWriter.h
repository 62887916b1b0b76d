#pragma once

#include "datasheet/BitmapFile.h"
#include "datasheet/DataSheetPdf.h"
#include "datasheet/PdfCheck.h"
#include "datasheet/RichText.h"
#include "datasheet/SheetLayout.h"
#include "text/Cp1252.h"

#include <hpdf.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// What the pages of the data sheet and of the booklet are drawn with: an A4
// page in millimetres from its top-left corner, text in the base-14
// Helvetica fonts, lines, frames, pictures and links.

namespace datasheet {

// The page is designed in millimetres from the top-left corner of the sheet.
inline constexpr double PointsPerMm = 72.0 / 25.4;
inline constexpr double PageHeightMm = 297.0;
inline constexpr double PageWidthMm = 210.0;
inline constexpr double HelveticaAscent = 0.718;  // of the font size
// Arial's line height, so the lines keep the spacing the sheet was designed with.
inline constexpr double LineHeightFactor = 1.117;

struct TRgb {
    double r, g, b;
};
inline constexpr TRgb Black{0, 0, 0};
inline constexpr TRgb Blue{0, 0, 1};
inline constexpr TRgb Grey{128 / 255.0, 128 / 255.0, 128 / 255.0};
inline constexpr TRgb Silver{192 / 255.0, 192 / 255.0, 192 / 255.0};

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

inline void onPdfError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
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

inline HPDF_Page addA4Page(HPDF_Doc doc) {
    HPDF_Page page = RequirePdf(doc, HPDF_AddPage(doc));
    CheckPdf(doc, HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(PageWidthMm * PointsPerMm)));
    CheckPdf(doc, HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(PageHeightMm * PointsPerMm)));
    CheckPdf(doc, HPDF_Page_SetLineWidth(page, 0.5f));
    return page;
}

class TSheetWriter {
public:
    TSheetWriter(HPDF_Doc doc, HPDF_Page page)
        : doc_(doc), page_(RequirePdf(doc, page)),
          regular_(RequirePdf(doc, HPDF_GetFont(doc, "Helvetica", "WinAnsiEncoding"))),
          bold_(RequirePdf(doc, HPDF_GetFont(doc, "Helvetica-Bold", "WinAnsiEncoding"))) {}

    void setPage(HPDF_Page page) { page_ = RequirePdf(doc_, page); }

    static double px(double mm) { return mm * PointsPerMm; }
    static double py(double mm) { return (PageHeightMm - mm) * PointsPerMm; }

    void rectangle(double x, double y, double w, double h, TRgb colour) {
        ok(HPDF_Page_SetRGBStroke(page_, static_cast<HPDF_REAL>(colour.r), static_cast<HPDF_REAL>(colour.g),
                                  static_cast<HPDF_REAL>(colour.b)));
        ok(HPDF_Page_Rectangle(page_, static_cast<HPDF_REAL>(px(x)), static_cast<HPDF_REAL>(py(y + h)),
                               static_cast<HPDF_REAL>(w * PointsPerMm), static_cast<HPDF_REAL>(h * PointsPerMm)));
        ok(HPDF_Page_Stroke(page_));
    }

    void line(double x1, double y1, double x2, double y2, TRgb colour) {
        ok(HPDF_Page_SetRGBStroke(page_, static_cast<HPDF_REAL>(colour.r), static_cast<HPDF_REAL>(colour.g),
                                  static_cast<HPDF_REAL>(colour.b)));
        ok(HPDF_Page_MoveTo(page_, static_cast<HPDF_REAL>(px(x1)), static_cast<HPDF_REAL>(py(y1))));
        ok(HPDF_Page_LineTo(page_, static_cast<HPDF_REAL>(px(x2)), static_cast<HPDF_REAL>(py(y2))));
        ok(HPDF_Page_Stroke(page_));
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

    // The text cut to the width with an ellipsis, so no column runs into
    // the next and no heading off the page.
    std::string fitted(const std::string& utf8, double width, bool bold, double size) {
        if (widthMm(utf8, bold, size) <= width) return utf8;
        // Cuts at whole UTF-8 characters; the longest that fits is searched
        // by halves, as a long title would take long to shorten one by one.
        std::vector<std::size_t> cuts;
        for (std::size_t i = 0; i < utf8.size(); ++i)
            if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) cuts.push_back(i);
        const auto fits = [&](std::size_t count) {
            return widthMm(utf8.substr(0, cuts[count]) + "\u2026", bold, size) <= width;
        };
        std::size_t low = 0, high = cuts.size();  // fits(low) is assumed, fits(high) is false
        if (cuts.empty() || !fits(0)) return {};
        while (high - low > 1) {
            const std::size_t middle = low + (high - low) / 2;
            (fits(middle) ? low : high) = middle;
        }
        return utf8.substr(0, cuts[low]) + "\u2026";
    }

    // Text whose top edge lies at y (top-aligned box).
    void textAt(const std::string& utf8, double x, double y, double size, bool bold, TRgb colour) {
        const std::string bytes = text::EncodeCp1252(utf8);
        if (bytes.empty()) return;
        ok(HPDF_Page_SetRGBFill(page_, static_cast<HPDF_REAL>(colour.r), static_cast<HPDF_REAL>(colour.g),
                                static_cast<HPDF_REAL>(colour.b)));
        ok(HPDF_Page_BeginText(page_));
        ok(HPDF_Page_SetFontAndSize(page_, bold ? bold_ : regular_, static_cast<HPDF_REAL>(size)));
        ok(HPDF_Page_TextOut(page_, static_cast<HPDF_REAL>(px(x)),
                             static_cast<HPDF_REAL>(py(y) - HelveticaAscent * size), bytes.c_str()));
        ok(HPDF_Page_EndText(page_));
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

    void picture(const std::string& path, const TArea& area) { place(loadImage(path), area); }
    void picture(const TRgbImage& bitmap, const TArea& area) { place(rawImage(bitmap, "the chart"), area); }

    // The vector chart where a picture of its size would go.
    void vectorChart(const TVectorChart& chart, const TArea& area) {
        const TArea fitted = fitInto(area, chart.width, chart.height);
        chart.paint({doc_, page_, px(fitted.x), py(fitted.y + fitted.h), fitted.w / chart.width * PointsPerMm});
    }

    void link(const TTextBox& b, const std::string& label, const std::string& address) {
        box(b, label);
        const double width = widthMm(label, b.bold, b.size);
        const double left = b.align == TAlign::Right ? b.x + b.w - width : b.x;
        const double underline = b.y + b.size * (HelveticaAscent + 0.1) / PointsPerMm;
        ok(HPDF_Page_SetLineWidth(page_, 0.5f));
        line(left, underline, left + width, underline, b.colour);
        if (address.empty()) return;
        const double bottom = b.y + lineHeightMm(b.size, 0);
        const HPDF_Rect rect{static_cast<HPDF_REAL>(px(left)), static_cast<HPDF_REAL>(py(bottom)),
                             static_cast<HPDF_REAL>(px(left + width)), static_cast<HPDF_REAL>(py(b.y))};
        HPDF_Annotation annot = RequirePdf(doc_, HPDF_Page_CreateURILinkAnnot(page_, rect, address.c_str()));
        ok(HPDF_LinkAnnot_SetBorderStyle(annot, 0, 0, 0));
    }

private:
    void ok(HPDF_STATUS status) const { CheckPdf(doc_, status); }

    // A w × h rectangle scaled to fit the area, centred in it.
    static TArea fitInto(const TArea& area, double w, double h) {
        const double scale = std::min(area.w / w, area.h / h);
        const double dw = w * scale, dh = h * scale;
        return {area.x + (area.w - dw) / 2, area.y + (area.h - dh) / 2, dw, dh};
    }

    void place(HPDF_Image image, const TArea& area) {
        const double iw = HPDF_Image_GetWidth(image);
        const double ih = HPDF_Image_GetHeight(image);
        if (iw <= 0 || ih <= 0) return;
        const TArea fitted = fitInto(area, iw, ih);
        ok(HPDF_Page_DrawImage(page_, image, static_cast<HPDF_REAL>(px(fitted.x)),
                               static_cast<HPDF_REAL>(py(fitted.y + fitted.h)),
                               static_cast<HPDF_REAL>(fitted.w * PointsPerMm),
                               static_cast<HPDF_REAL>(fitted.h * PointsPerMm)));
    }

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
        return rawImage(ReadBitmapFile(path), "\"" + path + "\"");
    }

    HPDF_Image rawImage(const TRgbImage& bitmap, const std::string& what) {
        HPDF_Image image = HPDF_LoadRawImageFromMem(doc_, bitmap.rgb.data(), static_cast<HPDF_UINT>(bitmap.width),
                                                    static_cast<HPDF_UINT>(bitmap.height), HPDF_CS_DEVICE_RGB, 8);
        if (!image) throw std::runtime_error("The picture " + what + " could not be added to the document.");
        return image;
    }

    HPDF_Doc doc_;
    HPDF_Page page_;
    HPDF_Font regular_;
    HPDF_Font bold_;
};

}  // namespace datasheet
