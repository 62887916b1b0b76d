#pragma once

#include "observing/ObservingSite.h"

#include <optional>
#include <string>
#include <vector>

// The observing site in the settings store, under "\Observer": the name,
// latitude and longitude in decimal degrees and the height in metres, as
// texts with a point. No latitude there means no site has been set.

namespace config {
class TFreeBase;
}

namespace observing {

inline constexpr const char* ObserverSettingsKey = "\\Observer";

// What the settings hold: the site, and a sentence for each value that was
// ignored because the site dialog would refuse it (a latitude or longitude
// so leaves no site; a height leaves 0 m in its place).
struct TStoredSite {
    std::optional<TObservingSite> site;
    std::vector<std::string> problems;
};

// Read with the site dialog's own rules and ranges; never throws, as the
// settings store does not.
TStoredSite LoadObservingSite(const config::TFreeBase& store);
void SaveObservingSite(config::TFreeBase& store, const TObservingSite& site);

}  // namespace observing
