/*
 * Keeps the planned instant in the settings as text, and converts between UT Julian dates and a
 * site's wall clock through Qt's time-zone database. Julian dates become whole Unix seconds and
 * back, with a bound that keeps the cast to qint64 in range. Every clock conversion looks up the
 * zone first, so a name it does not know throws EUnknownTimeZone before Qt is asked. Hour steps
 * are plain arithmetic; day steps and clock readings go through QDateTime, so the zone's changes
 * of the clocks apply.
 */
#include "observing/ObservingTime.h"

#include "astro/IsoTime.h"
#include "config/FreeBase.h"
#include "observing/SiteTime.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <stdexcept>

namespace observing {

namespace {

constexpr const char* NowText = "now";
// The Julian date of the Unix epoch, the origin of the seconds QDateTime counts.
constexpr astro::Extended UnixEpochJD = 2440587.5L;
constexpr astro::Extended SecondsPerDay = 86400;

QTimeZone timeZoneOf(const std::string& zone) {
    // The check comes first, so an unknown name throws instead of giving an invalid QTimeZone. An
    // empty name that passes it stands for the system zone.
    if (!IsKnownTimeZone(zone)) throw EUnknownTimeZone("unknown time zone \"" + zone + "\"");
    return zone.empty() ? QTimeZone::systemTimeZone() : QTimeZone(QByteArray::fromStdString(zone));
}

qint64 unixSeconds(astro::Extended jdUT) {
    // Rounded to the nearest second. The bound of a million days (about 2700 years) either way
    // keeps the value inside qint64 and also refuses infinity and NaN.
    const astro::Extended seconds = std::round((jdUT - UnixEpochJD) * SecondsPerDay);
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e6L * SecondsPerDay)
        throw std::out_of_range("the Julian date lies too far from any calendar date");
    return static_cast<qint64>(seconds);
}

astro::Extended jdOf(qint64 unixSeconds) {
    return UnixEpochJD + static_cast<astro::Extended>(unixSeconds) / SecondsPerDay;
}

QDateTime onSiteClock(astro::Extended jdUT, const std::string& zone) {
    return QDateTime::fromSecsSinceEpoch(unixSeconds(jdUT), timeZoneOf(zone));
}

}  // namespace

TObservingTime LoadObservingTime(const config::TFreeBase& store) {
    const std::string text = store.ReadString(ObservingTimeSettingsKey, NowText);
    // Exactly "now", which is also the default for a missing key, gives no chosen instant.
    if (text == NowText) return {};
    try {
        return {astro::ParseIsoTime(text)};
    } catch (const std::exception&) {
        return {};
    }
}

void SaveObservingTime(config::TFreeBase& store, const TObservingTime& time) {
    // Written in UTC ISO form, which is the form LoadObservingTime parses.
    store.WriteString(ObservingTimeSettingsKey, time.chosen ? astro::FormatIsoUtc(*time.chosen) : NowText);
}

astro::Extended StepObservingTime(astro::Extended jdUT, TTimeStep step, const std::string& zone) {
    switch (step) {
    case TTimeStep::HourBack:
        // An hour is 1/24 of a day of UT, whatever the clock reads.
        return jdUT - 1.0L / 24;
    case TTimeStep::HourOn:
        return jdUT + 1.0L / 24;
    case TTimeStep::DayBack:
    case TTimeStep::DayOn:
        break;
    }
    // Qt keeps the clock's reading across the date and moves a reading the
    // clock skips forward by the gap.
    const QDateTime moved = onSiteClock(jdUT, zone).addDays(step == TTimeStep::DayOn ? 1 : -1);
    return jdOf(moved.toSecsSinceEpoch());
}

TSiteClockReading SiteClockAt(astro::Extended jdUT, const std::string& zone) {
    const qint64 seconds = unixSeconds(jdUT);
    // Rounds to the nearest minute, half a minute going up: 89 s gives 60 and 90 s gives 120. C++
    // division truncates toward zero, so a negative remainder takes off another 60: for -91,
    // -61/60*60 is -60 and the remainder is -1, giving -120.
    const qint64 minute = (seconds + 30) / 60 * 60 - ((seconds + 30) % 60 < 0 ? 60 : 0);
    const QDateTime clock = QDateTime::fromSecsSinceEpoch(minute, timeZoneOf(zone));
    return {clock.date().year(), clock.date().month(), clock.date().day(), clock.time().hour(), clock.time().minute()};
}

astro::Extended InstantOfSiteClock(const TSiteClockReading& reading, const std::string& zone) {
    const QDate date(reading.year, reading.month, reading.day);
    const QTime time(reading.hour, reading.minute);
    // QDate and QTime refuse readings such as the 31st of February or 24:00, and the check comes
    // before the zone lookup.
    if (!date.isValid() || !time.isValid()) throw std::invalid_argument("no such date or time on the clock");
    const QTimeZone timeZone = timeZoneOf(zone);
    qint64 seconds = QDateTime(date, time, timeZone).toSecsSinceEpoch();
    // Of a reading shown twice, the first: an earlier instant that reads the
    // same lies up to the change's length before.
    for (const qint64 earlier : {seconds - 7200, seconds - 3600, seconds - 1800}) {
        // Tries two hours, one hour and half an hour earlier, covering clock changes of those
        // lengths; the largest shift is tried first, and the first match is kept.
        const QDateTime other = QDateTime::fromSecsSinceEpoch(earlier, timeZone);
        if (other.date() == date && other.time() == time) {
            seconds = earlier;
            break;
        }
    }
    return jdOf(seconds);
}

}  // namespace observing
