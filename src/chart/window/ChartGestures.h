#pragma once

#include "chart/engine/ChartViewport.h"

#include <QPoint>
#include <Qt>

class TStarChartFrm;

// The wheel, dragging and keys on the chart, beside the window's own mouse
// use (the rubber band, Shift+click, the menu): the wheel zooms about the
// mouse, a drag with the middle button, or the left one with Ctrl held,
// pans with the grabbed sky point kept under the pointer, the arrow keys
// pan and + and − zoom by the buttons' steps, Home puts the selected star in
// the middle again.
class TChartGestures {
public:
    explicit TChartGestures(TStarChartFrm& frame) : frame_(frame) {}

    // Mouse events of the paint area; true when the event belongs to a pan,
    // false when the window's own handling takes it.
    bool Press(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    bool Move(QPoint point, Qt::MouseButtons buttons);
    bool Release(Qt::MouseButton button);
    bool Panning() const { return panButton_ != Qt::NoButton; }

    // A wheel turn in eighths of a degree, positive away from the user
    // (zoom in). Small turns add up: 120 make one step.
    void Wheel(QPoint point, int angleDelta);

    // True when the key is one of the chart's.
    bool Key(int key, Qt::KeyboardModifiers modifiers);

private:
    // The point in pixels from the chart centre, as the window counts them.
    QPoint fromCenter(QPoint point) const;

    TStarChartFrm& frame_;
    int wheelTurn_ = 0;
    Qt::MouseButton panButton_ = Qt::NoButton;
    chart::TSkyPoint grabbed_;
    QPoint lastPoint_;  // from the chart centre
};
