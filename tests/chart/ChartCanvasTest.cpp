/*
 * Tests the raster canvas that charts paint on. It covers font sizing that ignores the image's
 * resolution, font families and Greek glyphs, text placement, cached text widths, smoothed lines
 * and dash patterns. Each test draws on a fresh 40 by 40 image from the fixture and reads pixels
 * back. The last test, effective only on x86, runs painting steps one by one and uses XGETBV to
 * check that none leaves the upper AVX register halves in use.
 */
#include "chart/render/ChartCanvas.h"

#include <QFontInfo>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

using namespace chart;

// Whether the processor reports which register states are in use
// (XGETBV with ECX = 1), and whether the upper halves of the AVX registers
// are among them.
bool canReportUpperVectorState() {
#if defined(__x86_64__) || defined(__i386__)
    // CPUID leaf 1 must report OSXSAVE, which XGETBV needs, and AVX. Leaf 0xD, sub-leaf 1, bit 2
    // of EAX then reports whether XGETBV accepts ECX = 1.
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & bit_OSXSAVE) || !(ecx & bit_AVX)) return false;
    if (__get_cpuid_max(0, nullptr) < 0xD) return false;
    __cpuid_count(0xD, 1, eax, ebx, ecx, edx);
    return (eax & (1u << 2)) != 0;
#else
    return false;
#endif
}

bool upperVectorHalvesInUse() {
#if defined(__x86_64__) || defined(__i386__)
    unsigned int low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    // Bit 2 of the in-use mask is the state of the AVX upper halves.
    return (low & (1u << 2)) != 0;
#else
    return false;
#endif
}

class ChartCanvasTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test starts on a fresh 40 by 40 image.
    QImage image_ = CreateChartImage(40, 40);
};

// At 2835, 3780 and 11811 dots per metre, the point size times the image's logical dpi over 72
// must equal 8 points at 96 dpi, about 10.67 pixels.
TEST_F(ChartCanvasTest, FontsAreSizedForNinetySixDotsPerInchOnEveryImage) {
    for (int dotsPerMeter : {2835, 3780, 11811}) {  // 72, 96 and 300 dpi
        image_.setDotsPerMeterX(dotsPerMeter);
        image_.setDotsPerMeterY(dotsPerMeter);
        const TRasterChartCanvas canvas(image_);
        const TChartFont font = canvas.Font({LabelFamily, 8, false});
        EXPECT_NEAR(font.Font().pointSizeF() * image_.logicalDpiY() / 72, 8 * 96 / 72.0, 0.05) << dotsPerMeter;
    }
}

TEST_F(ChartCanvasTest, FamiliesResolveAndTheGreekLettersHaveGlyphs) {
    const TRasterChartCanvas canvas(image_);
    const TChartFont label = canvas.Font({LabelFamily, 8, false});
    const QString family = QFontInfo(label.Font()).family();
    // Either family is accepted, whichever the system resolves the label family to.
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family.toStdString();
    // A family that does not exist falls back to a sans-serif one.
    const TChartFont small = canvas.Font({SmallFamily, 6, false});
    EXPECT_FALSE(QFontInfo(small.Font()).family().isEmpty());
    EXPECT_GT(small.Measure("12").width(), 0);
    const TChartFont greek = canvas.Font({GreekFamily, 10, false});
    // Steps through the Greek lower-case letters from alpha to omega and skips final sigma.
    for (char16_t letter = u'α'; letter <= u'ω'; ++letter) {
        if (letter == u'ς') continue;
        EXPECT_TRUE(greek.Metrics().inFont(QChar(letter))) << static_cast<int>(letter);
    }
}

// The lit pixels of "H" drawn at (5, 5) must begin at or below and to the right of that point.
// They must end within the measured height and start at most three pixels in.
TEST_F(ChartCanvasTest, TextIsPlacedByTheTopLeftOfItsBox) {
    TRasterChartCanvas canvas(image_);
    const TChartFont font = canvas.Font({LabelFamily, 10, false});
    const QSizeF size = font.Measure("H");
    canvas.DrawText("H", QPointF(5, 5), font, 0xFFFFFFFF);
    int top = 40, bottom = -1, left = 40;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (qAlpha(image_.pixel(x, y)) > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
    ASSERT_GE(bottom, 0);
    EXPECT_GE(top, 5);
    EXPECT_LE(bottom, 5 + size.height());
    EXPECT_GE(left, 5);
    EXPECT_LE(left, 8);
}

// Widths from a font made after the cache is set must equal those of a font made without it, for a
// repeated string and for empty text too.
TEST_F(ChartCanvasTest, MeasuresComeBackTheSameFromTheCache) {
    TTextWidthCache cache;
    TRasterChartCanvas canvas(image_);
    const TChartFont plain = canvas.Font({LabelFamily, 8, false});
    canvas.SetTextWidthCache(&cache);
    const TChartFont cached = canvas.Font({LabelFamily, 8, false});
    for (const char* text : {"Betelgeuse", "2244", "Betelgeuse", ""})
        EXPECT_EQ(cached.Measure(text), plain.Measure(text)) << text;
}

// A smoothed horizontal line along y = 10 must fill row 10 in full colour and leave rows 9 and 11
// without coverage.
TEST_F(ChartCanvasTest, SmoothedLinesLieOnPixelCentres) {
    TRasterChartCanvas canvas(image_);
    canvas.SetSmoothing(true);
    canvas.DrawLine(QPointF(5, 10), QPointF(30, 10), ChartPen(0xFFFF0000));
    EXPECT_EQ(image_.pixel(15, 10), 0xFFFF0000u);
    EXPECT_EQ(qAlpha(image_.pixel(15, 9)), 0);
    EXPECT_EQ(qAlpha(image_.pixel(15, 11)), 0);
}

// Of 40 pixels, a dotted line lights about 20 and a dashed one about 30, while a solid line lights
// at least 39.
TEST_F(ChartCanvasTest, DashAndDotPatternsLeaveGaps) {
    TRasterChartCanvas canvas(image_);
    canvas.DrawLine(QPointF(0, 5), QPointF(39, 5), ChartPen(0xFFFFFFFF, TDashStyle::Dot));
    canvas.DrawLine(QPointF(0, 15), QPointF(39, 15), ChartPen(0xFFFFFFFF, TDashStyle::Dash));
    canvas.DrawLine(QPointF(0, 25), QPointF(39, 25), ChartPen(0xFFFFFFFF));
    const auto lit = [&](int y) {
        int count = 0;
        for (int x = 0; x < 40; ++x) count += qAlpha(image_.pixel(x, y)) > 0 ? 1 : 0;
        return count;
    };
    EXPECT_NEAR(lit(5), 20, 2);   // one on, one off
    EXPECT_NEAR(lit(15), 30, 2);  // three on, one off
    EXPECT_GE(lit(25), 39);
}

}  // namespace

// Left set, those halves slow every scalar floating-point instruction after
// them: the projection of a whole-sky chart took three times as long.
TEST_F(ChartCanvasTest, PaintingLeavesNoUpperVectorState) {
    // Skips where the register state cannot be read. Otherwise it runs each step in turn and
    // checks after each one, so a failure names the step that left the halves in use.
    if (!canReportUpperVectorState()) GTEST_SKIP() << "the processor does not report its register states";
    TRasterChartCanvas canvas(image_);
    canvas.SetSmoothing(true);
    TTextWidthCache cache;
    canvas.SetTextWidthCache(&cache);
    const TChartFont font = canvas.Font({LabelFamily, 8, false});
    const std::vector<QLineF> lines = {QLineF(1, 1, 38, 30), QLineF(2, 30, 35, 4), QLineF(0, 20, 39, 21)};
    // The measure step appears twice with the same text, so both a first and a repeated
    // measurement are checked.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a fill", [&] { canvas.FillRect(QRectF(0, 0, 40, 40), 0xFF000020); }},
        {"lines", [&] { canvas.DrawLines(lines, ChartPen(0xFF4060FF)); }},
        {"a line", [&] { canvas.DrawLine(QPointF(3, 3), QPointF(30, 12), ChartPen(0xFFFFFFFF, TDashStyle::Dot)); }},
        {"a disc", [&] { canvas.FillEllipse(QRectF(10.3, 10.6, 7.5, 7.5), 0xFFFFFF80); }},
        {"a circle", [&] { canvas.DrawEllipse(QRectF(5, 5, 20, 14), ChartPen(0xFFFF8000)); }},
        {"a clip", [&] { canvas.ClipEllipse(QRectF(-2, -2, 44, 44)); }},
        {"text", [&] { canvas.DrawText("Ori", QPointF(4, 4), font, 0xFFC0C0C0); }},
        {"a measure", [&] { font.Measure("Ori"); }},
        {"a measure again", [&] { font.Measure("Ori"); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        EXPECT_FALSE(upperVectorHalvesInUse()) << "after " << what;
    }
}
