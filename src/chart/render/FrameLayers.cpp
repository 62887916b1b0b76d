/*
 * Draws the chart's frame layers onto the render context's canvas. These are a grid whose spacing
 * PanSteps takes from the scale, the chart circle, a dashed ecliptic with degree ticks, the
 * legend, and the circle marking a selected star. The grid builds its sky points from a table of
 * whole-degree sines and cosines, and skips through the sky window any parallel or segment that
 * cannot reach the image, so it projects only what may show. Ecliptic tick labels go to the label
 * placer when the context has one, and are drawn at once otherwise. StarMarkBox clears the
 * transformer's X and Y flips and leaves them cleared for later users.
 */
#include "chart/render/FrameLayers.h"

#include "astro/AngleMath.h"
#include "astro/Coordinates.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/render/LabelPlacer.h"
#include "chart/render/RenderContext.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace chart {

namespace {

constexpr double MinStepPixels = 150;
constexpr std::array<int, 4> StepLadder = {10, 5, 2, 1};
constexpr int WidestStep = 15;

// Sine and cosine of whole degrees from −90 to 360, for telling which grid
// points may show without projecting them.
struct TDegreeTable {
    // Index d + 90 holds degree d, so only −90 to 360 may be looked up.
    std::array<double, 451> Sin{};
    std::array<double, 451> Cos{};

    TDegreeTable() {
        for (int d = -90; d <= 360; ++d) {
            const double r = d * 3.14159265358979323846 / 180;
            Sin[static_cast<std::size_t>(d + 90)] = std::sin(r);
            Cos[static_cast<std::size_t>(d + 90)] = std::cos(r);
        }
    }
    double sin(int degrees) const { return Sin[static_cast<std::size_t>(degrees + 90)]; }
    double cos(int degrees) const { return Cos[static_cast<std::size_t>(degrees + 90)]; }
};

// Built once, on first use, as a function-local static.
const TDegreeTable& degreeTable() {
    static const TDegreeTable table;
    return table;
}

struct TGridPoint {
    double RA;
    double Dec;
    TUnitVector Direction;
};

void legendDisc(TChartCanvas& canvas, double cx, double cy, double diameter, TArgb color) {
    canvas.FillEllipse(QRectF(cx - diameter / 2, cy - diameter / 2, diameter, diameter), color);
}

}  // namespace

// Walks the ladder from wide to narrow, keeping each step that still spans more than 150 px, so
// the narrowest such step wins. Example: at 20 px/deg, 10° spans 200 px but 5° only 100 px, so the
// step is 10. At 200 px/deg it is 1, and at 10 px/deg no step qualifies, giving 15.
int PanStep(double pixelsPerDegree) {
    int step = WidestStep;
    for (int candidate : StepLadder)
        if (candidate * pixelsPerDegree > MinStepPixels) step = candidate;
    return step;
}

// Example: centre at Dec 60° (cosine 0.5) and scale 40 px/deg. RA gets PanStep(20) = 10. Dec gets
// PanStep(40) = 5, because 5·40 = 200 exceeds 150 but 2·40 = 80 does not.
TPanSteps PanSteps(const TS2CTransformer& transformer) {
    const double cosDec = std::cos(transformer.CenterDec() * static_cast<double>(astro::RadPerDeg));
    return {PanStep(cosDec * transformer.Scale()), PanStep(transformer.Scale())};
}

int EclipticTickStep(int radius) { return radius <= 2000 ? 10 : 5; }

// The parallels run from −(m−1)·sD to (m−1)·sD. Example: with sD = 10, m = 9, giving −80° to 80°
// in steps of 10. Segments from all parallels and meridians go into one batch and are drawn with a
// single pen at the end.
void DrawGrid(TRenderContext& context) {
    if (!context.Elements.GetOption(ceGrid)) return;
    const TPanSteps steps = PanSteps(context.Transformer);
    const int sR = steps.RA, sD = steps.Dec;
    const int m = 90 / sD;
    const TDegreeTable& table = degreeTable();
    const double limit = context.Window.SegmentLimit(1);
    TLineBatch batch;
    // Parallels, the poles left out.
    for (int k = -(m - 1); k <= m - 1; ++k) {
        const int dec = k * sD;
        const double sinDec = table.sin(dec), cosDec = table.cos(dec);
        // Every point of the parallel lies at least |dec − centre| away.
        const double nearest = std::fabs(dec - context.Window.CenterDec());
        // The whole parallel is skipped when even its nearest possible point, straight north or
        // south of the centre, is beyond the window's limit. The test applies only while limit is
        // above −2 and the distance is under 180°.
        if (limit > -2 && nearest < 180 && std::cos(nearest * static_cast<double>(astro::RadPerDeg)) < limit) continue;
        // The first point is (0°, dec) again: the walk starts there.
        AddSkyPolyline(context, batch, 362, limit, [&](int i) {
            const int ra = i == 0 ? 0 : i - 1;
            return TGridPoint{static_cast<double>(ra), static_cast<double>(dec),
                              {cosDec * table.cos(ra), cosDec * table.sin(ra), sinDec}};
        });
    }
    // Meridians, ending at the outermost parallels.
    const int first = -(90 - sD);
    const int points = 2 * (90 - sD) + 1;
    // 360/sR meridians at RA 0, sR, 2·sR and so on. For sR = 15 that is 24 meridians, with RA
    // counted in degrees.
    for (int j = 0; j < 360 / sR; ++j) {
        const int ra = j * sR;
        const double cosRA = table.cos(ra), sinRA = table.sin(ra);
        AddSkyPolyline(context, batch, points + 1, limit, [&](int i) {
            const int dec = i == 0 ? first : first + i - 1;
            const double cosDec = table.cos(dec);
            return TGridPoint{static_cast<double>(ra), static_cast<double>(dec),
                              {cosDec * cosRA, cosDec * sinRA, table.sin(dec)}};
        });
    }
    batch.Draw(context.Canvas, ChartPen(context.Elements.GetColor(ceGrid)));
}

void DrawChartCircle(TRenderContext& context) {
    const double r = context.Transformer.Radius();
    context.Canvas.DrawEllipse(QRectF(-r, -r, 2 * r, 2 * r), ChartPen(context.Elements.GetColor(ceChartCircle)));
}

void DrawEcliptic(TRenderContext& context, double epochJD) {
    if (!context.Elements.GetOption(ceEcliptic)) return;
    // Set from the epoch before any point is converted from ecliptic to equatorial coordinates
    // below.
    astro::SetObliquity(epochJD);
    const TArgb color = context.Elements.GetColor(ceEcliptic);
    const QPen pen = ChartPen(color, TDashStyle::Dash);
    const auto project = [&](double longitude, double latitude) {
        const astro::TSpherical equatorial =
            astro::EclipticToEquatorial({astro::DegToRad(longitude), astro::DegToRad(latitude), 1});
        return Project(context.Transformer, static_cast<double>(astro::RadToDeg(equatorial.longitude)),
                       static_cast<double>(astro::RadToDeg(equatorial.latitude)));
    };
    // Dashes start afresh on every segment, so each is drawn on its own.
    TProjected previous = project(0, 0);
    // Longitudes 0° to 360° close the circle. The first pass pairs 0° with itself, and the
    // equality check skips that segment.
    for (int longitude = 0; longitude <= 360; ++longitude) {
        const TProjected current = project(longitude, 0);
        if (previous.Visible && current.Visible && (previous.X != current.X || previous.Y != current.Y))
            context.Canvas.DrawLine(previous.Point(), current.Point(), pen);
        previous = current;
    }
    const TChartFont font = context.Canvas.Font({SmallFamily, 6, false});
    // In degrees of latitude. Five pixels divided by the scale puts each tick end 5 px off the
    // ecliptic, so ticks are about 10 px long.
    const double halfTick = 5 / context.Transformer.Scale();
    const int step = EclipticTickStep(context.Transformer.Radius());
    for (int longitude = 0; longitude < 360; longitude += step) {
        const TProjected north = project(longitude, halfTick);
        const TProjected south = project(longitude, -halfTick);
        if (!north.Visible || !south.Visible) continue;
        context.Canvas.DrawLine(north.Point(), south.Point(), pen);
        const QString text = QString::number(longitude) + QChar(0x00B0);
        const QSizeF size = font.Measure(text);
        // The label is centred horizontally under the tick's south end, 2 px below it.
        const QPointF at(south.X - size.width() / 2, south.Y + 2);
        if (context.Labels) {
            // The tick is the object; the degrees in order along the ecliptic.
            const QRectF tick = QRectF(north.Point(), south.Point()).normalized();
            // The Magnitude field carries the longitude, so within the Number rank the ticks are
            // placed in order of degrees.
            context.Labels->Add({{{text, {}, font, size}}, color, TLabelRank::Number, static_cast<double>(longitude),
                                 tick, at});
            continue;
        }
        context.Canvas.DrawText(text, at, font, color);
    }
}

// Row n lies 15 + 22·(n−1) px below y0, so row 10 is at y0 + 213, inside the box's height of 231.
// The captions start at x0 + 75 and are raised by half the height of "0".
void DrawLegend(TRenderContext& context, int x0, int y0) {
    if (!context.Elements.GetOption(ceLegend)) return;
    TChartCanvas& canvas = context.Canvas;
    const TChartElements& e = context.Elements;
    const TArgb stars = e.GetColor(ceStars);
    canvas.FillRect(QRectF(x0, y0, LegendWidth, LegendHeight), e.GetColor(ceBackground));
    canvas.DrawRect(QRectF(x0 + 3, y0 + 3, LegendWidth - 6, LegendHeight - 6), ChartPen(e.GetColor(ceGrid)));

    const TChartFont font = canvas.Font({LabelFamily, 8, true});
    const double hh = std::nearbyint(font.Measure("0").height() / 2);
    const auto row = [&](int n) { return static_cast<double>(y0 + 15 + 22 * (n - 1)); };
    const auto text = [&](int n, const char* caption) {
        canvas.DrawText(QString::fromUtf8(caption), QPointF(x0 + 75, row(n) - hh), font, stars);
    };

    // Five discs with diameters 10, 8, 6, 4 and 2 px, 12 px apart.
    for (int i = 0; i < 5; ++i) legendDisc(canvas, x0 + 15 + 12 * i, row(1), 2 * (5 - i), stars);
    text(1, "stars (different mag.)");

    legendDisc(canvas, x0 + 15, row(2), 10, stars);
    // A 6 px grid-coloured ring centred inside the 10 px disc at x0 + 15.
    canvas.DrawEllipse(QRectF(x0 + 15 - 5 + 2, row(2) - 5 + 2, 6, 6), ChartPen(e.GetColor(ceGrid)));
    legendDisc(canvas, x0 + 35, row(2), 10, stars);
    canvas.DrawLine(QPointF(x0 + 26, row(2)), QPointF(x0 + 44, row(2)), ChartPen(stars));
    text(2, "variable / double (multiple) star");

    // An 18 px ring centred at x0 + 18. Row 6 reuses it, shifted down by row(6) − row(3).
    const QRectF big(x0 + 18 - 9, row(3) - 9, 18, 18);
    canvas.DrawEllipse(big, ChartPen(e.GetColor(ceOpenClusters), TDashStyle::Dot));
    text(3, "open cluster");
    legendDisc(canvas, x0 + 18, row(4), 18, e.GetColor(ceGlobularClusters));
    text(4, "globular cluster");
    legendDisc(canvas, x0 + 18, row(5), 18, e.GetColor(ceNebulae));
    text(5, "nebula");
    legendDisc(canvas, x0 + 18, row(6), 18, e.GetColor(ceNebulae));
    canvas.DrawEllipse(big.translated(0, row(6) - row(3)), ChartPen(e.GetColor(ceOpenClusters), TDashStyle::Dot));
    text(6, "open cluster  with nebulosity");
    legendDisc(canvas, x0 + 15, row(7), 8, e.GetColor(cePlanetaryNebulae));
    text(7, "planetary nebula");
    canvas.DrawEllipse(QRectF(x0 + 18 - 8, row(8) - 5, 16, 10), ChartPen(e.GetColor(ceGalaxies)));
    text(8, "galaxy");
    canvas.DrawLine(QPointF(x0 + 10, row(9)), QPointF(x0 + 56, row(9)), ChartPen(e.GetColor(ceEcliptic), TDashStyle::Dash));
    text(9, "ecliptic");
    canvas.DrawLine(QPointF(x0 + 10, row(10)), QPointF(x0 + 56, row(10)), ChartPen(e.GetColor(ceConBoundaries)));
    text(10, "constellation boundaries");
}

// Clears both flips before projecting, and they stay cleared afterwards. The canvas's centre
// origin becomes a top-left origin by adding width/2 and height/2 (integer halves). The result is
// a 16 px box centred on the star.
std::optional<QRectF> StarMarkBox(TS2CTransformer& transformer, int width, int height, double ra, double dec) {
    transformer.SetFlipX(false);
    transformer.SetFlipY(false);
    const TProjected mark = Project(transformer, ra, dec);
    if (!mark.Visible) return std::nullopt;
    return QRectF(width / 2 + mark.X - 8, height / 2 + mark.Y - 8, 16, 16);
}

void PaintStarMark(QPainter& painter, TS2CTransformer& transformer, int width, int height, double ra, double dec,
                   TArgb colour) {
    const std::optional<QRectF> box = StarMarkBox(transformer, width, height, ra, dec);
    if (!box) return;
    // save and restore leave the caller's pen and brush as they were.
    painter.save();
    painter.setPen(ChartPen(colour));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(*box);
    painter.restore();
}

void DrawStarMark(TChartCanvas& canvas, TS2CTransformer& transformer, double ra, double dec, TArgb colour) {
    if (const std::optional<QRectF> box = StarMarkBox(transformer, canvas.Width(), canvas.Height(), ra, dec))
        canvas.DrawEllipse(*box, ChartPen(colour));
}

}  // namespace chart
