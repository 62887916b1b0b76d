#include "app/KeptFonts.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* KeptFontProperty = "lumarelKeptFont";

void keepFont(QWidget& widget) {
    if (!widget.testAttribute(Qt::WA_SetFont)) {
        QFont font = widget.font();
        font.setResolveMask(QFont::AllPropertiesResolved);
        widget.setFont(font);
    }
    if (!widget.styleSheet().isEmpty() && !widget.property(KeptFontProperty).isValid())
        widget.setProperty(KeptFontProperty, widget.font());
}

}  // namespace

void KeepFonts(QWidget& window) {
    keepFont(window);
    for (QWidget* child : window.findChildren<QWidget*>()) keepFont(*child);
}

void RestoreKeptFonts(QWidget& window) {
    for (QWidget* child : window.findChildren<QWidget*>())
        if (const QVariant kept = child->property(KeptFontProperty); kept.isValid())
            child->setFont(kept.value<QFont>());
}
