#pragma once

#include <QString>
#include <QUrl>

// Hands a file or an address to the program the desktop opens it with
// (xdg-open on Linux). Without one the call itself only returns false, so
// every caller says so instead of doing nothing.

// True when a program took the file or address.
bool OpenWithDesktop(const QUrl& url);

// The file or address for the user: a local file by its path.
QString OpenedName(const QUrl& url);

// "No program to open ... was found." with what to install.
QString NoOpenerMessage(const QUrl& url);

// Opens it, or reports NoOpenerMessage through the application's error
// report (a message box); returns whether it was opened.
bool OpenWithDesktopOrReport(const QUrl& url);
