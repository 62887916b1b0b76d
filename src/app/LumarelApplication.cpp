#include "app/LumarelApplication.h"

#include <QMessageBox>

#include <exception>

LumarelApplication::LumarelApplication(int& argc, char** argv)
    : QApplication(argc, argv), errorReporter_(showErrorMessageBox) {
    // The application's title. No display name is set: the desktop would
    // append it to every window caption, and each caption is exactly its own.
    setApplicationName(QStringLiteral("Lumarel"));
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
