#pragma once

#include "astro/AngleMath.h"
#include "observing/ObservingTime.h"

#include <QObject>

#include <functional>
#include <string>

namespace config {
class TFreeBase;
}

// The program's one observing time, shared by the windows that show the sky
// at an instant: each window reads it and follows `changed`, so a step taken
// in one is seen in all at once. Owned by whoever owns those windows (the
// program's main function), it must outlive them.
class TObservingClock : public QObject {
    Q_OBJECT
public:
    explicit TObservingClock(QObject* parent = nullptr);

    // The chosen time from the store, and each change written there from now.
    void SetSettingsStore(config::TFreeBase& store);

    // The present instant (a UT Julian date); the system clock by default.
    void SetSystemClock(std::function<astro::Extended()> clock);

    // The instant the windows show: the chosen one, or now.
    astro::Extended Instant() const;
    bool IsNow() const { return !time_.chosen; }
    const observing::TObservingTime& Time() const { return time_; }

    void SetChosen(astro::Extended jdUT);
    void SetNow();
    // A step from the instant shown, on the zone's clock; the result is chosen.
    void Step(observing::TTimeStep step, const std::string& zone);

signals:
    void changed();

private:
    void set(const observing::TObservingTime& time);

    observing::TObservingTime time_;
    std::function<astro::Extended()> clock_;
    config::TFreeBase* store_ = nullptr;
};
