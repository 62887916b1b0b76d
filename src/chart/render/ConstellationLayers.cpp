#include "chart/render/ConstellationLayers.h"

#include "astro/Constellations.h"
#include "astro/Coordinates.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ConstellationFigures.h"
#include "chart/engine/SkyObjects.h"
#include "chart/engine/Star.h"
#include "chart/render/BoundaryLines.h"
#include "chart/render/DeepSkySymbols.h"
#include "chart/render/LabelPlacer.h"
#include "chart/render/RenderContext.h"

#include <cmath>

namespace chart {

namespace {

constexpr int OpaqueNamesRadius = 1000;
constexpr unsigned int FadedAlphaFloor = 80;
constexpr unsigned int FadedAlpha = 128;
// The second label of Serpens.
constexpr int SerpensCaudaRow = 89;
// Boundary steps are about a degree at most.
constexpr double BoundaryStepDegrees = 1.0;
// The projection shows points up to 90° from the centre and a hair beyond.
constexpr double VisibleReachDegrees = 90.001;
constexpr double RadPerDegree = 3.14159265358979323846 / 180;

QString abbreviation(int row) {
    if (row == SerpensCaudaRow) return QStringLiteral("Ser");
    const std::string_view abbr = astro::ConstellationAbbr[static_cast<std::size_t>(row)];
    return QString::fromLatin1(abbr.data(), static_cast<qsizetype>(abbr.size()));
}

}  // namespace

unsigned int ConstellationNameAlpha(int radius) {
    if (radius <= OpaqueNamesRadius) return 255;
    const double alpha = std::nearbyint(255 - 16.0 * (radius - OpaqueNamesRadius) / 1000);
    if (alpha < FadedAlphaFloor) return FadedAlpha;
    return static_cast<unsigned int>(alpha);
}

int ConstellationNamePoints(int radius) {
    const double points = std::nearbyint(radius / 50.0);
    return points < 1 ? 1 : static_cast<int>(points);
}

void DrawBoundaries(TRenderContext& context, TBoundaryLines& lines, double epochJD) {
    if (!context.Elements.GetOption(ceConBoundaries)) return;
    lines.SetEpoch(epochJD);
    // Precessing leaves the epoch's obliquity in the astronomy cache; so
    // does this, whether the points were precessed now or before.
    astro::SetObliquity(epochJD);
    const double limit = context.Window.SegmentLimit(BoundaryStepDegrees);
    TLineBatch batch;
    // An edge none of whose points comes within the limit adds no segment,
    // nor one whose points all lie on the far side of the chart, where the
    // projection shows none: it is left out before its points are precessed.
    const TUnitVector center = UnitVector(context.Transformer.CenterRA(), context.Transformer.CenterDec());
    const double nearSide = std::cos(VisibleReachDegrees * RadPerDegree);
    for (std::size_t e = 0; e < lines.Edges().size(); ++e) {
        if (!lines.EdgeMayReach(e, context.Window.Center(), limit) || !lines.EdgeMayReach(e, center, nearSide))
            continue;
        const TBoundaryPoint* points = lines.EdgePoints(e);
        AddSkyPolyline(context, batch, static_cast<int>(lines.Edges()[e].Count), limit,
                       [&](int i) -> const TBoundaryPoint& { return points[i]; });
    }
    batch.Draw(context.Canvas, ChartPen(context.Elements.GetColor(ceConBoundaries)));
}

void DrawConstellationNames(TRenderContext& context) {
    if (!context.Elements.GetOption(ceConNames)) return;
    const int radius = context.Transformer.Radius();
    const TArgb color = WithAlpha(context.Elements.GetColor(ceConNames), ConstellationNameAlpha(radius));
    const TChartFont font = context.Canvas.Font({LabelFamily, static_cast<double>(ConstellationNamePoints(radius)), false});
    const auto& labels = context.Sky.ConstellationLabels();
    for (int k = 1; k <= ConstellationCenterCount; ++k) {
        const TConstellationCenter& place = labels[static_cast<std::size_t>(k)];
        const TProjected point = Project(context.Transformer, place.RA, place.Dec);
        if (!point.Visible) continue;
        const QString text = abbreviation(k);
        const QSizeF size = font.Measure(text);
        const QRectF box(point.X - size.width() / 2, point.Y - size.height() / 2, size.width(), size.height());
        if (!box.intersects(ImageArea(context))) continue;
        if (context.Labels) {
            // Ordered by the catalogue's number, as they are drawn without placement.
            context.Labels->Add({{{text, {}, font, size}}, color, TLabelRank::Area, static_cast<double>(k), box,
                                 box.topLeft()});
            continue;
        }
        context.Canvas.DrawText(text, box.topLeft(), font, color);
    }
}

void DrawConstellationFigures(TRenderContext& context) {
    if (!context.Elements.GetOption(ceConstellations) || !context.Sky.ConstellationLinesReady()) return;
    const auto& stars = context.Sky.StarSlots();
    const auto project = [&](int hr) {
        const TStar& star = *stars[static_cast<std::size_t>(hr)];
        return Project(context.Transformer, star.RA(), star.Dec());
    };
    TLineBatch batch;
    // A separator (0 or −1) starts a new polyline at the next entry; the
    // closing −1 of the table is not visited.
    TProjected previous;
    for (std::size_t i = 0; i + 1 < ConstellationFigures.size(); ++i) {
        const int hr = ConstellationFigures[i];
        if (hr <= 0) {
            previous = {};
            continue;
        }
        const TProjected current = project(hr);
        if (previous.Visible && current.Visible) batch.Add(previous, current);
        previous = current;
    }
    batch.Draw(context.Canvas, ChartPen(context.Elements.GetColor(ceConstellations)));
}

}  // namespace chart
