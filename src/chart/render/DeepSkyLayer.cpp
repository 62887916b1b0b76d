/*
 * Draws the deep-sky objects. DrawDeepSkyObjects walks the sky's deep-sky slots, skipping empty
 * ones, and passes each object to one painter. The painter caches the elements, the radius, the
 * scale, the image area and an 8-point label font. For each object, DeepSkyObjectGate decides
 * whether it is drawn and labelled. Galaxies get scaled ellipses, turned by their position angle
 * when wide; other kinds get a symbol sized by SymbolDiameter whose outline, dash style or fill
 * depends on the kind. A label goes to the context's label placer when there is one, and is
 * otherwise drawn directly when it meets the image.
 */
#include "chart/render/DeepSkyLayer.h"

#include "chart/engine/ChartElements.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/SkyObjects.h"
#include "chart/engine/Star.h"
#include "chart/render/DeepSkySymbols.h"
#include "chart/render/LabelPlacer.h"
#include "chart/render/RenderContext.h"
#include "chart/render/ShownObjects.h"

namespace chart {

namespace {

// The star whose direction stands for north when galaxies are turned:
// α Ursae Minoris, the bright star nearest the north celestial pole.
constexpr int PoleStarHR = 424;
// Pixels between a symbol's right edge and the start of its label.
constexpr int LabelGap = 3;
constexpr unsigned int NebulaAlpha = 0x80;
constexpr unsigned int GlobularAlpha = 0xA0;
constexpr int MinGalaxyHeight = 3;

// Nebulae and planetary nebulae are sized by PrimarySize; every other object by Size.
double primarySize(const TDeepSkyObject& object) {
    if (const auto* nebula = dynamic_cast<const TNebula*>(&object)) return nebula->PrimarySize();
    if (const auto* planetary = dynamic_cast<const TPlanetaryNebula*>(&object)) return planetary->PrimarySize();
    return object.Size();
}

// Integer halving: d = 5 puts the box at p.X − 2 with width 5.
QRectF symbolBox(const TProjected& p, int d) { return QRectF(p.X - d / 2, p.Y - d / 2, d, d); }

class TDeepSkyPainter {
public:
    explicit TDeepSkyPainter(TRenderContext& context)
        : context_(context),
          e_(context.Elements),
          radius_(context.Transformer.Radius()),
          scale_(context.Transformer.Scale()),
          area_(ImageArea(context)),
          label_(context.Canvas.Font({LabelFamily, 8, false})) {}

    void draw(const TDeepSkyObject& object) {
        const auto kind = static_cast<TDeepSkyKind>(object.KindCode());
        // The gate is checked before projecting, so an object that is not drawn costs no
        // projection.
        const TDeepSkyGate gate = DeepSkyObjectGate(object, radius_, e_);
        if (!gate.Draw) return;
        const TProjected p = Project(context_.Transformer, object.RA(), object.Dec());
        // A galaxy returns here; its label is drawn inside drawGalaxy.
        if (kind == TDeepSkyKind::Galaxy) {
            drawGalaxy(static_cast<const TGalaxy&>(object), p, gate.Label);
            return;
        }
        const bool nebulous = kind == TDeepSkyKind::Nebula || kind == TDeepSkyKind::PlanetaryNebula;
        const int d = SymbolDiameter(scale_, nebulous ? primarySize(object) : object.Size());
        const QRectF box = symbolBox(p, d);
        // This test gates only the symbol; the label is still handled below, either by the placer
        // or by drawLabel's own area test.
        const bool symbolShows = box.intersects(area_);
        TArgb labelColor = 0;
        switch (kind) {
            case TDeepSkyKind::OpenCluster:
                if (symbolShows) context_.Canvas.DrawEllipse(box, ChartPen(e_.GetColor(ceOpenClusters), TDashStyle::Dot));
                labelColor = e_.GetColor(ceOpenClusters);
                break;
            case TDeepSkyKind::OpenClusterNeb:
                if (symbolShows) {
                    // The fill comes first so that the dotted outline lies over it.
                    context_.Canvas.FillEllipse(box, WithAlpha(e_.GetColor(ceNebulae), NebulaAlpha));
                    context_.Canvas.DrawEllipse(box, ChartPen(e_.GetColor(ceOpenClusters), TDashStyle::Dot));
                }
                labelColor = e_.GetColor(ceOpenClusters);
                break;
            case TDeepSkyKind::GlobularCluster:
                // The label takes the same translucent colour as the filled disc.
                labelColor = WithAlpha(e_.GetColor(ceGlobularClusters), GlobularAlpha);
                if (symbolShows) context_.Canvas.FillEllipse(box, labelColor);
                break;
            case TDeepSkyKind::Nebula:
                // A nebula nobody measured a brightness for (a dark nebula, a
                // faint reflection nebula degrees across) is drawn as its
                // outline: a filled disc would hide the stars in and before it.
                if (symbolShows) {
                    if (NebulaDrawnAsOutline(object.Magnitude()))
                        context_.Canvas.DrawEllipse(box, ChartPen(e_.GetColor(ceNebulae), TDashStyle::Dash));
                    else
                        context_.Canvas.FillEllipse(box, WithAlpha(e_.GetColor(ceNebulae), NebulaAlpha));
                }
                labelColor = e_.GetColor(ceNebulae);
                break;
            case TDeepSkyKind::PlanetaryNebula:
                labelColor = e_.GetColor(cePlanetaryNebulae);
                if (symbolShows) context_.Canvas.FillEllipse(box, labelColor);
                break;
            case TDeepSkyKind::GalaxyCluster:
                if (symbolShows) context_.Canvas.DrawEllipse(box, ChartPen(e_.GetColor(ceGalaxies), TDashStyle::Dot));
                labelColor = e_.GetColor(ceGalaxies);
                break;
            case TDeepSkyKind::Galaxy: break;
        }
        // The label starts right of the symbol: p.X = 100 and d = 10 give x = 100 + 5 + 3 = 108,
        // vertically centred on p.Y.
        if (gate.Label) drawLabel(object, box, p.X + d / 2 + LabelGap, p.Y, false, labelColor);
    }

private:
    // The label right of the symbol (`symbol`) at x, or centred on (x, y).
    void drawLabel(const TDeepSkyObject& object, const QRectF& symbol, double x, int y, bool centred, TArgb color) {
        const QString text = QString::fromStdString(DeepSkyLabel(object.Name()));
        const QSizeF size = label_.Measure(text);
        // Vertical centring always applies; horizontally the text starts at x, or is centred on x
        // when centred is set.
        const QPointF at(centred ? x - size.width() / 2 : x, y - size.height() / 2);
        if (context_.Labels) {
            // The symbol box goes with the label, and the magnitude serves as its ordering key
            // within the Designation rank; the image-area test below does not apply on this path.
            context_.Labels->Add(
                {{{text, {}, label_, size}}, color, TLabelRank::Designation, object.Magnitude(), symbol, at});
            return;
        }
        // Without a placer, a label lying wholly off the image is dropped.
        if (!QRectF(at, size).intersects(area_)) return;
        context_.Canvas.DrawText(text, at, label_, color);
    }

    void drawGalaxy(const TGalaxy& galaxy, const TProjected& p, bool labelled) {
        const int w = SymbolDiameter(scale_, galaxy.MajorAxis());
        const int h = SymbolDiameter(scale_, galaxy.MinorAxis(), MinGalaxyHeight);
        const QPen pen = ChartPen(e_.GetColor(ceGalaxies));
        bool centred = false;
        // Turning needs a symbol wider than TurnedGalaxyWidth and a known position angle; north is
        // the direction toward the pole star's projected place.
        if (w > TurnedGalaxyWidth && galaxy.HasPositionAngle()) {
            const auto& stars = context_.Sky.StarSlots();
            if (const TStar* pole = stars[PoleStarHR].get()) {
                const TProjected north = Project(context_.Transformer, pole->RA(), pole->Dec());
                const int rotation = GalaxyRotation(NorthAngle(p.X, p.Y, north.X, north.Y), galaxy.PositionAngle());
                // The image area, aligned to whole pixels, goes along as the bound for the turned
                // ellipse.
                context_.Canvas.DrawTurnedEllipse(p.X, p.Y, w, h, rotation, pen, area_.toAlignedRect());
                // Only a galaxy wider than CentredLabelWidth gets its label centred on it rather
                // than placed to its right.
                centred = w > CentredLabelWidth;
            }
        } else {
            // An unturned galaxy is an axis-aligned w × h ellipse, drawn only when its box meets
            // the image.
            const QRectF box(p.X - w / 2, p.Y - h / 2, w, h);
            if (box.intersects(area_)) context_.Canvas.DrawEllipse(box, pen);
        }
        // The label's symbol box is the unturned w × h rectangle, even for a turned galaxy.
        if (labelled)
            drawLabel(galaxy, QRectF(p.X - w / 2, p.Y - h / 2, w, h), centred ? p.X : p.X + w / 2 + LabelGap, p.Y, centred, e_.GetColor(ceGalaxies));
    }

    TRenderContext& context_;
    const TChartElements& e_;
    int radius_;
    double scale_;
    QRectF area_;
    TChartFont label_;
};

}  // namespace

void DrawDeepSkyObjects(TRenderContext& context) {
    // Nothing is drawn, and no painter is built, when DeepSkyShown says deep-sky objects are off.
    if (!DeepSkyShown(context.Elements, context.Sky)) return;
    TDeepSkyPainter painter(context);
    for (const auto& object : context.Sky.DeepSkySlots())
        if (object) painter.draw(*object);
}

}  // namespace chart
