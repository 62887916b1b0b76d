#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <optional>
#include <vector>

class QWidget;

// A screen as window places see it: the whole of it, and the part left to
// windows (less panels and docks).
struct TScreenArea {
    QRect Geometry;
    QRect Available;
};

// The screens present, the primary one first.
std::vector<TScreenArea> PresentScreens();

// The screen (an index into `screens`) under the middle of the title bar of
// a window `width` wide at `topLeft`; nullopt when it lies on none.
std::optional<std::size_t> ScreenUnderTitle(const std::vector<TScreenArea>& screens, const QPoint& topLeft,
                                            int width);

// A window's outer rectangle put wholly on one screen: the one under its
// title bar, else the first; no larger than that screen's free area and
// moved into it. The rectangle as it is without screens.
QRect PlaceOnScreens(const QRect& outer, const std::vector<TScreenArea>& screens);

// A remembered window position is taken only where the window can still be
// grabbed: a screen taken away since the last session must not leave a
// window out of reach. True when the middle of the title bar of a window
// `width` wide at `topLeft` lies on a screen.
bool OnSomeScreen(const QPoint& topLeft, int width);

// A window's place as the settings keep it; a part that is not stored (or
// is no place at all) is empty.
struct TStoredPlace {
    std::optional<QPoint> position;
    std::optional<QSize> size;
};

// The rectangle made to fit the area: no larger than it, then moved into it.
QRect FitIntoArea(const QRect& rect, const QRect& area);

// A window's outer place as stored, limited to the screens present: the
// window (`fallbackSize` when no size is stored) no larger than the free
// area of the screen under its title bar (of the primary screen when none
// is, or no position is stored) and moved into it. A size below one pixel
// counts as not stored.
TStoredPlace LimitToScreens(const TStoredPlace& stored, QSize fallbackSize);

// Which rectangle of a window the settings keep: its outer one, title bar
// and frame included, or its client area.
enum class TPlaceKind { Frame, Client };

// Restores a window's remembered place and reports the place to remember,
// both of one kind, exactly as the window has it. Under a window manager
// the frame is only known once the window is shown and framed: then the
// remembered place is put right once (an outer size is the client size plus
// that frame), and no title bar is left above its screen.
class TWindowPlace : public QObject {
public:
    TWindowPlace(QWidget& window, TPlaceKind kind);

    // Before the window is shown; limited to the screens present.
    void Restore(const TStoredPlace& stored);
    // What to store: the window's own place once it has been shown, the
    // restored one before; limited to the screens present.
    TStoredPlace Current() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchPlatformWindow();
    void checkFrame();
    QRect outerRect() const;

    QWidget& window_;
    TPlaceKind kind_;
    TStoredPlace restored_;
    bool shown_ = false;
    bool framed_ = false;
    QMargins frame_;  // the last frame seen while the window was shown
};
