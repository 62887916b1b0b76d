#include "chart/window/ChartGestures.h"

#include "chart/engine/ViewAnchor.h"
#include "chart/window/ChartPaintArea.h"
#include "chart/window/StarChartFrm.h"

#include <cmath>

namespace {

// One notch of an ordinary mouse wheel.
constexpr int WheelStep = 120;

}  // namespace

QPoint TChartGestures::fromCenter(QPoint point) const {
    const QWidget* area = frame_.PaintBox();
    return point - QPoint(area->width() / 2, area->height() / 2);
}

bool TChartGestures::Press(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // Another button during a pan ends nothing and starts nothing.
    if (Panning()) return true;
    const bool panButton = button == Qt::MiddleButton ||
                           (button == Qt::LeftButton && (modifiers & Qt::ControlModifier) &&
                            !(modifiers & Qt::ShiftModifier));
    if (!panButton) return false;
    const QPoint at = fromCenter(point);
    frame_.Transformer().ScreenToSphere(at.x(), at.y(), grabbed_.RA, grabbed_.Dec);
    lastPoint_ = at;
    panButton_ = button;
    if (frame_.MarkActive()) frame_.StopStarMark();
    return true;
}

bool TChartGestures::Move(QPoint point, Qt::MouseButtons buttons) {
    if (!Panning()) return false;
    // The release went elsewhere (another window took the mouse): the pan
    // is over.
    if (!(buttons & panButton_)) {
        panButton_ = Qt::NoButton;
        return false;
    }
    const QPoint at = fromCenter(point);
    if (at == lastPoint_) return true;
    const chart::TDragStep step = chart::Dragged(frame_.View(), frame_.PaintBox()->height(), grabbed_, lastPoint_.x(),
                                                 lastPoint_.y(), at.x(), at.y());
    grabbed_ = step.Grabbed;
    lastPoint_ = at;
    frame_.SetView(step.View);
    return true;
}

bool TChartGestures::Release(Qt::MouseButton button) {
    if (!Panning()) return false;
    if (button == panButton_) panButton_ = Qt::NoButton;
    return true;
}

void TChartGestures::Wheel(QPoint point, int angleDelta) {
    // A turn back starts afresh rather than first undoing what is left over.
    if ((wheelTurn_ > 0 && angleDelta < 0) || (wheelTurn_ < 0 && angleDelta > 0)) wheelTurn_ = 0;
    wheelTurn_ += angleDelta;
    const int steps = wheelTurn_ / WheelStep;
    if (steps == 0) return;
    wheelTurn_ -= steps * WheelStep;
    const chart::TChartView& view = frame_.View();
    const QPoint at = fromCenter(point);
    const chart::TChartView zoomed = chart::ZoomedAbout(view, frame_.PaintBox()->height(),
                                                        view.ViewAngle / std::pow(chart::ZoomStep, steps), at.x(),
                                                        at.y());
    // At a limit of the field of view nothing moves.
    if (zoomed.ViewAngle == view.ViewAngle) return;
    frame_.SetView(zoomed);
    // What lies under the mouse may have come or gone with the zoom.
    frame_.PaintAreaMoved(point, Qt::NoButton);
}

bool TChartGestures::Key(int key, Qt::KeyboardModifiers modifiers) {
    // Shift gives + on many layouts and the keypad its own modifier; the
    // others leave the key to shortcuts.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (key) {
        // North is up and east on the left, as the pan buttons show them.
        case Qt::Key_Up: frame_.PanNorth(); return true;
        case Qt::Key_Down: frame_.PanSouth(); return true;
        case Qt::Key_Left: frame_.PanEast(); return true;
        case Qt::Key_Right: frame_.PanWest(); return true;
        case Qt::Key_Plus:
        case Qt::Key_Equal: frame_.ZoomIn(); return true;
        case Qt::Key_Minus: frame_.ZoomOut(); return true;
        case Qt::Key_Home: frame_.CenterOnSelectedStar(); return true;
        default: return false;
    }
}
