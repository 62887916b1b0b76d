/*
 * Draws a whole chart onto a canvas or image. RenderChart paints the background, resets the
 * transformer's flips, sets its scale from the image height and the field of view, and moves the
 * origin to the image centre. It then clips to the chart circle and draws the layers in a fixed
 * order, reporting progress as it goes. Labels the layers hand to the optional placer are drawn
 * after every object, and the legend is drawn last, outside the clip.
 */
#include "chart/render/ChartRenderer.h"

#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/engine/SkyObjects.h"
#include "chart/render/ChartCanvas.h"
#include "chart/render/ConstellationLayers.h"
#include "chart/render/DeepSkyLayer.h"
#include "chart/render/FrameLayers.h"
#include "chart/render/RenderContext.h"
#include "chart/render/StarLayers.h"

#include <QImage>

#include <cmath>
#include <optional>

namespace chart {

namespace {

// Pixels from the image's top-left corner to the legend's; the placer reserves the legend's
// rectangle at the same place.
constexpr int LegendMargin = 10;

// Whether the circle of radius r + 1 round the image centre holds the whole
// image, so that clipping to it would change nothing.
bool circleHoldsImage(int width, int height, int r) {
    // The larger half plus one pixel: width 801 gives max(400, 401) + 1 = 402. For 800 × 600,
    // hypot(401, 301) + 1 ≈ 502.4, so only a radius of 503 or more skips the clip.
    const double dx = std::max(width / 2, width - width / 2) + 1.0;
    const double dy = std::max(height / 2, height - height / 2) + 1.0;
    return std::hypot(dx, dy) + 1 < r;
}

}  // namespace

TChartRenderer::TChartRenderer(const TSkyObjects& sky, const TChartElements& elements, TS2CTransformer& transformer,
                               TChartProgress& progress)
    : sky_(sky), elements_(elements), transformer_(transformer), progress_(progress) {}

TChartRenderer::~TChartRenderer() = default;

// Falls back to the sky's epoch while no instant has been set.
double TChartRenderer::BodyInstant() const { return bodyInstant_.value_or(sky_.Epoch()); }

const std::vector<astro::TBodyPlace>& TChartRenderer::BodyPlaces() { return bodies_.At(BodyInstant()); }

void TChartRenderer::RenderChart(QImage& bitmap, TSmoothing smoothing, double viewAngle) {
    // A null image draws nothing and opens no progress scope.
    if (bitmap.isNull()) return;
    TRasterChartCanvas canvas(bitmap);
    RenderChart(canvas, smoothing, viewAngle);
}

void TChartRenderer::RenderChart(TChartCanvas& canvas, TSmoothing smoothing, double viewAngle) {
    const int w = canvas.Width(), h = canvas.Height();
    // An empty canvas returns before the transformer is touched, so its scale stays as the last
    // chart left it.
    if (w < 1 || h < 1) return;
    TProgressScope scope(progress_, CreatingChartMessage, false);
    textWidths_.Trim();
    canvas.SetTextWidthCache(&textWidths_);
    canvas.FillRect(QRectF(0, 0, w, h), elements_.GetColor(ceBackground));
    // Every chart starts unflipped, whatever an earlier user of the shared transformer set.
    transformer_.SetFlipX(false);
    transformer_.SetFlipY(false);
    // A height of 600 pixels and a viewAngle of 60 give a scale of 10.
    transformer_.SetScale(h / viewAngle);
    // From here on the layers draw in coordinates centred on the image, which is why the legend
    // and label boxes are offset by half the width and height.
    canvas.Translate(w / 2, h / 2);
    canvas.SetSmoothing(smoothing == TSmoothing::AntiAlias);
    const int r = transformer_.Radius();
    // With skipHidden_ off the clip is always set. With it on, the clip is skipped only when the
    // circle of radius r + 1 already covers the image.
    if (!skipHidden_ || !circleHoldsImage(w, h, r)) canvas.ClipEllipse(QRectF(-r - 1, -r - 1, 2 * r + 2, 2 * r + 2));

    // The window that lets layers skip off-image objects is built only when skipHidden_ is set;
    // otherwise a default one is passed.
    TRenderContext context{canvas, transformer_, elements_, sky_,
                           skipHidden_ ? TSkyWindow(transformer_, w, h) : TSkyWindow(), w, h};
    std::optional<TLabelPlacer> labels;
    placedLabels_.clear();
    if (keepLabelsApart_) {
        std::vector<QRectF> legend;
        if (elements_.GetOption(ceLegend))
            legend.emplace_back(LegendMargin - w / 2, LegendMargin - h / 2, LegendWidth, LegendHeight);
        labels.emplace(ImageArea(context), std::move(legend));
        context.Labels = &*labels;
    }
    const double epoch = sky_.Epoch();
    progress_.SetProgress(5);
    DrawGrid(context);
    progress_.SetProgress(10);
    DrawChartCircle(context);
    progress_.SetProgress(16);
    DrawEcliptic(context, epoch);
    progress_.SetProgress(18);
    DrawBoundaries(context, boundaries_, epoch);
    progress_.SetProgress(22);
    DrawConstellationNames(context);
    progress_.SetProgress(24);
    DrawConstellationFigures(context);
    progress_.SetProgress(28);
    DrawDeepSkyObjects(context);
    progress_.SetProgress(35);
    DrawFaintStars(context);
    progress_.SetProgress(50);
    DrawBrightStars(context);
    if (SolarSystemShown(elements_)) DrawSolarSystemBodies(context, BodyPlaces());
    progress_.SetProgress(80);
    // Labels are drawn after every layer so they lie over the objects; their boxes are shifted
    // back to image pixels for PlacedLabels.
    if (labels) {
        labels->Draw(canvas);
        for (const TPlacedLabel& label : labels->Placed())
            placedLabels_.push_back({label.Text, label.Box.translated(w / 2, h / 2)});
    }
    // The clip is lifted first so that a legend in the corner, outside the chart circle, is not
    // cut off.
    canvas.ResetClip();
    DrawLegend(context, LegendMargin - w / 2, LegendMargin - h / 2);
    progress_.SetProgress(100);
}

}  // namespace chart
