#pragma once

#include <QApplication>
#include <QIcon>
#include <QString>

#include <functional>

// The application object. Any exception that escapes an event handler ends
// that action only: it reaches one default error report (a message box with
// the error text) instead of terminating the program.
class LumarelApplication : public QApplication {
    Q_OBJECT
public:
    using ErrorReporter = std::function<void(const QString& message)>;

    LumarelApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Replaces the message box, for tests and for a front end without a screen.
    void setErrorReporter(ErrorReporter reporter);
    void reportError(const QString& message) const;

private:
    ErrorReporter errorReporter_;
};

// The program's icon, as the desktop entry shows it.
QIcon applicationIcon();

// The default error report: a modal message box with the text.
void showErrorMessageBox(const QString& message);

// The application's error report for an error a window caught itself; the
// message box when the application object is no LumarelApplication.
void reportApplicationError(const QString& message);
