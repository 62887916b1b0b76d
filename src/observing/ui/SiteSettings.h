#pragma once

#include "observing/ObservingSite.h"

#include <optional>

// The observing site in the settings store, under "\Observer": the name,
// latitude and longitude in decimal degrees and the height in metres, as
// texts with a point. No latitude there means no site has been set.

namespace config {
class TFreeBase;
}

namespace observing {

inline constexpr const char* ObserverSettingsKey = "\\Observer";

std::optional<TObservingSite> LoadObservingSite(const config::TFreeBase& store);
void SaveObservingSite(config::TFreeBase& store, const TObservingSite& site);

}  // namespace observing
