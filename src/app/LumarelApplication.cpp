#include "app/LumarelApplication.h"

#include <QIcon>
#include <QMessageBox>

#include <exception>

LumarelApplication::LumarelApplication(int& argc, char** argv)
    : QApplication(argc, argv), errorReporter_(showErrorMessageBox) {
    // The application's title. No display name is set: the desktop would
    // append it to every window caption, and each caption is exactly its own.
    setApplicationName(QStringLiteral("Lumarel"));
    // The desktop entry's name, so the desktop matches the windows to it.
    setDesktopFileName(QStringLiteral("lumarel"));
    setWindowIcon(applicationIcon());
}

QIcon applicationIcon() {
    // The installed icon's sizes, compiled in, so the portable program shows
    // the same icon.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/lumarel.png").arg(size), QSize(size, size));
    return icon;
}

bool LumarelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportError(QStringLiteral("An unexpected error occurred."));
    }
    return true;
}

void LumarelApplication::setErrorReporter(ErrorReporter reporter) {
    errorReporter_ = std::move(reporter);
}

void LumarelApplication::reportError(const QString& message) const { errorReporter_(message); }

void showErrorMessageBox(const QString& message) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                          message);
}

void reportApplicationError(const QString& message) {
    if (auto* application = qobject_cast<LumarelApplication*>(QCoreApplication::instance()))
        application->reportError(message);
    else
        showErrorMessageBox(message);
}
