/*
 * Installs an application-wide event filter that turns an F1 press without modifiers into a help
 * request. The keyword is found from the widget receiving the key up to its window, read from a
 * dynamic property that SetHelpKeyword sets.
 */
#include "app/HelpKey.h"

#include "app/HelpWindow.h"
#include "app/LumarelApplication.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

#include <exception>

namespace {

constexpr const char* HelpKeywordProperty = "lumarelHelpKeyword";

void showHelpReporting(const QString& keyword) {
    try {
        ShowHelp(keyword);
    } catch (const std::exception& error) {
        reportApplicationError(QString::fromUtf8(error.what()));
    }
}

}  // namespace

THelpKey::THelpKey(QCoreApplication& application, Show show)
    : application_(application), show_(show ? std::move(show) : Show(showHelpReporting)) {
    application_.installEventFilter(this);
}

THelpKey::~THelpKey() { application_.removeEventFilter(this); }

bool THelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only the keypad flag is ignored; Shift+F1 and other combinations pass through.
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const QString keyword = HelpKeywordAt(qobject_cast<QWidget*>(watched));
    // With no keyword the event is not handled, so the widget still gets F1.
    if (keyword.isEmpty()) return false;
    show_(keyword);
    return true;
}

void SetHelpKeyword(QWidget& widget, const QString& keyword) { widget.setProperty(HelpKeywordProperty, keyword); }

QString HelpKeywordAt(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QString keyword = widget->property(HelpKeywordProperty).toString();
        if (!keyword.isEmpty()) return keyword;
        // The search stops at the window, so a dialog does not take its parent window's keyword.
        if (widget->isWindow()) break;
    }
    return {};
}
