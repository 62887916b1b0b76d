#pragma once

#include "observing/PlaceList.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace config {
class TFreeBase;
}

// "Places": a list to pick the site from, narrowed as the user types: the
// user's own places first, then the principal places of the time-zone
// database. "Keep" adds the site being edited to the user's places under its
// name (replacing one of the same name), "Remove" takes an own place away;
// both are saved in the settings at once.
class TPlacePickerDlg : public QDialog {
public:
    // currentSite gives the site being edited, or nothing (having said why)
    // when its fields hold no site or no name; the store may be null
    // (nothing kept).
    TPlacePickerDlg(QWidget* parent, config::TFreeBase* store,
                    std::function<std::optional<observing::TObservingSite>()> currentSite);

    // The place picked with OK or a double click.
    const std::optional<observing::TPlace>& Picked() const { return picked_; }

    QLineEdit* ESearch = nullptr;
    QListWidget* LPlaces = nullptr;
    QPushButton* BtnKeep = nullptr;
    QPushButton* BtnRemove = nullptr;
    QPushButton* OKButton = nullptr;

    void accept() override;

private:
    void fill();
    void keep();
    void remove();
    void saveOwn();
    const observing::TPlace* selected() const;

    config::TFreeBase* store_;
    std::function<std::optional<observing::TObservingSite>()> currentSite_;
    std::vector<observing::TPlace> own_;
    std::vector<observing::TPlace> zonePlaces_;
    std::vector<observing::TPlace> shown_;
    std::optional<observing::TPlace> picked_;
};
