#pragma once

#include <QProxyStyle>

// The application's style with what night vision's palette cannot reach:
// the box of a check box, the circle of a radio button and the frame of a
// button are drawn in the window's colour made darker, which by night is all
// but black on black. By night they get a dim red outline instead; by day the
// style draws as it always does.
class TNightStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps a new copy of the application's current style.
    TNightStyle();

    // Puts it under the application once (later calls keep the one there).
    static void Install();

    // No width for the text cursor by night (see NightCaret.h).
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
