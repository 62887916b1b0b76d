/*
 * Shows the shared clock's instant as a date, a time and a zone abbreviation on the site's clock,
 * and turns typing, step buttons and Now into calls on the clock. The clock's changed signal and a
 * timer redraw the fields through ShowInstant, which blocks the fields' signals so that showing an
 * instant is not read back as a choice. Edits go the other way through takeFields, which converts
 * the site-clock reading to an instant and chooses it. The zone is asked for afresh on each use,
 * so a change of site needs only ShowInstant.
 */
#include "observing/ui/ObservingTimeControl.h"

#include "observing/ObservingTime.h"
#include "observing/SiteTime.h"
#include "observing/ui/ObservingClock.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTimer>

#include <stdexcept>

namespace {

// The fields follow the present closely enough to read the minute.
constexpr int NowRefreshMilliseconds = 15 * 1000;

// One step button: its object name, caption, tooltip and the step it asks the clock for.
struct TStepButton {
    const char* name;
    const char* text;
    const char* tip;
    observing::TTimeStep step;
};
constexpr TStepButton StepButtons[] = {
    {"BtnDayBack", "-1 day", "The same time a day earlier", observing::TTimeStep::DayBack},
    {"BtnHourBack", "-1 h", "An hour earlier", observing::TTimeStep::HourBack},
    {"BtnHourOn", "+1 h", "An hour later", observing::TTimeStep::HourOn},
    {"BtnDayOn", "+1 day", "The same time a day later", observing::TTimeStep::DayOn},
};

// "CET" of "2026-12-13 19:51 CET".
QString zoneAbbreviation(astro::Extended jd, const std::string& zone) {
    const QString text = QString::fromStdString(observing::SiteLocalTimeText(jd, zone));
    // From the third space-separated field to the end: "2026-12-13 19:51 CET" gives "CET".
    return text.section(' ', 2);
}

}  // namespace

TObservingTimeControl::TObservingTimeControl(TObservingClock& clock, std::function<std::string()> zone,
                                             QWidget* parent)
    : QWidget(parent), clock_(clock), zone_(std::move(zone)) {
    setObjectName("ObservingTimeControl");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel("Observing time:", this);
    date_ = new QDateEdit(this);
    date_->setObjectName("EditObservingDate");
    date_->setDisplayFormat("yyyy-MM-dd");
    // Dates outside this range cannot be typed; QDateEdit clamps to it.
    date_->setDateRange(QDate(1800, 1, 1), QDate(2199, 12, 31));
    time_ = new QTimeEdit(this);
    time_->setObjectName("EditObservingTime");
    time_->setDisplayFormat("HH:mm");
    // A date or time is taken once typed in full, not at each digit.
    date_->setKeyboardTracking(false);
    time_->setKeyboardTracking(false);
    caption->setBuddy(date_);
    zoneLabel_ = new QLabel(this);
    zoneLabel_->setObjectName("LblObservingZone");
    layout->addWidget(caption);
    layout->addWidget(date_);
    layout->addWidget(time_);
    layout->addWidget(zoneLabel_);
    for (const TStepButton& button : StepButtons) {
        auto* step = new QPushButton(button.text, this);
        step->setObjectName(button.name);
        step->setToolTip(button.tip);
        step->setAutoDefault(false);
        const observing::TTimeStep which = button.step;
        // The zone is read when the button is clicked, so a step follows the site in force at that
        // moment.
        connect(step, &QPushButton::clicked, this, [this, which] { clock_.Step(which, zone_()); });
        layout->addWidget(step);
    }
    now_ = new QPushButton("Now", this);
    now_->setObjectName("BtnNow");
    now_->setToolTip("Follow the present time");
    // Checked only while following now; ShowInstant sets the state after every change, so clicking
    // it when already checked is set back.
    now_->setCheckable(true);
    now_->setAutoDefault(false);
    connect(now_, &QPushButton::clicked, this, [this] { clock_.SetNow(); });
    layout->addWidget(now_);
    layout->addStretch(1);

    connect(date_, &QDateEdit::dateChanged, this, [this] { takeFields(); });
    connect(time_, &QTimeEdit::timeChanged, this, [this] { takeFields(); });
    connect(&clock_, &TObservingClock::changed, this, [this] { ShowInstant(); });
    timer_ = new QTimer(this);
    timer_->setInterval(NowRefreshMilliseconds);
    connect(timer_, &QTimer::timeout, this, [this] {
        // Not under the user's typing: a date half typed stays as it is.
        if (clock_.IsNow() && isVisible() && !date_->hasFocus() && !time_->hasFocus()) ShowInstant();
    });
    timer_->start();
    ShowInstant();
}

void TObservingTimeControl::ShowInstant() {
    const astro::Extended jd = clock_.Instant();
    const std::string zone = zone_();
    // Without these, setDate and setTime would call takeFields and turn following now into a
    // chosen instant.
    const QSignalBlocker blockDate(date_);
    const QSignalBlocker blockTime(time_);
    try {
        const observing::TSiteClockReading reading = observing::SiteClockAt(jd, zone);
        date_->setDate(QDate(reading.year, reading.month, reading.day));
        time_->setTime(QTime(reading.hour, reading.minute));
        zoneLabel_->setText(zoneAbbreviation(jd, zone));
    } catch (const std::exception& error) {
        zoneLabel_->setText(QString::fromStdString(error.what()));
    }
    // Runs in both outcomes, so the Now button always matches the clock.
    now_->setChecked(clock_.IsNow());
}

// Reads the fields as a reading of the site's clock, to the minute, and chooses that instant; if
// it cannot be converted the clock is left unchanged and the error shows in the zone label.
void TObservingTimeControl::takeFields() {
    const QDate date = date_->date();
    const QTime time = time_->time();
    try {
        clock_.SetChosen(observing::InstantOfSiteClock(
            {date.year(), date.month(), date.day(), time.hour(), time.minute()}, zone_()));
    } catch (const std::exception& error) {
        zoneLabel_->setText(QString::fromStdString(error.what()));
    }
}
