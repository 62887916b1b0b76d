#pragma once

class QEvent;
class QObject;

// The text cursor of a line edit is drawn by inverting the pixels under it:
// on the night's black a white bar. By night the style gives it no width,
// and this paints it in the night's red after the line edit has painted
// itself. Returns whether it handled the paint event.
bool PaintNightCaret(QObject& watched, QEvent& event);
