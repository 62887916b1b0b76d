#pragma once

#include "chart/render/BoundaryLines.h"
#include "chart/render/ChartCanvas.h"
#include "chart/render/LabelPlacer.h"
#include "chart/render/SolarSystemLayer.h"

#include <optional>
#include <vector>

class QImage;

// RenderChart draws the whole star chart into an image of any size:
// background, chart circle, grid, ecliptic, constellation overlays,
// deep-sky objects, faint and bright stars, the Sun, the Moon and the
// planets, legend. The chart window renders
// on every view change; image export, the clipboard and the data sheet
// render into images of their own sizes.

namespace chart {

class TChartElements;
class TChartProgress;
class TS2CTransformer;
class TSkyObjects;

enum class TSmoothing {
    None,
    AntiAlias,  // high quality; what every caller of the chart asks for
};

class TChartRenderer {
public:
    // Everything is the chart window's and must outlive the renderer.
    TChartRenderer(const TSkyObjects& sky, const TChartElements& elements, TS2CTransformer& transformer,
                   TChartProgress& progress);
    ~TChartRenderer();
    TChartRenderer(const TChartRenderer&) = delete;
    TChartRenderer& operator=(const TChartRenderer&) = delete;

    // Draws the chart of the transformer's centre with the field of view
    // spanning the image height; leaves the transformer's scale set for it.
    // An image with a device pixel ratio gets the chart of its
    // device-independent size, drawn with every device pixel.
    void RenderChart(QImage& bitmap, TSmoothing smoothing, double viewAngle);
    // The same on any surface, the canvas's size taken for the image's.
    void RenderChart(TChartCanvas& canvas, TSmoothing smoothing, double viewAngle);

    // Off: every object is projected and every segment tried, nothing
    // skipped for lying outside the image (the chart looks the same; tests
    // compare the two).
    void SetSkipHidden(bool skip) { skipHidden_ = skip; }

    // On (the default): labels that would print over each other or over the
    // legend move to another side of their object or are left out. Off:
    // every label at its own place, as drawn since the first charts.
    void SetKeepLabelsApart(bool apart) { keepLabelsApart_ = apart; }
    bool KeepLabelsApart() const { return keepLabelsApart_; }
    // The labels the last chart drew while keeping them apart, in pixels of
    // the image (none when off).
    const std::vector<TPlacedLabel>& PlacedLabels() const { return placedLabels_; }
    // The instant (a UT Julian date) the Sun, the Moon and the planets are
    // drawn for; none: the chart's epoch. The stars keep the epoch either way.
    void SetBodyInstant(std::optional<double> jdUT) { bodyInstant_ = jdUT; }
    double BodyInstant() const;
    // The Sun, the Moon and the planets at that instant, as drawn.
    const std::vector<astro::TBodyPlace>& BodyPlaces();

private:
    const TSkyObjects& sky_;
    const TChartElements& elements_;
    TS2CTransformer& transformer_;
    TChartProgress& progress_;
    bool skipHidden_ = true;
    bool keepLabelsApart_ = true;
    std::vector<TPlacedLabel> placedLabels_;
    TBoundaryLines boundaries_;
    TBodyPlaces bodies_;
    std::optional<double> bodyInstant_;
    TTextWidthCache textWidths_;
};

}  // namespace chart
