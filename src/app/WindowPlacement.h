#pragma once

#include <QPoint>

// A remembered window position is taken only where the window can still be
// grabbed: a screen taken away since the last session must not leave a
// window out of reach. True when the middle of the title bar of a window
// `width` wide at `topLeft` lies on a screen.
bool OnSomeScreen(const QPoint& topLeft, int width);
