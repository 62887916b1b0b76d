/*
 * Builds the progress window with fixed pixel geometry and updates it synchronously. SetMessage
 * and SetPosition repaint at once because the caller's long task keeps the event loop from
 * running.
 */
#include "app/ProgressForm.h"

#include <QLabel>
#include <QProgressBar>

TProgressForm::TProgressForm(QWidget* owner)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
    setObjectName(QStringLiteral("ProgressForm"));
    setFixedSize(234, 33);

    messageLabel_ = new QLabel(QStringLiteral("Creating plot. Please wait."), this);
    messageLabel_->setObjectName(QStringLiteral("LabelMessage"));
    messageLabel_->setGeometry(8, 2, 218, 15);

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setGeometry(8, 18, 217, 9);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);

    // Centred on the owner's frame; without an owner the window keeps the position the window
    // system gives it.
    if (owner) {
        const QRect ownerFrame = owner->frameGeometry();
        move(ownerFrame.center() - rect().center());
    }
}

void TProgressForm::SetMessage(const QString& message) {
    messageLabel_->setText(message);
    messageLabel_->repaint();
}

void TProgressForm::SetPosition(int percent) {
    // Skipping an unchanged value spares a synchronous repaint when a task reports the same
    // percentage many times.
    if (percent == lastPosition_) return;
    lastPosition_ = percent;
    progressBar_->setValue(percent);
    repaint();
}

QString TProgressForm::message() const { return messageLabel_->text(); }
