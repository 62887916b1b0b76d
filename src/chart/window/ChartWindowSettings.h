#pragma once

#include <string>

// The chart window's placement, navigation panel and its 61 colours and 61
// option flags in the settings store, all integer entries below a base key
// ("\Star Chart" for the window). An inactive store reads defaults and
// ignores writes.

namespace config {
class TFreeBase;
}

class TStarChartFrm;

inline constexpr const char* ChartSettingsKey = "\\Star Chart";

void LoadChartSettings(TStarChartFrm& frame, const config::TFreeBase& store,
                       const std::string& base = ChartSettingsKey);
void SaveChartSettings(TStarChartFrm& frame, config::TFreeBase& store, const std::string& base = ChartSettingsKey);
