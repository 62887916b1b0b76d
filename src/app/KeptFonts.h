#pragma once

class QWidget;

// Qt hands fonts down differently under an application style sheet: a widget
// with a style sheet of its own takes the application's font instead of its
// parent's (the chart's "Nav/Zoom" caption grew and was cut short), and once
// the sheet is gone again many widgets keep the application's font instead of
// their window's designed one. Around a change of the application's sheet the
// window's fonts are therefore kept as designed, day and night.

// Makes the font of the window and each of its widgets their own, as they
// are now; call before the application's style sheet changes.
void KeepFonts(QWidget& window);

// A widget with a style sheet of its own loses even its own font when the
// application's sheet changes: it gets back the one kept. Call after the
// change.
void RestoreKeptFonts(QWidget& window);
