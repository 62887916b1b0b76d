/*
 * Layers call Add to queue labels; Draw then places them in order of rank and then magnitude. Each
 * label takes the first candidate position that overlaps the area and keeps at least Spacing from
 * the blocked boxes and from every label already placed; a label with no such position is left
 * out. Draw empties the queue, but placed_ keeps growing across calls, so later labels also avoid
 * earlier ones.
 */
#include "chart/render/LabelPlacer.h"

#include <algorithm>

namespace chart {

namespace {

// Between a label moved to another side and its object.
constexpr double SideGap = 2;
// Labels keep this far apart: text of one label set against another's
// without a gap reads as one word.
constexpr double Spacing = 1;

}  // namespace

// Example: parts at (0,0) of 30×10 and at (32,0) of 20×10 give a box from the origin of 52×10. The
// union starts from a null rectangle, which QRectF::united ignores.
QRectF TChartLabel::Box() const {
    QRectF box;
    for (const TLabelPart& part : Parts) box = box.united(QRectF(part.Offset, part.Size));
    return QRectF(QPointF(0, 0), box.bottomRight());
}

// Example: object (100,100,10,10) and a label of 20×8. The right candidate is at x = 110 + 2 =
// 112, y = 105 − 4 = 101.
std::vector<QPointF> LabelCandidates(const TChartLabel& label, const QSizeF& size) {
    const QRectF& o = label.Object;
    const double w = size.width(), h = size.height();
    const double midY = o.center().y() - h / 2;
    const double midX = o.center().x() - w / 2;
    const double right = o.right() + SideGap, left = o.left() - SideGap - w;
    const double above = o.top() - SideGap - h, below = o.bottom() + SideGap;
    return {label.Preferred,        {right, midY},  {left, midY},   {midX, above},  {midX, below},
            {right, above},         {right, below}, {left, above},  {left, below}};
}

TLabelPlacer::TLabelPlacer(const QRectF& area, std::vector<QRectF> blocked)
    : area_(area), blocked_(std::move(blocked)) {}

void TLabelPlacer::Add(TChartLabel label) { labels_.push_back(std::move(label)); }

// Only the candidate is widened, by Spacing on each side. Since QRectF::intersects needs a real
// overlap, boxes closer than 1 px now count as hits, while those exactly 1 px apart do not.
bool TLabelPlacer::free(const QRectF& box) const {
    const QRectF spaced = box.adjusted(-Spacing, -Spacing, Spacing, Spacing);
    const auto hits = [&](const QRectF& other) { return spaced.intersects(other); };
    if (std::any_of(blocked_.begin(), blocked_.end(), hits)) return false;
    return std::none_of(placed_.begin(), placed_.end(), [&](const TPlacedLabel& p) { return hits(p.Box); });
}

void TLabelPlacer::Draw(TChartCanvas& canvas) {
    // A stable sort, so labels with equal rank and magnitude keep the order in which they were
    // added.
    std::stable_sort(labels_.begin(), labels_.end(), [](const TChartLabel& a, const TChartLabel& b) {
        if (a.Rank != b.Rank) return a.Rank < b.Rank;
        return a.Magnitude < b.Magnitude;
    });
    for (const TChartLabel& label : labels_) {
        const QRectF box = label.Box();
        for (const QPointF& at : LabelCandidates(label, box.size())) {
            const QRectF placedBox(at, box.size());
            // A candidate only has to overlap the area, not lie inside it.
            if (!placedBox.intersects(area_) || !free(placedBox)) continue;
            QString text;
            for (const TLabelPart& part : label.Parts) {
                canvas.DrawText(part.Text, at + part.Offset, part.Font, label.Color);
                text += part.Text;
            }
            placed_.push_back({text, placedBox});
            break;
        }
    }
    labels_.clear();
}

}  // namespace chart
