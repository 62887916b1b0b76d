#pragma once

#include <QMenu>
#include <QObject>
#include <QPalette>
#include <QString>

#include <memory>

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

    // How far the night colours are dimmed: each step down halves them, so
    // an observer can go down to the faintest level the screen still shows.
    static constexpr int MaxDimSteps = 6;
    int DimSteps() const { return dimSteps_; }
    // Limited to 0..MaxDimSteps; applies at once while night vision is on.
    void SetDimSteps(int steps);
    // "Brighter" and "Dimmer" with their keys, and the submenu holding them
    // for the menus that offer the switch.
    QAction* BrighterAction() const { return brighter_; }
    QAction* DimmerAction() const { return dimmer_; }
    QMenu* BrightnessMenu() const { return brightnessMenu_.get(); }
    // Adds the brightness submenu beside the switch in a window's menu, and
    // its keys to the window.
    void AddBrightnessMenu(QMenu& menu, QWidget& window) const;

    static QPalette NightPalette();
    static QString NightStyleSheet();
    // Every colour of the palette, every #rrggbb colour of the style sheet
    // dimmed by the steps.
    static QPalette DimmedPalette(const QPalette& palette, int dimSteps);
    static QString DimmedStyleSheet(const QString& sheet, int dimSteps);
    // The colour with red, green and blue halved once a step; alpha kept.
    static QColor DimColor(const QColor& colour, int dimSteps);
    // Whether the application is in night vision now; for windows that
    // colour their own content.
    static bool ApplicationActive();
    // The application's dimming steps now (0 outside night vision): what
    // windows that colour their own content dim their night colours by.
    static int ApplicationDimSteps();

signals:
    void changed(bool active);
    void dimStepsChanged(int steps);

protected:
    // Windows opened while night vision is on get their icons tinted.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Icons and pictures keep their own colours whatever the palette: in
    // night vision they are shown in red, their day versions kept aside.
    void tintIcons(QWidget* widget, bool night);
    // The action whose key this is, when a modal dialog shadows it.
    QAction* shadowedAction(const QKeyEvent& key) const;
    void applyLook();
    QApplication& application_;
    QAction* action_ = nullptr;
    QAction* brighter_ = nullptr;
    QAction* dimmer_ = nullptr;
    std::unique_ptr<QMenu> brightnessMenu_;
    bool active_ = false;
    int dimSteps_ = 0;
    QPalette dayPalette_;
    QString dayStyleSheet_;
};
