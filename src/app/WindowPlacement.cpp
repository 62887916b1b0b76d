#include "app/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

// Farther than any desktop reaches; keeps the arithmetic on stored values
// clear of overflow.
constexpr int Reach = 1 << 20;

int reach(int value) { return std::clamp(value, -Reach, Reach); }

TStoredPlace outerOf(const TStoredPlace& place, TPlaceKind kind, const QMargins& frame) {
    if (kind == TPlaceKind::Frame) return place;
    TStoredPlace outer;
    if (place.position) outer.position = *place.position - QPoint(frame.left(), frame.top());
    if (place.size) outer.size = place.size->grownBy(frame);
    return outer;
}

TStoredPlace innerOf(const TStoredPlace& outer, TPlaceKind kind, const QMargins& frame) {
    if (kind == TPlaceKind::Frame) return outer;
    TStoredPlace place;
    if (outer.position) place.position = *outer.position + QPoint(frame.left(), frame.top());
    if (outer.size) place.size = outer.size->shrunkBy(frame);
    return place;
}

}  // namespace

std::vector<TScreenArea> PresentScreens() {
    std::vector<TScreenArea> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) screens.push_back({primary->geometry(), primary->availableGeometry()});
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary) screens.push_back({screen->geometry(), screen->availableGeometry()});
    return screens;
}

std::optional<std::size_t> ScreenUnderTitle(const std::vector<TScreenArea>& screens, const QPoint& topLeft,
                                            int width) {
    const QPoint title = QPoint(reach(topLeft.x()), reach(topLeft.y())) + QPoint(reach(width) / 2, 10);
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].Geometry.contains(title)) return i;
    return std::nullopt;
}

QRect PlaceOnScreens(const QRect& outer, const std::vector<TScreenArea>& screens) {
    if (screens.empty()) return outer;
    const std::size_t screen = ScreenUnderTitle(screens, outer.topLeft(), outer.width()).value_or(0);
    return FitIntoArea(outer, screens[screen].Available);
}

bool OnSomeScreen(const QPoint& topLeft, int width) {
    return ScreenUnderTitle(PresentScreens(), topLeft, width).has_value();
}

QRect FitIntoArea(const QRect& rect, const QRect& area) {
    const QSize size = rect.size().boundedTo(area.size());
    const int left = std::clamp(rect.left(), area.left(), area.left() + area.width() - size.width());
    const int top = std::clamp(rect.top(), area.top(), area.top() + area.height() - size.height());
    return {QPoint(left, top), size};
}

TStoredPlace LimitToScreens(const TStoredPlace& stored, QSize fallbackSize) {
    std::optional<QSize> size;
    if (stored.size && stored.size->width() >= 1 && stored.size->height() >= 1)
        size = stored.size->boundedTo(QSize(Reach, Reach));
    std::optional<QPoint> position;
    if (stored.position) position = QPoint(reach(stored.position->x()), reach(stored.position->y()));

    const std::vector<TScreenArea> screens = PresentScreens();
    if (screens.empty()) return {position, size};
    const QSize windowSize = size.value_or(fallbackSize);
    TStoredPlace limited;
    if (position) {
        const QRect placed = PlaceOnScreens(QRect(*position, windowSize), screens);
        limited.position = placed.topLeft();
        if (size) limited.size = placed.size();
    } else if (size) {
        limited.size = size->boundedTo(screens.front().Available.size());
    }
    return limited;
}

TWindowPlace::TWindowPlace(QWidget& window, TPlaceKind kind) : QObject(&window), window_(window), kind_(kind) {
    window_.installEventFilter(this);
}

void TWindowPlace::Restore(const TStoredPlace& stored) {
    // A platform that tells the frame before the window is shown.
    if (const QWindow* handle = window_.windowHandle(); handle && handle->handle() && !handle->frameMargins().isNull())
        frame_ = handle->frameMargins();
    const QSize outerSize = window_.size().grownBy(frame_);
    restored_ = innerOf(LimitToScreens(outerOf(stored, kind_, frame_), outerSize), kind_, frame_);
    const QSize size = restored_.size.value_or(kind_ == TPlaceKind::Frame ? outerSize : window_.size());
    if (kind_ == TPlaceKind::Frame) {
        // A frame not known yet is put right when the window is framed.
        window_.resize(size.shrunkBy(frame_));
        // The outer corner: before the window exists Qt hands it to the
        // window manager as such.
        if (restored_.position) window_.move(*restored_.position);
    } else if (restored_.position) {
        window_.setGeometry(QRect(*restored_.position, size));
    } else {
        window_.resize(size);
    }
}

TStoredPlace TWindowPlace::Current() const {
    if (!shown_) {
        TStoredPlace current = restored_;
        if (!current.size) current.size = kind_ == TPlaceKind::Frame ? outerRect().size() : window_.size();
        return current;
    }
    const QRect rect = kind_ == TPlaceKind::Frame ? outerRect() : window_.geometry();
    const TStoredPlace own{rect.topLeft(), rect.size()};
    return innerOf(LimitToScreens(outerOf(own, kind_, frame_), outerRect().size()), kind_, frame_);
}

QRect TWindowPlace::outerRect() const { return window_.geometry().marginsAdded(frame_); }

bool TWindowPlace::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (watched == &window_) {
            shown_ = true;
            watchPlatformWindow();
        }
        checkFrame();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Expose:
        checkFrame();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TWindowPlace::watchPlatformWindow() {
    // The window is exposed once the window manager has framed and mapped
    // it, which need not move or resize its client area.
    if (QWindow* handle = window_.windowHandle()) handle->installEventFilter(this);
}

void TWindowPlace::checkFrame() {
    const QWindow* handle = window_.windowHandle();
    if (!window_.isVisible() || !handle) return;
    const QMargins frame = handle->frameMargins();
    if (frame.isNull()) return;
    frame_ = frame;
    if (framed_) return;
    framed_ = true;
    // A window without a remembered place is where the window manager put it.
    if (!restored_.position && !restored_.size) return;
    // Now the outer place can be exact: the restored one, kept on its screen
    // with its title bar.
    QRect outer = outerRect();
    if (kind_ == TPlaceKind::Frame) {
        if (restored_.position) outer.moveTopLeft(*restored_.position);
        if (restored_.size) outer.setSize(*restored_.size);
    }
    const QRect placed = PlaceOnScreens(outer, PresentScreens());
    if (placed != outerRect()) window_.setGeometry(placed.marginsRemoved(frame_));
}
