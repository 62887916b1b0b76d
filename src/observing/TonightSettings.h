#pragma once

#include "observing/TonightList.h"

// The Tonight window's filters and sort order in the settings store, under
// "\Tonight" beside its place: "Min Altitude" (degrees) and "Min Minutes"
// as integers, "Darkness" as its word, "Moonless" and "Magnitude Limit" as
// 0 or 1, "Magnitude" as a text with a point, "Kinds" as the command line's
// kind words separated by commas ("all" for every kind), "Constellation" as
// its IAU abbreviation (empty for all), "Sort Column" as the column's word
// and "Sort Descending" as 0 or 1.

namespace config {
class TFreeBase;
}

namespace observing {

inline constexpr const char* TonightSettingsKey = "\\Tonight";

// The ranges the window's controls take.
inline constexpr int TonightLowestAltitude = 0;
inline constexpr int TonightHighestAltitude = 89;
inline constexpr int TonightMostMinutes = 1440;
inline constexpr double TonightBrightestLimit = -5;
inline constexpr double TonightFaintestLimit = 20;

struct TTonightView {
    TTonightCriteria criteria;
    // The limit's value, kept while the limit is off; criteria.magnitudeLimit
    // holds it while on.
    double magnitude = 4;
    TTonightColumn sortColumn = TTonightColumn::Best;
    bool descending = false;
};

// Each value on its own: one that is missing, of the wrong type, unreadable
// or outside the controls' ranges leaves its default and the others as
// stored. Never throws, as the settings store does not.
TTonightView LoadTonightView(const config::TFreeBase& store);
void SaveTonightView(config::TFreeBase& store, const TTonightView& view);

}  // namespace observing
