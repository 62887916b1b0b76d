#pragma once

#include <QWidget>

class TStarChartFrm;

// The chart's paint area: shows the window's screen copy and the star mark,
// and hands mouse actions and size changes to the window.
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
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TStarChartFrm& frame_;
};
