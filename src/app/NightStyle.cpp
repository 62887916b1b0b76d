#include "app/NightStyle.h"

#include "app/NightVision.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>

namespace {

// The outline the style derives from the window's colour comes out as a dim
// red, which stands clearly out of the night's ground.
const QColor OutlineWindow(0xa0, 0x18, 0x18);

// The option copied as its own type, so that the style still finds what it
// needs, with the outline's colour; on the stack, since QStyleOption has no
// virtual destructor to delete a copy through.
template <typename Option>
void drawOutlined(const QProxyStyle& style, QStyle::PrimitiveElement element, const Option& option,
                  QPainter* painter, const QWidget* widget) {
    Option night(option);
    night.palette.setColor(QPalette::Window,
                           TNightVision::DimColor(OutlineWindow, TNightVision::ApplicationDimSteps()));
    style.QProxyStyle::drawPrimitive(element, &night, painter, widget);
}

}  // namespace

TNightStyle::TNightStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void TNightStyle::Install() {
    if (!qobject_cast<TNightStyle*>(QApplication::style())) QApplication::setStyle(new TNightStyle);
}

int TNightStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_TextCursorWidth && TNightVision::ApplicationActive()) return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void TNightStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    const bool outlined = element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton ||
                          element == PE_PanelButtonCommand || element == PE_PanelButtonTool ||
                          element == PE_PanelButtonBevel || element == PE_FrameButtonTool;
    if (outlined && TNightVision::ApplicationActive()) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
            drawOutlined(*this, element, *button, painter, widget);
        else if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option))
            drawOutlined(*this, element, *tool, painter, widget);
        else
            drawOutlined(*this, element, *option, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
