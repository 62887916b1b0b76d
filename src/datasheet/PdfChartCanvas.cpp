/*
 * Draws a chart onto a libharu page. The constructor saves the page's graphics state, maps one
 * unit to one chart pixel and clips to the chart's rectangle. Each drawing call maps its points
 * through device() and writes path or text operators. state_ remembers the alpha, colours and dash
 * last written, so repeated settings are not written again. ClipEllipse adds a second saved state
 * that ResetClip or the destructor restores. PaintChartOnPage draws with two canvases, one after
 * the other, each freeing the page's state before the next begins.
 */
#include "datasheet/PdfChartCanvas.h"

#include "datasheet/PdfCheck.h"
#include "text/Cp1252.h"

#include <QPainterPath>

#include <string_view>

namespace datasheet {

namespace {

// The resolution the chart's point sizes were chosen for: a chart pixel is
// a pixel at 96 dpi, whatever the page makes of it.
constexpr double DesignDpi = 96;
// The label family's ascent and line height, of the pixel size: text then
// sits where the picture's text sits.
constexpr double LabelAscent = 0.905;
// Font() multiplies the pixel size by this to give the line height that labels are spaced by.
constexpr double LabelLineHeight = 1.117;

// Symbol's codes of the Greek letters from U+0391 and from U+03B1 ('\0':
// the unassigned U+03A2).
using namespace std::string_view_literals;
constexpr std::string_view SymbolCapitals = "ABGDEZHQIKLMNXOPR\0STUFCYW"sv;
constexpr std::string_view SymbolSmall = "abgdezhqiklmnxoprVstufcyw"sv;

// The Symbol byte of a Greek letter, 0 for anything else.
char symbolByteOf(char32_t c) {
    // The letter's offset from the start of its block indexes the string; the bound is the
    // string's length, so an index past the table's end is never read.
    if (c >= 0x0391 && c < 0x0391 + SymbolCapitals.size()) return SymbolCapitals[c - 0x0391];
    if (c >= 0x03B1 && c < 0x03B1 + SymbolSmall.size()) return SymbolSmall[c - 0x03B1];
    if (c == 0x03D1) return 'J';  // the script theta
    if (c == 0x03D5) return 'j';  // the stroked phi
    if (c == 0x03D6) return 'v';  // the script pi
    return 0;
}

// HPDF_REAL is a float, so every coordinate handed to libharu is narrowed here.
HPDF_REAL real(double value) { return static_cast<HPDF_REAL>(value); }

// Points to chart pixels at 96 dpi: 9 points gives 9 × 96 / 72 = 12 pixels.
double pixelSize(const chart::TFontSpec& spec) { return spec.Points * DesignDpi / 72.0; }

}  // namespace

TPdfChartCanvas::TPdfChartCanvas(const TPdfChartPlace& place, int width, int height)
    : TChartCanvas(width, height),
      doc_(place.doc),
      page_(place.page),
      regular_(RequirePdf(place.doc, HPDF_GetFont(place.doc, "Helvetica", "WinAnsiEncoding"))),
      italic_(RequirePdf(place.doc, HPDF_GetFont(place.doc, "Helvetica-Oblique", "WinAnsiEncoding"))),
      greek_(RequirePdf(place.doc, HPDF_GetFont(place.doc, "Symbol", nullptr))) {
    RequirePdf(place.doc, page_);
    // Paired with the final GRestore in the destructor, so the scale and the clip end with this
    // canvas.
    ok(HPDF_Page_GSave(page_));
    // One unit a chart pixel, y upwards from the chart's lower edge: widths
    // and the integer dash patterns then stay in pixels.
    ok(HPDF_Page_Concat(page_, real(place.scale), 0, 0, real(place.scale), real(place.left), real(place.bottom)));
    // In chart pixels, because it comes after the Concat.
    ok(HPDF_Page_Rectangle(page_, 0, 0, real(width), real(height)));
    ok(HPDF_Page_Clip(page_));
    // A clip takes effect only once a path-painting operator ends the path; EndPath ends it
    // without painting.
    ok(HPDF_Page_EndPath(page_));
    ok(HPDF_Page_SetLineWidth(page_, 1));
    ok(HPDF_Page_SetLineCap(page_, HPDF_BUTT_END));
}

// The clip's save was made inside the constructor's, so it is restored first.
TPdfChartCanvas::~TPdfChartCanvas() {
    // No throwing here: a failure has been reported by the drawing call that
    // met it, and the document's error stays for Bytes() to raise.
    if (clipped_) HPDF_Page_GRestore(page_);
    HPDF_Page_GRestore(page_);
}

QTransform TPdfChartCanvas::device() const {
    // Points go through the chart's transform, then the half-pixel shift, then a flip of y against
    // the height. With a height of 200 and no shift, chart point (10, 0) lands at (10, 200), the
    // top edge; with smoothing it lands at (10.5, 199.5).
    const double shift = antialias_ ? 0.5 : 0.0;
    return transform_ * QTransform::fromTranslate(shift, shift) * QTransform(1, 0, 0, -1, 0, Height());
}

void TPdfChartCanvas::SetSmoothing(bool antialias) { antialias_ = antialias; }

// Prepending makes the new step act in the current local coordinates, as successive painter calls
// do.
void TPdfChartCanvas::Translate(double dx, double dy) { transform_ = QTransform::fromTranslate(dx, dy) * transform_; }

void TPdfChartCanvas::Rotate(double degrees) {
    QTransform rotation;
    rotation.rotate(degrees);
    transform_ = rotation * transform_;
}

void TPdfChartCanvas::ok(HPDF_STATUS status) const { CheckPdf(doc_, status); }

// A curve element is followed by its two data elements; the CurveTo case reads them and skips them
// with i += 2.
void TPdfChartCanvas::addPath(const QPainterPath& path) {
    const QPainterPath mapped = device().map(path);
    for (int i = 0; i < mapped.elementCount(); ++i) {
        const QPainterPath::Element e = mapped.elementAt(i);
        switch (e.type) {
            case QPainterPath::MoveToElement: ok(HPDF_Page_MoveTo(page_, real(e.x), real(e.y))); break;
            case QPainterPath::LineToElement: ok(HPDF_Page_LineTo(page_, real(e.x), real(e.y))); break;
            case QPainterPath::CurveToElement: {
                const QPainterPath::Element c2 = mapped.elementAt(i + 1);
                const QPainterPath::Element end = mapped.elementAt(i + 2);
                ok(HPDF_Page_CurveTo(page_, real(e.x), real(e.y), real(c2.x), real(c2.y), real(end.x), real(end.y)));
                i += 2;
                break;
            }
            case QPainterPath::CurveToDataElement: break;
        }
    }
}

// Earlier clips are dropped first, so clips never nest.
void TPdfChartCanvas::ClipEllipse(const QRectF& box) {
    ResetClip();
    ok(HPDF_Page_GSave(page_));
    // The restore in ResetClip undoes any alpha, colour or dash set after this point, so the cache
    // must go back with it.
    savedState_ = state_;
    QPainterPath path;
    path.addEllipse(box);
    addPath(path);
    ok(HPDF_Page_Clip(page_));
    ok(HPDF_Page_EndPath(page_));
    clipped_ = true;
}

void TPdfChartCanvas::ResetClip() {
    if (!clipped_) return;
    ok(HPDF_Page_GRestore(page_));
    state_ = savedState_;
    clipped_ = false;
}

void TPdfChartCanvas::setAlpha(int alpha) {
    if (alpha == state_.alpha) return;
    // operator[] adds a null handle the first time an alpha is seen; one ExtGState is created per
    // distinct alpha and reused after that.
    HPDF_ExtGState& gstate = alphaStates_[alpha];
    if (!gstate) {
        gstate = RequirePdf(doc_, HPDF_CreateExtGState(doc_));
        // An alpha of 128 gives 128 / 255 ≈ 0.502.
        ok(HPDF_ExtGState_SetAlphaFill(gstate, real(alpha / 255.0)));
        ok(HPDF_ExtGState_SetAlphaStroke(gstate, real(alpha / 255.0)));
    }
    ok(HPDF_Page_SetExtGState(page_, gstate));
    state_.alpha = alpha;
}

void TPdfChartCanvas::setColour(chart::TArgb color, long long& current,
                                HPDF_STATUS (*set)(HPDF_Page, HPDF_REAL, HPDF_REAL, HPDF_REAL)) {
    setAlpha(static_cast<int>(color >> 24));
    const long long rgb = color & 0xFFFFFF;
    // The cache starts at -1, which no masked value matches, so the first colour is always
    // written.
    if (rgb == current) return;
    ok(set(page_, real(((color >> 16) & 0xFF) / 255.0), real(((color >> 8) & 0xFF) / 255.0),
           real((color & 0xFF) / 255.0)));
    current = rgb;
}

void TPdfChartCanvas::setFill(chart::TArgb color) { setColour(color, state_.fill, HPDF_Page_SetRGBFill); }

void TPdfChartCanvas::setStroke(const QPen& pen) {
    setColour(pen.color().rgba(), state_.stroke, HPDF_Page_SetRGBStroke);
    // The chart's pens: solid, or dashes of whole pen widths.
    std::vector<HPDF_UINT16> pattern;
    if (pen.style() != Qt::SolidLine)
        for (qreal length : pen.dashPattern()) pattern.push_back(static_cast<HPDF_UINT16>(qRound(length)));
    // Each length plus one is a base-16 digit, so solid (an empty pattern) gives 0, which differs
    // from the initial -1. Pattern {4, 2} gives (4 + 1) × 16 + (2 + 1) = 83.
    int key = 0;
    for (HPDF_UINT16 length : pattern) key = key * 16 + length + 1;
    if (key == state_.dash) return;
    ok(HPDF_Page_SetDash(page_, pattern.empty() ? nullptr : pattern.data(), static_cast<HPDF_UINT>(pattern.size()),
                         0));
    state_.dash = key;
}

void TPdfChartCanvas::fillPath(const QPainterPath& path, chart::TArgb color) {
    // A fully transparent colour draws nothing and changes no cached state.
    if ((color >> 24) == 0) return;
    setFill(color);
    addPath(path);
    // Closes the last subpath, so a rectangle's or an ellipse's outline meets itself.
    ok(HPDF_Page_ClosePath(page_));
    ok(HPDF_Page_Fill(page_));
}

void TPdfChartCanvas::strokePath(const QPainterPath& path, const QPen& pen) {
    if (pen.color().alpha() == 0) return;
    setStroke(pen);
    addPath(path);
    ok(HPDF_Page_ClosePath(page_));
    ok(HPDF_Page_Stroke(page_));
}

void TPdfChartCanvas::FillRect(const QRectF& box, chart::TArgb color) {
    QPainterPath path;
    path.addRect(box);
    fillPath(path, color);
}

void TPdfChartCanvas::DrawRect(const QRectF& box, const QPen& pen) {
    QPainterPath path;
    path.addRect(box);
    strokePath(path, pen);
}

void TPdfChartCanvas::FillEllipse(const QRectF& box, chart::TArgb color) {
    // An ellipse in an empty box is not drawn.
    if (box.isEmpty()) return;
    QPainterPath path;
    path.addEllipse(box);
    fillPath(path, color);
}

void TPdfChartCanvas::FillPolygon(const QPolygonF& polygon, chart::TArgb color) {
    // Fewer than three points enclose no area.
    if (polygon.size() < 3) return;
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    fillPath(path, color);
}

void TPdfChartCanvas::DrawEllipse(const QRectF& box, const QPen& pen) {
    QPainterPath path;
    path.addEllipse(box);
    strokePath(path, pen);
}

void TPdfChartCanvas::DrawLine(const QPointF& from, const QPointF& to, const QPen& pen) {
    const QLineF line(from, to);
    DrawLines(std::span<const QLineF>(&line, 1), pen);
}

void TPdfChartCanvas::DrawLines(std::span<const QLineF> lines, const QPen& pen) {
    if (lines.empty() || pen.color().alpha() == 0) return;
    setStroke(pen);
    // Computed once for all the lines rather than once per point.
    const QTransform map = device();
    // Each line is a subpath of its own: dashes start afresh on each, as
    // they do when the lines are drawn one by one.
    for (const QLineF& line : lines) {
        const QPointF a = map.map(line.p1()), b = map.map(line.p2());
        ok(HPDF_Page_MoveTo(page_, real(a.x()), real(a.y())));
        ok(HPDF_Page_LineTo(page_, real(b.x()), real(b.y())));
    }
    // One stroke operator paints every subpath with the same pen.
    ok(HPDF_Page_Stroke(page_));
}

void TPdfChartCanvas::DrawTurnedEllipse(int x, int y, int w, int h, int rotation, const QPen& pen,
                                        const QRect& visible) {
    // The test is a square of side w + 1 around the centre, sized by w alone.
    if (!QRect(x - w / 2, y - w / 2, w + 1, w + 1).intersects(visible)) return;
    // Restored below, so the move and the turn apply only to this ellipse.
    const QTransform kept = transform_;
    Translate(x, y);
    Rotate(rotation - 90);
    // The division is on integers: w = 5 gives a box from −2 to 3.
    DrawEllipse(QRectF(-(w / 2), -(h / 2), w, h), pen);
    transform_ = kept;
}

std::vector<TPdfChartCanvas::TRun> TPdfChartCanvas::runs(const chart::TFontSpec& spec, const QString& text) const {
    std::vector<TRun> result;
    HPDF_Font latin = spec.Italic ? italic_ : regular_;
    // toUcs4 turns surrogate pairs into single code points before the lookup.
    for (char32_t c : text.toUcs4()) {
        const char greek = symbolByteOf(c);
        HPDF_Font font = greek ? greek_ : latin;
        int byte = greek ? greek : text::Cp1252ByteOf(c);
        // A character neither font has, and a control character, shows as
        // the text encoding shows it elsewhere on the sheet.
        if (byte <= 0x1F) byte = '?';
        // A run starts wherever the font changes: Latin, Greek, Latin gives three runs.
        if (result.empty() || result.back().font != font) result.push_back({font, {}});
        result.back().bytes.push_back(static_cast<char>(byte));
    }
    return result;
}

double TPdfChartCanvas::Width(const chart::TFontSpec& spec, const QString& text) const {
    double units = 0;
    for (const TRun& run : runs(spec, text))
        units += HPDF_Font_TextWidth(run.font, reinterpret_cast<const HPDF_BYTE*>(run.bytes.data()),
                                     static_cast<HPDF_UINT>(run.bytes.size()))
                     .width;
    // Font widths are in thousandths of the text size: 500 units at 12 px gives 6 px.
    return units * pixelSize(spec) / 1000.0;
}

chart::TChartFont TPdfChartCanvas::Font(const chart::TFontSpec& spec) const {
    return chart::TChartFont(spec, *this, LabelLineHeight * pixelSize(spec));
}

void TPdfChartCanvas::DrawText(const QString& text, const QPointF& topLeft, const chart::TChartFont& font,
                               chart::TArgb color) {
    const std::vector<TRun> parts = runs(font.Spec(), text);
    if (parts.empty() || (color >> 24) == 0) return;
    setFill(color);
    const double size = pixelSize(font.Spec());
    // The text position is the baseline, one ascent below the top: at 12 px that is 10.86 pixels
    // down.
    const QPointF at = device().map(QPointF(topLeft.x(), topLeft.y() + LabelAscent * size));
    ok(HPDF_Page_BeginText(page_));
    // BeginText resets the text matrix, so this position is absolute in the canvas's units.
    ok(HPDF_Page_MoveTextPos(page_, real(at.x()), real(at.y())));
    for (const TRun& run : parts) {
        ok(HPDF_Page_SetFontAndSize(page_, run.font, real(size)));
        // ShowText stops at a zero byte, but runs() turns every byte up to 0x1F into '?', so none
        // reaches it. Each run continues where the previous one ended.
        ok(HPDF_Page_ShowText(page_, run.bytes.c_str()));
    }
    ok(HPDF_Page_EndText(page_));
}

void PaintChartOnPage(const TPdfChartPlace& place, int width, int height,
                      const std::function<void(chart::TChartCanvas&)>& draw) {
    {
        TPdfChartCanvas canvas(place, width, height);
        canvas.FillRect(QRectF(0, 0, width, height), 0xFF000000);
        draw(canvas);
    }
    // On a canvas of its own, as the chart leaves its origin where it drew.
    // The outline's pixels: columns 0 and width − 2, rows 0 and height − 2.
    TPdfChartCanvas outline(place, width, height);
    outline.SetSmoothing(true);
    // With smoothing on, the half-pixel shift puts each 1-unit stroke over a whole pixel row or
    // column.
    outline.DrawRect(QRectF(0, 0, width - 2, height - 2), chart::ChartPen(0xFF000000));
}

}  // namespace datasheet
