#pragma once

#include "observing/ObservingSite.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

// "Observing Site": the name, latitude, longitude and height of the place
// the visibility window computes for. OK with text that is no angle or
// height names the box, as the Go to dialog does, and stays open on it.
class TObservingSiteDlg : public QDialog {
public:
    explicit TObservingSiteDlg(QWidget* parent = nullptr);

    void SetSite(const observing::TObservingSite& site);
    const observing::TObservingSite& Site() const { return site_; }

    // Where a complaint goes; a message box by default (tests capture it).
    void SetReporter(std::function<void(const QString&)> reporter) { reporter_ = std::move(reporter); }

    void accept() override;

    QLineEdit* EName = nullptr;
    QLineEdit* ELatitude = nullptr;
    QLineEdit* ELongitude = nullptr;
    QLineEdit* EHeight = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void complain(QLineEdit* box, const QString& message);

    observing::TObservingSite site_;
    std::function<void(const QString&)> reporter_;
};
