#include "datasheet/PdfChartCanvas.h"

#include "chart/render/ChartCanvas.h"

#include <hpdf.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace chart;
using datasheet::TPdfChartCanvas;

// The page content a drawing leaves, uncompressed, on a page with the chart
// placed at (100, 200) points, half a point a pixel.
std::string PageContent(const std::function<void(TChartCanvas&)>& draw) {
    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)> doc(HPDF_New(nullptr, nullptr), HPDF_Free);
    HPDF_Page page = HPDF_AddPage(doc.get());
    {
        TPdfChartCanvas canvas({doc.get(), page, 100, 200, 0.5}, 80, 60);
        draw(canvas);
    }
    HPDF_SaveToStream(doc.get());
    std::string bytes(HPDF_GetStreamSize(doc.get()), '\0');
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ReadFromStream(doc.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    return bytes;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
    return n;
}

struct TExpected {
    const char* what;
    const char* text;
};

TEST(PdfChartCanvasTest, DrawsPathsStrokesAndTextInTheBaseFonts) {
    const std::string pdf = PageContent([](TChartCanvas& canvas) {
        canvas.SetSmoothing(true);
        canvas.Translate(40, 30);
        canvas.ClipEllipse(QRectF(-30, -30, 60, 60));
        canvas.FillEllipse(QRectF(-4, -4, 8, 8), 0xFFFF0000);
        canvas.DrawLine(QPointF(-20, 0), QPointF(20, 0), ChartPen(0xFF00FF00, TDashStyle::Dash));
        canvas.FillEllipse(QRectF(10, 10, 6, 6), 0x80FFFFFF);
        canvas.DrawText(QString::fromUtf8("Rigel 5°"), QPointF(5, -10), canvas.Font({LabelFamily, 8, false}),
                        0xFFFFFFFF);
        canvas.DrawText(QString::fromUtf8("β"), QPointF(-10, -10), canvas.Font({GreekFamily, 10, false}),
                        0xFFFFFFFF);
        canvas.DrawText(QString::fromUtf8("ok 中"), QPointF(-10, 10), canvas.Font({LabelFamily, 8, true}),
                        0xFFFFFFFF);
        canvas.DrawTurnedEllipse(0, 0, 30, 10, 45, ChartPen(0xFF0000FF), QRect(-40, -30, 80, 60));
        // The clip is left on: the canvas undoes it.
    });
    const TExpected expected[] = {
        {"chart pixels placed on the page", "0.5 0 0 0.5 100 200 cm"},
        {"clipped to the chart's rectangle", "0 0 80 60 re\nW\nn"},
        {"a filled disc of curves", " c\n"},
        {"red fill", "1 0 0 rg"},
        {"the dash of whole pixels", "[3 1 ] 0 d"},
        {"translucent fill through a graphics state", "/ca 0.5"},
        {"a label in Helvetica, the degree sign in WinAnsi", "(Rigel 5\\260) Tj"},
        {"the Greek letter as Symbol's b", "(b) Tj"},
        {"Symbol among the fonts", "/BaseFont /Symbol"},
        {"italic as Helvetica-Oblique", "/BaseFont /Helvetica-Oblique"},
        {"a character no base font has as ?", "(ok ?) Tj"},
    };
    for (const TExpected& e : expected) EXPECT_NE(pdf.find(e.text), std::string::npos) << e.what;
    // A turned ellipse is a path, never a picture.
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
    // Every saved graphics state is restored, so the sheet drawn after the
    // chart is neither clipped nor translucent.
    EXPECT_EQ(count(pdf, "q\n"), count(pdf, "Q\n"));
    EXPECT_GE(count(pdf, "q\n"), 2u);
}

TEST(PdfChartCanvasTest, NothingIsWrittenForTransparentColours) {
    const std::string pdf = PageContent([](TChartCanvas& canvas) {
        canvas.FillEllipse(QRectF(0, 0, 8, 8), 0x00FF0000);
        canvas.DrawLine(QPointF(0, 0), QPointF(9, 9), ChartPen(0x0000FF00));
        canvas.DrawText("x", QPointF(0, 0), canvas.Font({LabelFamily, 8, false}), 0x00FFFFFF);
    });
    EXPECT_EQ(pdf.find("BT"), std::string::npos);
    EXPECT_EQ(pdf.find(" c\n"), std::string::npos);
    EXPECT_EQ(pdf.find("S\n"), std::string::npos);
}

// The layers place labels by their measured boxes: measured as the picture
// measures them, the page's labels land where the picture's do.
TEST(PdfChartCanvasTest, MeasuresLabelsAsThePictureDoes) {
    QImage image = CreateChartImage(10, 10);
    const TRasterChartCanvas raster(image);
    PageContent([&](TChartCanvas& canvas) {
        for (const TFontSpec spec : {TFontSpec{LabelFamily, 8, false}, TFontSpec{LabelFamily, 20, false},
                                     TFontSpec{LabelFamily, 8, true}}) {
            for (const char* text : {"Betelgeuse", "NGC 1976", "Ori", "12"}) {
                const QSizeF page = canvas.Font(spec).Measure(text);
                const QSizeF picture = raster.Font(spec).Measure(text);
                EXPECT_NEAR(page.width(), picture.width(), 0.06 * picture.width()) << text << " " << spec.Points;
                EXPECT_NEAR(page.height(), picture.height(), 0.06 * picture.height()) << text << " " << spec.Points;
            }
        }
    });
}

}  // namespace
