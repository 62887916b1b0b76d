#include "app/WindowPlacement.h"

#include <QGuiApplication>

bool OnSomeScreen(const QPoint& topLeft, int width) {
    return QGuiApplication::screenAt(topLeft + QPoint(width / 2, 10)) != nullptr;
}
