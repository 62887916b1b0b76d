#pragma once

#include "observing/ObservingSite.h"
#include "observing/PlaceList.h"

#include <optional>
#include <string>
#include <vector>

// The observing site in the settings store, under "\Observer": the name,
// latitude and longitude in decimal degrees and the height in metres, as
// texts with a point, and the time zone's IANA name. No latitude there means
// no site has been set. The places the user keeps are under
// "\Observing Places".

namespace config {
class TFreeBase;
}

namespace observing {

inline constexpr const char* ObserverSettingsKey = "\\Observer";
inline constexpr const char* PlacesSettingsKey = "\\Observing Places";

// What the settings hold: the site, and a sentence for each value that was
// ignored because the site dialog would refuse it (a latitude or longitude
// so leaves no site; a height leaves 0 m in its place; a time zone the
// database does not know leaves the computer's zone). Settings saved
// without a zone take the computer's, silently: that was the zone then.
struct TStoredSite {
    std::optional<TObservingSite> site;
    std::vector<std::string> problems;
};

// Read with the site dialog's own rules and ranges; never throws, as the
// settings store does not.
TStoredSite LoadObservingSite(const config::TFreeBase& store);
void SaveObservingSite(config::TFreeBase& store, const TObservingSite& site);

// The user's own places, in the order kept; a place whose values the dialog
// would refuse is passed over.
std::vector<TPlace> LoadOwnPlaces(const config::TFreeBase& store);
void SaveOwnPlaces(config::TFreeBase& store, const std::vector<TPlace>& places);

}  // namespace observing
