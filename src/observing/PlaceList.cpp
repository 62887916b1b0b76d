/*
 * Builds the places a site can be picked from. Each line of the time-zone database's zone1970.tab
 * becomes a place named after the last part of its zone, at the position its ISO 6709 field gives,
 * and the list is sorted by name. ParseIso6709 splits the position at the longitude's sign and
 * hands each half to iso6709Angle, which checks its length, sign, digits and range. MatchingPlaces
 * filters such a list by a case-insensitive substring of the name or the zone, compared through
 * QString so letters beyond ASCII match too.
 */
#include "observing/PlaceList.h"

#include "observing/SiteTime.h"

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace observing {

namespace {

// "+4813" or "+481336": a sign and 2 + 2 (+ 2) digits for a latitude,
// 3 + 2 (+ 2) for a longitude.
std::optional<double> iso6709Angle(const std::string& text, std::size_t degreeDigits, double limit) {
    // A sign, the degree digits and two minute digits, with two second digits or without: 5 or 7
    // characters for a latitude, 6 or 8 for a longitude.
    if (text.size() != degreeDigits + 3 && text.size() != degreeDigits + 5) return std::nullopt;
    if (text[0] != '+' && text[0] != '-') return std::nullopt;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // Every character after the sign has been checked to be a digit, so atoi sees digits only.
    const auto number = [&](std::size_t from, std::size_t count) { return std::atoi(text.substr(from, count).c_str()); };
    const int degrees = number(1, degreeDigits);
    const int minutes = number(1 + degreeDigits, 2);
    const int seconds = text.size() == degreeDigits + 5 ? number(3 + degreeDigits, 2) : 0;
    // The degrees are bounded only by the limit below: +9100 is 91 degrees and is refused there,
    // while +9000 passes.
    if (minutes > 59 || seconds > 59) return std::nullopt;
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    if (value > limit) return std::nullopt;
    // The sign is applied to the whole value: -0030 gives -0.5.
    return text[0] == '-' ? -value : value;
}

}  // namespace

std::optional<TGeographicPosition> ParseIso6709(const std::string& text) {
    // Both to the minute or both to the second.
    if (text.size() != 11 && text.size() != 15) return std::nullopt;
    // Searching from index 1 skips the latitude's own sign and finds the longitude's:
    // "+4813+01622" splits at 5.
    const std::size_t split = text.find_first_of("+-", 1);
    if (split == std::string::npos) return std::nullopt;
    const auto latitude = iso6709Angle(text.substr(0, split), 2, 90);
    const auto longitude = iso6709Angle(text.substr(split), 3, 180);
    if (!latitude || !longitude) return std::nullopt;
    return TGeographicPosition{*latitude, *longitude};
}

std::string PlaceNameOfZone(const std::string& zone) {
    // Everything after the last slash, or the whole zone name when it has none.
    std::string name = zone.substr(zone.rfind('/') == std::string::npos ? 0 : zone.rfind('/') + 1);
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

std::vector<TPlace> ReadZoneTable(std::istream& table) {
    std::vector<TPlace> places;
    for (std::string line; std::getline(table, line);) {
        // Blank lines and lines beginning with # are passed over.
        if (line.empty() || line[0] == '#') continue;
        // Country codes, position, zone and a comment, separated by tabs.
        std::vector<std::string> fields;
        std::istringstream columns(line);
        for (std::string field; std::getline(columns, field, '\t');) fields.push_back(field);
        // Fewer than three tab-separated fields cannot give both a position and a zone; a fourth,
        // the comment, is ignored.
        if (fields.size() < 3) continue;
        const auto position = ParseIso6709(fields[1]);
        if (!position || fields[2].empty()) continue;
        // The height stays 0 and own stays false, since the table carries no height.
        TPlace& place = places.emplace_back();
        place.site.name = PlaceNameOfZone(fields[2]);
        place.site.latitude = position->latitude;
        place.site.longitude = position->longitude;
        place.site.timeZone = fields[2];
    }
    // stable_sort keeps places of the same name in the table's order; names are compared byte by
    // byte, not by locale.
    std::stable_sort(places.begin(), places.end(),
                     [](const TPlace& a, const TPlace& b) { return a.site.name < b.site.name; });
    return places;
}

std::string ZoneTableFile() { return ZoneInfoFolder() + "/zone1970.tab"; }

std::vector<TPlace> ZonePlaces() {
    std::ifstream table(ZoneTableFile());
    // A missing or unreadable file gives an empty list, not an error.
    return table ? ReadZoneTable(table) : std::vector<TPlace>{};
}

std::vector<TPlace> MatchingPlaces(const std::vector<TPlace>& places, const std::string& text) {
    // The text is trimmed, so spaces around it do not prevent a match; an empty text is contained
    // in every string, so every place is kept.
    const QString wanted = QString::fromStdString(text).trimmed();
    std::vector<TPlace> found;
    for (const TPlace& place : places)
        if (QString::fromStdString(place.site.name).contains(wanted, Qt::CaseInsensitive) ||
            QString::fromStdString(place.site.timeZone).contains(wanted, Qt::CaseInsensitive))
            found.push_back(place);
    return found;
}

}  // namespace observing
