#pragma once

#include "chart/engine/ChartElements.h"
#include "chart/render/ChartCanvas.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

// Keeps the chart's labels apart: the layers hand their labels in while they
// draw, and once every layer has drawn, the labels are placed in the order a
// reader needs them (names before designations before numbers, brighter
// objects first), each at its usual place when that is free, else on another
// free side of its object, else left out. A label that merged with another
// would read as neither ("Cast66"), so leaving one out is the lesser harm.
// Text is measured through the canvas's own fonts, so the picture, the data
// sheet and the PDF chart place their labels alike.

namespace chart {

// What a label names, in the order labels are placed.
enum class TLabelRank {
    Name = 0,         // a star's proper name
    Designation = 1,  // Bayer letters, deep-sky designations
    Number = 2,       // Flamsteed numbers, the ecliptic's degrees
    Area = 3,         // constellation names: wide, and read from afar
};

// One run of text of a label, placed relative to the label's top-left corner.
struct TLabelPart {
    QString Text;
    QPointF Offset;
    TChartFont Font;
    QSizeF Size;
};

struct TChartLabel {
    std::vector<TLabelPart> Parts;
    TArgb Color = 0;
    TLabelRank Rank = TLabelRank::Name;
    // Of the labelled object; the brighter is placed first.
    double Magnitude = 0;
    // The labelled object's symbol, in canvas coordinates.
    QRectF Object;
    // Where the label goes when nothing is in the way.
    QPointF Preferred;

    // The box round all parts with its top-left corner at the origin.
    QRectF Box() const;
};

// A label as drawn: its text (the parts joined) and its box.
struct TPlacedLabel {
    QString Text;
    QRectF Box;
};

class TLabelPlacer {
public:
    // Labels are kept inside `area` (canvas coordinates) when they can be
    // and never drawn over `blocked` (the legend).
    TLabelPlacer(const QRectF& area, std::vector<QRectF> blocked);

    void Add(TChartLabel label);
    // Places and draws every label added, in their order of precedence.
    void Draw(TChartCanvas& canvas);

    // The labels drawn, in canvas coordinates.
    const std::vector<TPlacedLabel>& Placed() const { return placed_; }

private:
    bool free(const QRectF& box) const;

    QRectF area_;
    std::vector<QRectF> blocked_;
    std::vector<TChartLabel> labels_;
    std::vector<TPlacedLabel> placed_;
};

// Candidate top-left corners of a label of the size round its object: its
// preferred place first, then right, left, above, below and the four
// corners.
std::vector<QPointF> LabelCandidates(const TChartLabel& label, const QSizeF& size);

}  // namespace chart
