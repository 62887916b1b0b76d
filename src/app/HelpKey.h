#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QCoreApplication;
class QWidget;

// F1 opens the help at the page of the place it was pressed in. A widget
// names its page with SetHelpKeyword; the nearest one from the focused
// widget up to its window counts; a window without one leaves F1 to itself.
class THelpKey : public QObject {
public:
    using Show = std::function<void(const QString& keyword)>;

    // Watches the application's key presses; `show` opens the help, by
    // default ShowHelp with a failure reported as the application's error.
    explicit THelpKey(QCoreApplication& application, Show show = {});
    ~THelpKey() override;

    THelpKey(const THelpKey&) = delete;
    THelpKey& operator=(const THelpKey&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoreApplication& application_;
    Show show_;
};

void SetHelpKeyword(QWidget& widget, const QString& keyword);
// The keyword F1 opens for the widget: its own or its nearest parent's in
// the same window; empty when none has one.
QString HelpKeywordAt(const QWidget* widget);
