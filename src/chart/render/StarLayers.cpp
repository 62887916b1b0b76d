/*
 * Draws both star layers. DrawFaintStars asks the table's index for the slots near the sky window
 * and fills a small disc for each visible one. DrawBrightStars walks every catalogue slot and
 * hands each present star to a painter that builds the colours, pens and fonts once per call. The
 * painter sizes the disc by magnitude and zoom, projects it and draws the symbol with its variable
 * and double marks. It then either queues the labels with the context's label placer, when there
 * is one, or draws them directly, clipped to the image.
 */
#include "chart/render/StarLayers.h"

#include "chart/engine/ChartElements.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/FaintStarTable.h"
#include "chart/engine/SkyObjects.h"
#include "chart/engine/Star.h"
#include "chart/render/FaintStarIndex.h"
#include "chart/render/LabelPlacer.h"
#include "chart/render/RenderContext.h"
#include "chart/render/ShownObjects.h"
#include "chart/render/StarSymbols.h"

namespace chart {

namespace {

// A faint star is at most this wide; labels of bright stars reach further,
// so those are not skipped by distance.
constexpr double FaintStarMargin = 4;
// The index letters of Bayer designations tuck this far into the glyph.
constexpr int IndexOverlap = 4;

// Built once per DrawBrightStars call, so the fonts and pens are made once per layer rather than
// once per star.
class TBrightStarPainter {
public:
    explicit TBrightStarPainter(TRenderContext& context)
        : context_(context),
          canvas_(context.Canvas),
          radius_(context.Transformer.Radius()),
          area_(ImageArea(context)),
          starColor_(context.Elements.GetColor(ceStars)),
          labelColor_(context.Elements.GetColor(ceStarNames)),
          starPen_(ChartPen(starColor_)),
          ringPen_(ChartPen(context.Elements.GetColor(ceBackground))),
          label_(canvas_.Font({LabelFamily, 8, false})),
          greek_(canvas_.Font({GreekFamily, 10, false})),
          index_(canvas_.Font({SmallFamily, 6, false})) {}

    void draw(const TStar& star) {
        // Too faint for the scale: not worth projecting.
        const int diameter = StarDiameter(star.Vmag(), radius_);
        if (diameter == 0) return;
        const TProjected p = Project(context_.Transformer, star.RA(), star.Dec());
        // A star whose projection is not visible gets neither a symbol nor labels.
        if (!p.Visible) return;
        const TStarShape shape = StarShape(diameter, star.MarkAsVariable(), star.MarkAsDouble());
        // The symbol is drawn before any labels and is clipped on its own, so a star whose symbol
        // lies off the image may still have its labels drawn or queued.
        drawSymbol(p, shape);
        const TStarLabels labels = StarLabels(star, diameter, radius_, context_.Elements);
        // When there is a placer, this star's labels are only queued and nothing is printed here;
        // the placer decides later which labels appear.
        if (context_.Labels) {
            queueLabels(star, p, shape, labels);
            return;
        }
        // When the Bayer letter takes the right side, NameLabelX puts the name on the left of the
        // star.
        if (labels.Name) {
            const QString name = QString::fromStdString(star.Name());
            const QSizeF size = label_.Measure(name);
            text(name, QPointF(NameLabelX(p.X, shape, size.width(), labels.Bayer), p.Y - size.height() / 2), size,
                 label_);
        }
        if (labels.Bayer) drawBayer(star, p, shape);
        if (labels.Flamsteed) {
            const QString number = QString::number(star.Flamsteed());
            const QSizeF size = index_.Measure(number);
            text(number, QPointF(FlamsteedLabelX(p.X, shape, size.width()), p.Y - size.height() / 2), size, index_);
        }
    }

private:
    // The star's labels handed to the placer, each where it would be drawn.
    void queueLabels(const TStar& star, const TProjected& p, const TStarShape& shape, const TStarLabels& labels) {
        // This is the box the star occupies for the placer: the disc widened by the tick room o on
        // each side. For D = 8, a = 4 and o = 2 at x = 100, it spans 94 to 106.
        const QRectF object(p.X - shape.a - shape.o, p.Y - shape.a, shape.D + 2 * shape.o, shape.D);
        // Each queued label carries the star's magnitude and the box it belongs to, and all of
        // them use the label colour.
        const auto queue = [&](TLabelRank rank, std::vector<TLabelPart> parts, double x, double y) {
            context_.Labels->Add({std::move(parts), labelColor_, rank, star.Vmag(), object, QPointF(x, y)});
        };
        if (labels.Name) {
            const QString name = QString::fromStdString(star.Name());
            const QSizeF size = label_.Measure(name);
            queue(TLabelRank::Name, {{name, {}, label_, size}}, NameLabelX(p.X, shape, size.width(), labels.Bayer),
                  p.Y - size.height() / 2);
        }
        if (labels.Bayer) {
            const TBayerText bayer = SplitBayer(star.Bayer());
            if (!bayer.Glyph.empty()) {
                const TChartFont& glyphFont = bayer.Greek ? greek_ : label_;
                const QString glyph = QString::fromStdString(bayer.Glyph);
                const QSizeF size = glyphFont.Measure(glyph);
                std::vector<TLabelPart> parts{{glyph, {}, glyphFont, size}};
                // The index follows its letter's box rather than tucking into
                // it: tucked, the two print over each other in a PDF's text.
                if (!bayer.Rest.empty()) {
                    const QString rest = QString::fromStdString(bayer.Rest);
                    // The offset is relative to the label's origin: just past the glyph's width,
                    // on the glyph's top line.
                    parts.push_back({rest, QPointF(size.width(), 0), index_, index_.Measure(rest)});
                }
                queue(TLabelRank::Designation, std::move(parts), BayerLabelX(p.X, shape), p.Y - size.height() / 2);
            }
        }
        if (labels.Flamsteed) {
            const QString number = QString::number(star.Flamsteed());
            const QSizeF size = index_.Measure(number);
            queue(TLabelRank::Number, {{number, {}, index_, size}}, FlamsteedLabelX(p.X, shape, size.width()),
                  p.Y - size.height() / 2);
        }
    }

    void drawSymbol(const TProjected& p, const TStarShape& shape) {
        const int a = shape.a, D = shape.D;
        const QRectF box(p.X - a, p.Y - a, D, D);
        // The double-star ticks reach 3 pixels beyond the disc.
        if (!box.adjusted(-4, -1, 4, 1).intersects(area_)) return;
        switch (shape.Disc) {
            case TStarDisc::Filled: canvas_.FillEllipse(box, starColor_); break;
            case TStarDisc::Hollow: canvas_.DrawEllipse(box, starPen_); break;
            case TStarDisc::Ringed:
                canvas_.FillEllipse(box, starColor_);
                // The ring is inset 2 pixels; for D = 8 it is 4 pixels across and centred in the
                // filled disc.
                canvas_.DrawEllipse(QRectF(p.X - a + 2, p.Y - a + 2, D - 4, D - 4), ringPen_);
                break;
        }
        if (shape.Tick > 0) {
            // The ticks start at the disc's edges and run outward. For odd D the right edge x−a+D
            // is x+a+1, so with D = 7 and Tick 2 the right tick reaches x+6 while the left reaches
            // x−5.
            canvas_.DrawLine(QPointF(p.X - a, p.Y), QPointF(p.X - a - shape.Tick, p.Y), starPen_);
            canvas_.DrawLine(QPointF(p.X + a, p.Y), QPointF(p.X - a + D + shape.Tick, p.Y), starPen_);
        }
    }

    void drawBayer(const TStar& star, const TProjected& p, const TStarShape& shape) {
        const TBayerText bayer = SplitBayer(star.Bayer());
        if (bayer.Glyph.empty()) return;
        const double x = BayerLabelX(p.X, shape);
        const TChartFont& glyphFont = bayer.Greek ? greek_ : label_;
        const QString glyph = QString::fromStdString(bayer.Glyph);
        const QSizeF size = glyphFont.Measure(glyph);
        const double y = p.Y - size.height() / 2;
        text(glyph, QPointF(x, y), size, glyphFont);
        if (bayer.Rest.empty()) return;
        const QString rest = QString::fromStdString(bayer.Rest);
        // The index starts IndexOverlap−1 = 3 pixels inside the glyph's box, unlike the queued
        // form, which starts at the box's edge.
        text(rest, QPointF(x + size.width() + 1 - IndexOverlap, y), index_.Measure(rest),
             index_);
    }

    void text(const QString& text, const QPointF& at, const QSizeF& size, const TChartFont& font) {
        // A label is skipped only when its whole box misses the image; a label that crosses the
        // edge is still drawn.
        if (!QRectF(at, size).intersects(area_)) return;
        canvas_.DrawText(text, at, font, labelColor_);
    }

    TRenderContext& context_;
    TChartCanvas& canvas_;
    int radius_;
    QRectF area_;
    TArgb starColor_;
    TArgb labelColor_;
    QPen starPen_;
    QPen ringPen_;
    TChartFont label_;
    TChartFont greek_;
    TChartFont index_;
};

}  // namespace

void DrawFaintStars(TRenderContext& context) {
    const TSkyObjects& sky = context.Sky;
    if (!FaintStarsShown(context.Elements, sky, context.Transformer.Radius())) return;
    const TFaintStarTable& stars = sky.FaintStars();
    // The index returns table slots, not stars; each slot is looked up and still projected and
    // tested for visibility.
    const std::vector<int> near = FaintStarsNear(stars, context.Window, FaintStarMargin);
    const TArgb color = context.Elements.GetColor(ceStars);
    for (int slot : near) {
        const TFaintStar& star = stars.At(static_cast<std::size_t>(slot));
        const TProjected p = Project(context.Transformer, star.RA(), star.Dec());
        if (!p.Visible) continue;
        const int d = FaintStarDiameter(star.Magnitude());
        // d/2 is integer division, so for d = 3 the disc spans from x−1 to x+2.
        context.Canvas.FillEllipse(QRectF(p.X - d / 2, p.Y - d / 2, d, d), color);
    }
}

// Bright stars are not filtered by the sky window; each star is projected and clipped in the
// painter instead.
void DrawBrightStars(TRenderContext& context) {
    if (!BrightStarsShown(context.Elements)) return;
    TBrightStarPainter painter(context);
    for (const auto& star : context.Sky.StarSlots())
        if (star) painter.draw(*star);
}

}  // namespace chart
