#pragma once

#include "observing/ObservingSite.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

// Places to pick a site from: the principal place of each zone of the
// system's time-zone database (its zone1970.tab names each zone's city with
// its position), and the places the user keeps by name.

namespace observing {

struct TPlace {
    TObservingSite site;
    // Kept by the user, with its height; the database's places have none,
    // so picking one leaves the height as it was.
    bool own = false;
};

struct TGeographicPosition {
    double latitude = 0;
    double longitude = 0;
};

// An ISO 6709 position as zone1970.tab writes it: ±DDMM±DDDMM or
// ±DDMMSS±DDDMMSS; nothing for any other text.
std::optional<TGeographicPosition> ParseIso6709(const std::string& text);

// "Buenos Aires" for "America/Argentina/Buenos_Aires".
std::string PlaceNameOfZone(const std::string& zone);

// The places of the table's lines, sorted by name; comment lines and lines
// that are no place are passed over.
std::vector<TPlace> ReadZoneTable(std::istream& table);

// The table of the system's database ($TZDIR, else /usr/share/zoneinfo).
std::string ZoneTableFile();
// Its places; none when the database is not installed.
std::vector<TPlace> ZonePlaces();

// The places whose name or zone holds the text, letter case aside (for any
// script); all of them for an empty text.
std::vector<TPlace> MatchingPlaces(const std::vector<TPlace>& places, const std::string& text);

}  // namespace observing
