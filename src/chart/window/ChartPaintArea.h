#pragma once

#include "chart/window/ChartGestures.h"

#include <QWidget>

class TStarChartFrm;

// The chart's paint area: shows the window's screen copy and the star mark,
// hands mouse actions and size changes to the window, and the wheel, pans
// by dragging and the keys to its gestures. Takes the focus when clicked or
// tabbed to, for the keys.
class TChartPaintArea : public QWidget {
    Q_OBJECT
public:
    explicit TChartPaintArea(TStarChartFrm& frame, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showPanCursor();

    TStarChartFrm& frame_;
    TChartGestures gestures_;
};
