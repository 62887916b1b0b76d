#include "chart/window/ChartPaintArea.h"

#include "chart/window/StarChartFrm.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

TChartPaintArea::TChartPaintArea(TStarChartFrm& frame, QWidget* parent)
    : QWidget(parent), frame_(frame), gestures_(frame) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
    setFocusPolicy(Qt::StrongFocus);
}

void TChartPaintArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    frame_.PaintChart(painter);
}

void TChartPaintArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    frame_.PaintAreaResized();
}

void TChartPaintArea::showPanCursor() {
    if (gestures_.Panning())
        setCursor(Qt::ClosedHandCursor);
    else
        unsetCursor();
}

void TChartPaintArea::mousePressEvent(QMouseEvent* event) {
    if (gestures_.Press(event->position().toPoint(), event->button(), event->modifiers()))
        showPanCursor();
    else
        frame_.PaintAreaPressed(event->position().toPoint(), event->button(), event->modifiers());
}

void TChartPaintArea::mouseMoveEvent(QMouseEvent* event) {
    if (gestures_.Move(event->position().toPoint(), event->buttons())) return;
    if (testAttribute(Qt::WA_SetCursor)) showPanCursor();
    frame_.PaintAreaMoved(event->position().toPoint(), event->buttons());
}

void TChartPaintArea::mouseReleaseEvent(QMouseEvent* event) {
    if (gestures_.Release(event->button()))
        showPanCursor();
    else
        frame_.PaintAreaReleased(event->position().toPoint(), event->button());
}

void TChartPaintArea::wheelEvent(QWheelEvent* event) {
    gestures_.Wheel(event->position().toPoint(), event->angleDelta().y());
    event->accept();
}

void TChartPaintArea::keyPressEvent(QKeyEvent* event) {
    if (!gestures_.Key(event->key(), event->modifiers())) QWidget::keyPressEvent(event);
}

void TChartPaintArea::contextMenuEvent(QContextMenuEvent* event) {
    frame_.PopupMenu()->popup(event->globalPos());
}
