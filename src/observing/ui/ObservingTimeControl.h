#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;
class QTimer;
class TObservingClock;

// The observing time as a row of controls: its date and time on the site's
// clock with the zone's abbreviation, steps of a day and an hour either way,
// and "Now". What is typed or stepped is chosen on the shared clock; while
// the clock is at now the fields follow the present.
class TObservingTimeControl : public QWidget {
public:
    // `zone` names the site's time zone when asked (empty: the computer's).
    TObservingTimeControl(TObservingClock& clock, std::function<std::string()> zone, QWidget* parent = nullptr);

    // Shows the clock's instant again (after a change of the site's zone).
    void ShowInstant();

private:
    void takeFields();

    TObservingClock& clock_;
    std::function<std::string()> zone_;
    QDateEdit* date_ = nullptr;
    QTimeEdit* time_ = nullptr;
    QLabel* zoneLabel_ = nullptr;
    QPushButton* now_ = nullptr;
    QTimer* timer_ = nullptr;
};
