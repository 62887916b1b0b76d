#include "observing/SiteTime.h"

#include "astro/IsoTime.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace observing {

namespace {

constexpr astro::Extended UnixEpochJD = 2440587.5L;
constexpr astro::Extended SecondsPerDay = 86400;

// An IANA name is made of letters, digits and "_+-" in parts joined by "/"
// ("America/Argentina/Buenos_Aires", "Etc/GMT+5"); nothing else is asked of
// the database, which looks names up as files.
bool ianaShaped(const std::string& zone) {
    if (zone.empty() || zone.front() == '/' || zone.back() == '/' || zone.find("..") != std::string::npos ||
        zone.find("//") != std::string::npos)
        return false;
    for (const char c : zone)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '+' ||
              c == '-' || c == '/'))
            return false;
    return true;
}

// Whether the database holds a zone file of the name. Qt's list of available
// names leaves out the database's aliases ("Etc/UTC", "Asia/Calcutta"), which
// are zones all the same; and Qt takes a name it has no file for as a POSIX
// rule ("vienna" becomes a zone of UTC+0), which a site's zone is not.
bool zoneFileExists(const std::string& zone) {
    std::ifstream file(ZoneInfoFolder() + "/" + zone, std::ios::binary);
    char magic[4] = {};
    return file.read(magic, 4) && std::string(magic, 4) == "TZif";
}

// The zone of a known name.
std::optional<QTimeZone> knownZone(const std::string& zone) {
    if (zone.empty()) return QTimeZone::systemTimeZone();
    if (!ianaShaped(zone)) return std::nullopt;
    if (!QTimeZone::isTimeZoneIdAvailable(QByteArray::fromStdString(zone)) && !zoneFileExists(zone))
        return std::nullopt;
    QTimeZone result(QByteArray::fromStdString(zone));
    if (!result.isValid()) return std::nullopt;
    return result;
}

QTimeZone zoneOf(const std::string& zone) {
    std::optional<QTimeZone> known = knownZone(zone);
    if (!known) throw EUnknownTimeZone("unknown time zone \"" + zone + "\"");
    return *known;
}

// Whole seconds since 1970-01-01 0h UT, rounded to the nearest.
qint64 unixSeconds(astro::Extended jdUT) {
    const astro::Extended seconds = std::round((jdUT - UnixEpochJD) * SecondsPerDay);
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e9L * SecondsPerDay)
        throw std::out_of_range("the Julian date lies too far from any calendar date");
    return static_cast<qint64>(seconds);
}

// Seconds since 1970 rounded to the nearest whole minute, also before 1970.
qint64 nearestMinute(qint64 seconds) {
    const qint64 shifted = seconds + 30;
    return (shifted / 60 - (shifted % 60 < 0 ? 1 : 0)) * 60;
}

// An abbreviation made of letters only ("CET", "AEDT"), not one standing
// for an offset ("+0545", "-03").
bool lettersOnly(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!c.isLetter()) return false;
    return true;
}

std::string offsetText(int seconds) {
    const int minutes = static_cast<int>(std::lround(std::abs(seconds) / 60.0));
    char text[32];
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

}  // namespace

std::string ZoneInfoFolder() {
    const char* folder = std::getenv("TZDIR");
    return folder && *folder ? folder : "/usr/share/zoneinfo";
}

std::string SystemTimeZoneName() {
    const QByteArray id = QTimeZone::systemTimeZoneId();
    return id.isEmpty() ? std::string("UTC") : id.toStdString();
}

bool IsKnownTimeZone(const std::string& zone) { return knownZone(zone).has_value(); }

std::vector<std::string> KnownTimeZones() {
    std::vector<std::string> zones;
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        if (ianaShaped(id.toStdString())) zones.push_back(id.toStdString());
    // The computer's own zone may be an alias the list leaves out.
    const std::string own = SystemTimeZoneName();
    if (std::find(zones.begin(), zones.end(), own) == zones.end() && IsKnownTimeZone(own)) zones.push_back(own);
    std::sort(zones.begin(), zones.end());
    return zones;
}

int UtcOffsetAt(const std::string& zone, astro::Extended jdUT) {
    return zoneOf(zone).offsetFromUtc(QDateTime::fromSecsSinceEpoch(unixSeconds(jdUT), QTimeZone::utc()));
}

std::string SiteLocalTimeText(astro::Extended jdUT, const std::string& zone) {
    const QTimeZone timeZone = zoneOf(zone);
    // The instant is rounded, not the clock's reading: a minute that a change
    // of the clocks skips is never shown.
    const qint64 seconds = nearestMinute(unixSeconds(jdUT));
    const QDateTime instant = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    const int offset = timeZone.offsetFromUtc(instant);
    // Old local mean times are ahead by odd seconds; their clock is rounded too.
    const qint64 local = nearestMinute(seconds + offset);
    const QDateTime clock = QDateTime::fromSecsSinceEpoch(local, QTimeZone::utc());
    const QString abbreviation = timeZone.abbreviation(instant);
    return clock.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString() + " " +
           (lettersOnly(abbreviation) ? abbreviation.toStdString() : offsetText(offset));
}

std::string SiteIsoTime(astro::Extended jdUT, const std::string& zone) {
    return astro::FormatIsoWithOffset(jdUT, UtcOffsetAt(zone, jdUT));
}

}  // namespace observing
