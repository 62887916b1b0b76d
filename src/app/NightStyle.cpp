#include "app/NightStyle.h"

#include "app/NightVision.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>

#include <memory>

namespace {

// The outline the style derives from the window's colour comes out as a dim
// red, which stands clearly out of the night's ground.
const QColor OutlineWindow(0xa0, 0x18, 0x18);

// The option as its own type, so that the style still finds what it needs.
std::unique_ptr<QStyleOption> copyOf(const QStyleOption* option) {
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
        return std::make_unique<QStyleOptionButton>(*button);
    if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option))
        return std::make_unique<QStyleOptionToolButton>(*tool);
    return std::make_unique<QStyleOption>(*option);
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
        std::unique_ptr<QStyleOption> night = copyOf(option);
        night->palette.setColor(QPalette::Window,
                                TNightVision::DimColor(OutlineWindow, TNightVision::ApplicationDimSteps()));
        QProxyStyle::drawPrimitive(element, night.get(), painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
