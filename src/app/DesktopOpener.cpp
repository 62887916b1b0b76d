/*
 * Wraps QDesktopServices::openUrl and builds the message shown when no program takes the URL,
 * naming a local file by its path and anything else by its address text.
 */
#include "app/DesktopOpener.h"

#include "app/LumarelApplication.h"

#include <QDesktopServices>

bool OpenWithDesktop(const QUrl& url) { return QDesktopServices::openUrl(url); }

QString OpenedName(const QUrl& url) {
    return url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::PreferLocalFile);
}

QString NoOpenerMessage(const QUrl& url) {
    return QStringLiteral("No program to open \"%1\" was found. Install a program for it and the desktop's "
                          "opener (the package xdg-utils).")
        .arg(OpenedName(url));
}

bool OpenWithDesktopOrReport(const QUrl& url) {
    if (OpenWithDesktop(url)) return true;
    // The report goes through the application's error report, and the caller gets false.
    reportApplicationError(NoOpenerMessage(url));
    return false;
}
