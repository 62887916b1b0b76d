#pragma once

#include "chart/engine/ChartElements.h"

#include <array>
#include <filesystem>

// The chart's night colours, kept apart from the day ones: the data
// folder's red night scheme is the default, the user's own night scheme in
// the settings folder overrides it key by key.

namespace chart {

inline constexpr const char* NightSchemeFileName = "red-night.csf";
inline constexpr const char* UserNightSchemeFileName = "user-night.csf";

// The colours of the default scheme with the user's over them; slots that
// neither names keep the given colours. A missing file changes nothing; a
// file that cannot be read throws std::runtime_error.
TChartColors LoadNightColors(const std::filesystem::path& defaultScheme, const std::filesystem::path& userScheme,
                             const TChartColors& colors);
// The bodies' night colours: the default scheme's over the given ones (the
// user's night scheme holds no bodies' colours).
TBodyColors LoadNightBodyColors(const std::filesystem::path& defaultScheme, const TBodyColors& colors);
// The user's night scheme written (through the program's file writer),
// keeping whatever else the file holds; std::runtime_error naming the file
// when it cannot be written.
void SaveNightColors(const std::filesystem::path& userScheme, const TChartColors& colors);
// Each colour's red, green and blue halved once a step; alpha kept.
TArgb DimmedColor(TArgb colour, int dimSteps);
// The same for every colour of a set (the chart's slots, the bodies').
template <std::size_t N>
std::array<TArgb, N> DimmedColors(std::array<TArgb, N> colors, int dimSteps) {
    for (TArgb& colour : colors) colour = DimmedColor(colour, dimSteps);
    return colors;
}

}  // namespace chart
