#pragma once

#include <QObject>
#include <QPalette>
#include <QString>

class QAction;
class QKeyEvent;
class QEvent;
class QWidget;
class QApplication;

// Night vision: the whole program in dark red on black, so the eyes stay
// adapted to the dark at the telescope. One switch for the application: a
// palette and a style sheet set on the application (every window and
// dialog takes them, also those opened later), and a signal for what
// paints its own colours (the chart, the help pages).
class TNightVision : public QObject {
    Q_OBJECT
public:
    explicit TNightVision(QApplication& application, QObject* parent = nullptr);

    // The checkable "Night vision" switch with its shortcut; menus and
    // windows add this one action.
    QAction* Action() const { return action_; }
    bool Active() const { return active_; }
    void SetActive(bool active);

    static QPalette NightPalette();
    static QString NightStyleSheet();
    // Whether the application is in night vision now; for windows that
    // colour their own content.
    static bool ApplicationActive();

signals:
    void changed(bool active);

protected:
    // Windows opened while night vision is on get their icons tinted.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Icons and pictures keep their own colours whatever the palette: in
    // night vision they are shown in red, their day versions kept aside.
    void tintIcons(QWidget* widget, bool night);
    bool switchesInModalDialog(const QKeyEvent& key) const;
    QApplication& application_;
    QAction* action_ = nullptr;
    bool active_ = false;
    QPalette dayPalette_;
    QString dayStyleSheet_;
};
