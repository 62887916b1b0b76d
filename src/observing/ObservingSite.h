#pragma once

#include "astro/HorizontalCoordinates.h"

#include <stdexcept>
#include <string>
#include <string_view>

// The observer's place on the Earth, as the user gives it: a name, latitude
// and longitude in degrees (east positive) typed as people write them
// ("52 31 12", "-33.87", "48°12'N"), the height above sea level in metres,
// and the time zone whose clock the site keeps.

namespace observing {

struct TObservingSite {
    std::string name;
    double latitude = 0;   // degrees, −90..90
    double longitude = 0;  // degrees, −180..180, east positive
    double height = 0;     // metres
    // An IANA name such as "Europe/Vienna"; empty stands for the computer's
    // own zone.
    std::string timeZone{};
};

// A text that is no latitude, longitude or height; the message is the one
// the site dialog shows ("Invalid input in latitude." and the forms it takes).
class ESiteInput : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The one reading of a site's values, for the site dialog, the command line
// and the settings: the dialog passes the user's decimal separator, the
// command line and the settings (texts that programs write) a point.
double ParseLatitude(const std::string& text, char decimalSeparator = '.');
double ParseLongitude(const std::string& text, char decimalSeparator = '.');
// What people type into the dialog: a point or a comma before the decimals,
// whatever the locale says.
inline constexpr std::string_view TypedDecimalMarks = ".,";
double ParseLatitude(const std::string& text, std::string_view decimalMarks);
double ParseLongitude(const std::string& text, std::string_view decimalMarks);
// Metres, from the Dead Sea shore to above the highest mountains: a height
// beyond them is a typing error, not a place to observe from.
inline constexpr double LowestHeight = -500;
inline constexpr double HighestHeight = 9000;
double ParseHeight(const std::string& text, char decimalSeparator = '.');

// The site in the astronomy library's units.
astro::TObserverSite ObserverSiteOf(const TObservingSite& site);

// "52° 31' 12'' N, 13° 24' 18'' E, 34 m", for captions and reports.
std::string SiteDescription(const TObservingSite& site);

}  // namespace observing
