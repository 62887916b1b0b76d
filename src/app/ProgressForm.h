#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// A small borderless window that shows how far a long task has come. Its user
// creates it when the task starts, updates it and frees it when the task ends;
// no message loop runs meanwhile, so every change repaints at once.
class TProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* owner = nullptr);

    void SetMessage(const QString& message);
    // Moves the bar to a percentage 0..100; the same value again does nothing.
    void SetPosition(int percent);

    int position() const { return lastPosition_; }
    QString message() const;

private:
    QLabel* messageLabel_;
    QProgressBar* progressBar_;
    int lastPosition_ = 0;
};
