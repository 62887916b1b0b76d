#pragma once

#include "observing/ObservingSite.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class TPlacePickerDlg;
class QLineEdit;
class QPushButton;

namespace config {
class TFreeBase;
}

// "Observing Site": the name, latitude, longitude, height and time zone of
// the place the visibility window computes for. OK with text that is no
// angle, height or zone names the box, as the Go to dialog does, and stays
// open on it. "Places..." picks the values from a list.
class TObservingSiteDlg : public QDialog {
public:
    explicit TObservingSiteDlg(QWidget* parent = nullptr);

    void SetSite(const observing::TObservingSite& site);
    const observing::TObservingSite& Site() const { return site_; }

    // Where a complaint goes; a message box by default (tests capture it).
    void SetReporter(std::function<void(const QString&)> reporter) { reporter_ = std::move(reporter); }

    // Where the user's own places are kept; none: the list has only the
    // time-zone database's places.
    void SetSettingsStore(config::TFreeBase* store) { store_ = store; }
    // How the place list is shown; modal by default (tests pick in it).
    void SetPlacePickerRunner(std::function<bool(TPlacePickerDlg&)> runner) { runPicker_ = std::move(runner); }

    void accept() override;
    // The list of places; a place picked fills the boxes.
    void ChoosePlace();

    QLineEdit* EName = nullptr;
    QLineEdit* ELatitude = nullptr;
    QLineEdit* ELongitude = nullptr;
    QLineEdit* EHeight = nullptr;
    QComboBox* CTimeZone = nullptr;
    QPushButton* BtnPlaces = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void complain(QLineEdit* box, const QString& message);
    void showSite(const observing::TObservingSite& site);
    // The boxes read as a site, or nothing after complaining about one.
    std::optional<observing::TObservingSite> readBoxes();

    observing::TObservingSite site_;
    std::function<void(const QString&)> reporter_;
    config::TFreeBase* store_ = nullptr;
    std::function<bool(TPlacePickerDlg&)> runPicker_;
};
