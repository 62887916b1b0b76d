#include "chart/window/ChartPaintArea.h"

#include "chart/window/StarChartFrm.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

TChartPaintArea::TChartPaintArea(TStarChartFrm& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
}

void TChartPaintArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    frame_.PaintChart(painter);
}

void TChartPaintArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    frame_.PaintAreaResized();
}

void TChartPaintArea::mousePressEvent(QMouseEvent* event) {
    frame_.PaintAreaPressed(event->position().toPoint(), event->button(), event->modifiers());
}

void TChartPaintArea::mouseMoveEvent(QMouseEvent* event) {
    frame_.PaintAreaMoved(event->position().toPoint(), event->buttons());
}

void TChartPaintArea::mouseReleaseEvent(QMouseEvent* event) {
    frame_.PaintAreaReleased(event->position().toPoint(), event->button());
}

void TChartPaintArea::contextMenuEvent(QContextMenuEvent* event) {
    frame_.PopupMenu()->popup(event->globalPos());
}
