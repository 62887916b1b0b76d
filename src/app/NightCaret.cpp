/*
 * Draws the night caret during the line edit's own paint event, which an application event filter
 * passes here, and reports whether it took that event.
 */
#include "app/NightCaret.h"

#include "app/NightVision.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

bool PaintNightCaret(QObject& watched, QEvent& event) {
    if (event.type() != QEvent::Paint || !TNightVision::ApplicationActive()) return false;
    auto* edit = qobject_cast<QLineEdit*>(&watched);
    if (!edit || !edit->hasFocus() || edit->isReadOnly()) return false;
    edit->event(&event);  // the line edit paints itself first
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QPainter painter(edit);
    // A one-pixel bar at the left edge of the cursor rectangle, in the night text colour dimmed by
    // the current steps, so it follows Brighter and Dimmer.
    painter.fillRect(QRect(caret.left(), caret.top(), 1, caret.height()),
                     TNightVision::DimColor(TNightVision::NightPalette().color(QPalette::Text),
                                            TNightVision::ApplicationDimSteps()));
    return true;
}
