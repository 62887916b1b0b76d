#include "catalogue/CatalogueDatabase.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/ChartViewport.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/engine/SkyObjects.h"
#include "chart/render/ChartCanvas.h"
#include "chart/render/ChartRenderer.h"
#include "chart/render/FrameLayers.h"
#include "chart/render/LabelPlacer.h"

#include "cli/CliMain.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

// Labels kept apart on the densest fields of the real catalogues, measured
// from the text the chart hands to its canvas.

namespace {

namespace fs = std::filesystem;
using namespace chart;

const fs::path DataFolder = LUMAREL_DATA_FOLDER;
constexpr double Epoch = 2460676.5;  // 2025 January 1
// Where the renderer puts the legend: 10 pixels from the top-left corner.
const QRectF LegendBox(10, 10, LegendWidth, LegendHeight);

// A text as drawn: its layout box in pixels of the image.
struct TDrawnText {
    QString Text;
    QRectF Box;
    bool Legend = false;
};

// Draws on an image and writes down every text with its box. The index of
// a Bayer letter (θ¹) is tucked into its letter on purpose and counts as one
// text with it.
class TRecordingCanvas final : public TChartCanvas {
public:
    explicit TRecordingCanvas(QImage& image) : TChartCanvas(image.width(), image.height()), inner_(image) {}

    void SetSmoothing(bool antialias) override { inner_.SetSmoothing(antialias); }
    void Translate(double dx, double dy) override {
        origin_ += QPointF(dx, dy);
        inner_.Translate(dx, dy);
    }
    void Rotate(double degrees) override { inner_.Rotate(degrees); }
    void ClipEllipse(const QRectF& box) override { inner_.ClipEllipse(box); }
    void ResetClip() override { inner_.ResetClip(); }
    void FillRect(const QRectF& box, TArgb color) override { inner_.FillRect(box, color); }
    void DrawRect(const QRectF& box, const QPen& pen) override { inner_.DrawRect(box, pen); }
    void FillEllipse(const QRectF& box, TArgb color) override { inner_.FillEllipse(box, color); }
    void FillPolygon(const QPolygonF& polygon, TArgb color) override { inner_.FillPolygon(polygon, color); }
    void DrawEllipse(const QRectF& box, const QPen& pen) override { inner_.DrawEllipse(box, pen); }
    void DrawLine(const QPointF& from, const QPointF& to, const QPen& pen) override { inner_.DrawLine(from, to, pen); }
    void DrawLines(std::span<const QLineF> lines, const QPen& pen) override { inner_.DrawLines(lines, pen); }
    void DrawTurnedEllipse(int x, int y, int w, int h, int rotation, const QPen& pen, const QRect& visible) override {
        inner_.DrawTurnedEllipse(x, y, w, h, rotation, pen, visible);
    }
    TChartFont Font(const TFontSpec& spec) const override { return inner_.Font(spec); }
    void DrawText(const QString& text, const QPointF& topLeft, const TChartFont& font, TArgb color) override {
        inner_.DrawText(text, topLeft, font, color);
        const QRectF box(topLeft + origin_, font.Measure(text));
        // An index is set smaller than its letter, from the same top.
        const bool index = !texts_.empty() && box.height() < texts_.back().Box.height();
        const auto follows = [&](const QRectF& letter) {
            return std::abs(letter.top() - box.top()) < 0.01 && box.left() >= letter.left() &&
                   box.left() <= letter.right() + 0.01;
        };
        if (index && follows(texts_.back().Box)) {
            texts_.back().Text += text;
            texts_.back().Box = texts_.back().Box.united(box);
            return;
        }
        // The legend's texts are set among themselves.
        texts_.push_back({text, box, LegendBox.contains(box)});
    }

    const std::vector<TDrawnText>& Texts() const { return texts_; }

private:
    TRasterChartCanvas inner_;
    QPointF origin_;
    std::vector<TDrawnText> texts_;
};

class LabelPlacement : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* name : {"bsc.sqlite", "faint.dat", "deepsky.dat"})
            if (!fs::exists(DataFolder / name)) return;
        sky_ = std::make_unique<TSkyObjects>();
        TNoProgress progress;
        sky_->LoadStars(catalogue::TCatalogueDatabase((DataFolder / "bsc.sqlite").string()), progress);
        sky_->LoadDeepSkyObjects(DataFolder, elements_);
        sky_->LoadFaintStars(DataFolder, elements_, progress);
        sky_->SetEpoch(Epoch);
    }
    static void TearDownTestSuite() { sky_.reset(); }

    void SetUp() override {
        if (!sky_) GTEST_SKIP() << "no built chart data in " << DataFolder;
    }

    // The texts drawn on the chart of the view, and the labels the renderer
    // says it placed.
    std::vector<TDrawnText> render(double fov, double dec, double ra, QSize size, bool apart,
                                   std::vector<TPlacedLabel>* placed = nullptr) {
        TChartView view;
        GoToPosition(view, fov, dec, ra);
        TS2CTransformer transformer;
        ApplyViewCenter(view, transformer);
        TNoProgress progress;
        TChartRenderer renderer(*sky_, elements_, transformer, progress);
        renderer.SetKeepLabelsApart(apart);
        QImage image = CreateChartImage(size.width(), size.height());
        TRecordingCanvas canvas(image);
        renderer.RenderChart(canvas, TSmoothing::AntiAlias, view.ViewAngle);
        if (placed) *placed = renderer.PlacedLabels();
        return canvas.Texts();
    }

    static inline std::unique_ptr<TSkyObjects> sky_;
    static inline TChartElements elements_;
};

struct TDenseField {
    const char* Name;
    double Fov, Dec, RA;
    const char* Shows;  // a label the chart must still have
    QSize Size = QSize(640, 500);  // the chart window's paint area at first

    std::string SizeText() const { return std::to_string(Size.width()) + "x" + std::to_string(Size.height()); }
};

// Where labels crowd: Castor with its companions, the belt stars with
// their Flamsteed neighbours, the four θ¹ of the Trapezium, and Virgo's
// galaxies with M 91 under the legend.
const TDenseField DenseFields[] = {
    {"Castor at 10 degrees", 10, 31.89, 113.65, "Castor"},
    {"Orion's belt at 6 degrees", 6, -1.2, 84.0, "Alnitak"},
    {"the Trapezium at 2 degrees", 2, -5.39, 83.82, "θ1"},
    {"Virgo at 8 degrees on 800 x 600", 8, 12.9, 186.6, "M 100", QSize(800, 600)},
    {"Virgo at 4 degrees", 4, 12.9, 186.6, "M 84"},
};

std::string describe(const TDrawnText& text) {
    std::ostringstream out;
    out << '"' << text.Text.toStdString() << "\" at (" << text.Box.x() << ", " << text.Box.y() << ") "
        << text.Box.width() << "x" << text.Box.height();
    return out.str();
}

// The texts that print over another text, or over the legend; boxes that
// only touch within `rounding` (the precision of pdftotext's figures) do not.
std::vector<std::string> collisions(const std::vector<TDrawnText>& texts, double rounding = 0) {
    std::vector<std::string> found;
    const auto inner = [&](const TDrawnText& text) {
        return text.Box.adjusted(rounding, rounding, -rounding, -rounding);
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i].Legend && inner(texts[i]).intersects(LegendBox))
            found.push_back(describe(texts[i]) + " over the legend");
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (inner(texts[i]).intersects(inner(texts[j])))
                found.push_back(describe(texts[i]) + " and " + describe(texts[j]));
    }
    return found;
}

TEST_F(LabelPlacement, NoTwoLabelsPrintOverEachOtherOrTheLegend) {
    for (const TDenseField& field : DenseFields) {
        SCOPED_TRACE(field.Name);
        std::vector<TPlacedLabel> placed;
        const std::vector<TDrawnText> texts = render(field.Fov, field.Dec, field.RA, field.Size, true, &placed);
        EXPECT_EQ(collisions(texts), std::vector<std::string>{});
        // What the renderer says it placed is what was drawn.
        std::vector<std::string> labels;
        for (const TDrawnText& text : texts)
            if (!text.Legend) labels.push_back(text.Text.toStdString());
        std::vector<std::string> placedTexts;
        for (const TPlacedLabel& label : placed) placedTexts.push_back(label.Text.toStdString());
        EXPECT_EQ(placedTexts, labels);
        EXPECT_NE(std::find(labels.begin(), labels.end(), field.Shows), labels.end());
    }
}

// Off, every label stays at its own place: these fields then show the
// collisions the placement exists for.
TEST_F(LabelPlacement, OffTheDenseFieldsCollide) {
    for (const TDenseField& field : DenseFields) {
        SCOPED_TRACE(field.Name);
        std::vector<TPlacedLabel> placed;
        EXPECT_FALSE(collisions(render(field.Fov, field.Dec, field.RA, field.Size, false, &placed)).empty());
        EXPECT_TRUE(placed.empty());
    }
}

TEST(LabelPlacer, MovesALabelToAFreeSideOrLeavesItOut) {
    QImage image = CreateChartImage(200, 100);
    TRasterChartCanvas canvas(image);
    const TChartFont font = canvas.Font({LabelFamily, 8, false});
    const auto label = [&](const char* text, TLabelRank rank, double magnitude, QRectF object) {
        const QSizeF size = font.Measure(text);
        return TChartLabel{{{text, {}, font, size}}, 0xFFFFFFFF, rank, magnitude, object,
                           QPointF(object.right() + 2, object.center().y() - size.height() / 2)};
    };
    // The legend stands over everything right of x = 150.
    TLabelPlacer placer(QRectF(0, 0, 200, 100), {QRectF(150, 0, 50, 100)});
    // Added faint first: the brighter still takes the place right of the
    // shared object, and the name before either number; the fainter then
    // finds every side of the small object taken and is left out.
    placer.Add(label("faint", TLabelRank::Number, 5, QRectF(50, 50, 4, 4)));
    placer.Add(label("bright", TLabelRank::Number, 1, QRectF(50, 50, 4, 4)));
    placer.Add(label("Name", TLabelRank::Name, 9, QRectF(50, 50, 4, 4)));
    // Right of its object lies the legend: it goes left.
    placer.Add(label("edge", TLabelRank::Name, 1, QRectF(140, 20, 4, 4)));
    placer.Draw(canvas);
    std::vector<QString> texts;
    for (const TPlacedLabel& placed : placer.Placed()) {
        texts.push_back(placed.Text);
        EXPECT_FALSE(placed.Box.intersects(QRectF(150, 0, 50, 100))) << placed.Text.toStdString();
    }
    ASSERT_EQ(texts, (std::vector<QString>{"edge", "Name", "bright"}));
    EXPECT_EQ(placer.Placed()[1].Box.left(), 56);     // the name where it was asked for
    EXPECT_LT(placer.Placed()[0].Box.right(), 140);   // left of its object
    EXPECT_NE(placer.Placed()[2].Box.left(), 56);     // moved off the name
}

// The words of a PDF page with their boxes, as pdftotext reads them.
std::vector<TDrawnText> pdfWords(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {"-bbox", pdf, "-"});
    process.waitForFinished(-1);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<TDrawnText> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        // The legend's words are set among themselves.
        words.push_back({m.captured(5), box, LegendBox.contains(box)});
    }
    return words;
}

// `lumarel-cli chart … --out F.pdf` of the dense fields: no word of the page
// over another, none over the legend.
TEST_F(LabelPlacement, PdfChartsHaveNoWordOverAnother) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext (poppler-utils)";
    QTemporaryDir folder;
    for (const TDenseField& field : DenseFields) {
        SCOPED_TRACE(field.Name);
        const QString pdf = folder.filePath("chart.pdf");
        std::ostringstream out, err;
        ASSERT_EQ(cli::runCli({"chart", "--center", std::to_string(field.RA) + "," + std::to_string(field.Dec), "--fov",
                               std::to_string(field.Fov), "--size", field.SizeText(), "--epoch", "2025", "--data", DataFolder.string(), "--out",
                               pdf.toStdString()},
                              out, err),
                  0)
            << err.str();
        const std::vector<TDrawnText> words = pdfWords(pdf);
        ASSERT_GT(words.size(), 20u);
        EXPECT_EQ(collisions(words, 0.001), std::vector<std::string>{});
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const TDrawnText& w) {
            return QString::fromUtf8(field.Shows).startsWith(w.Text);
        }));
    }
}

}  // namespace
