/*
 * Holds the program's one observing time: a chosen UT Julian date, or none for now, with now read
 * from a replaceable clock function. Every change from the setters passes through set, which saves
 * to the store once one is given and signals changed.
 */
#include "observing/ui/ObservingClock.h"

#include "observing/ui/NightGraphPainter.h"

#include <QDateTime>

TObservingClock::TObservingClock(QObject* parent)
    : QObject(parent), clock_([] { return JDOfDateTime(QDateTime::currentDateTimeUtc()); }) {}

void TObservingClock::SetSettingsStore(config::TFreeBase& store) {
    store_ = &store;
    const observing::TObservingTime stored = observing::LoadObservingTime(store);
    // Only a stored time unlike the one held signals, so loading the same time leaves the windows
    // alone.
    if (stored.chosen != time_.chosen) {
        time_ = stored;
        emit changed();
    }
}

void TObservingClock::SetSystemClock(std::function<astro::Extended()> clock) {
    clock_ = std::move(clock);
    // A new clock changes what is shown only while following now.
    if (IsNow()) emit changed();
}

astro::Extended TObservingClock::Instant() const { return time_.chosen ? *time_.chosen : clock_(); }

void TObservingClock::SetChosen(astro::Extended jdUT) { set({jdUT}); }

void TObservingClock::SetNow() { set({}); }

void TObservingClock::Step(observing::TTimeStep step, const std::string& zone) {
    set({observing::StepObservingTime(Instant(), step, zone)});
}

void TObservingClock::set(const observing::TObservingTime& time) {
    const bool same = time.chosen == time_.chosen;
    time_ = time;
    if (store_) observing::SaveObservingTime(*store_, time_);
    // "Now" chosen again still shows the present at once.
    if (!same || IsNow()) emit changed();
}
