#include "app/KeptFonts.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* KeptFontProperty = "lumarelKeptFont";

// The font Qt hands down to a widget of no font of its own: its parent's. A
// widget with a style sheet of its own is given it explicitly, as a sheet of
// the application's may already have given it the application's font.
QFont handedDownFont(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    return parent && !widget.isWindow() && !widget.styleSheet().isEmpty() ? parent->font() : widget.font();
}

void keepFont(QWidget& widget) {
    if (!widget.testAttribute(Qt::WA_SetFont)) {
        QFont font = handedDownFont(widget);
        font.setResolveMask(QFont::AllPropertiesResolved);
        widget.setFont(font);
    }
    if (!widget.styleSheet().isEmpty() && !widget.property(KeptFontProperty).isValid())
        widget.setProperty(KeptFontProperty, widget.font());
}

}  // namespace

// Parents come before their children, whose fonts may be taken from them.
void KeepFonts(QWidget& window) {
    keepFont(window);
    for (QWidget* child : window.findChildren<QWidget*>()) keepFont(*child);
}

void RestoreKeptFonts(QWidget& window) {
    for (QWidget* child : window.findChildren<QWidget*>())
        if (const QVariant kept = child->property(KeptFontProperty); kept.isValid())
            child->setFont(kept.value<QFont>());
}
