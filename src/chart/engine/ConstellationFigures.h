#pragma once

#include "chart/engine/SlotTables.h"

#include <array>
#include <cstdint>

// The constellation tables built into the chart: the stick figures as HR
// numbers of catalogue stars, and the centre and field of view of each
// constellation for labels and navigation.

namespace chart {

// HR numbers and separators: 0 or −1 means the next entry starts a new
// polyline; consecutive HR numbers are joined by straight lines. 89 groups,
// each closed by −1; the table begins with 0.
inline constexpr int ConstellationFigureCount = 1073;
extern const std::array<std::int16_t, ConstellationFigureCount> ConstellationFigures;

// J2000.0 place in degrees and field of view in degrees.
struct TConstellationCenter {
    float RA = 0;
    float Dec = 0;
    float FOV = 0;
};

// One-based: rows 1..88 are the constellations by index, row 89 is Serpens
// Cauda (the second label of Serpens); element 0 is unused.
inline constexpr int ConstellationCenterCount = 89;
extern const std::array<TConstellationCenter, ConstellationCenterCount + 1> ConstellationCenters;

// True only when every HR number of ConstellationFigures has a star in the
// slots: a figure with a missing star would be drawn wrongly, so then none
// is drawn.
bool ConstellationFiguresComplete(const TStarSlots& slots);

}  // namespace chart
