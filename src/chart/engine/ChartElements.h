#pragma once

#include <array>
#include <cstdint>

// Every layer of the chart is switched by an option flag and coloured from a
// colour slot; both share one index space, 0..60. Only the named indices
// have a meaning for drawing; the others are kept, copied and stored all
// the same.

namespace chart {

using TChartElement = int;

inline constexpr int ChartElementCount = 61;

inline constexpr TChartElement ceUmbra = 19;
inline constexpr TChartElement ceStars = 20;
inline constexpr TChartElement ceStarNames = 21;
inline constexpr TChartElement ceBayerLetters = 22;
inline constexpr TChartElement ceFlamsteedNumbers = 23;
inline constexpr TChartElement ceFaintStars = 24;
inline constexpr TChartElement ceDeepSky = 30;
inline constexpr TChartElement ceOpenClusters = 31;
inline constexpr TChartElement ceGlobularClusters = 32;
inline constexpr TChartElement ceNebulae = 33;
inline constexpr TChartElement cePlanetaryNebulae = 34;
inline constexpr TChartElement ceGalaxies = 35;
inline constexpr TChartElement ceGalaxyClusters = 36;
inline constexpr TChartElement ceConBoundaries = 40;
inline constexpr TChartElement ceConNames = 41;
inline constexpr TChartElement ceConstellations = 42;
inline constexpr TChartElement ceBackground = 50;
inline constexpr TChartElement ceGrid = 51;
inline constexpr TChartElement ceChartCircle = 52;
inline constexpr TChartElement ceEcliptic = 53;
inline constexpr TChartElement ceProgress = 55;
inline constexpr TChartElement ceLegend = 57;

// ARGB, 0xAARRGGBB (0xFF alpha = opaque).
using TArgb = std::uint32_t;

// The colour every slot has before its own default is applied.
inline constexpr TArgb NoChartColor = 0x00FFFFFF;

// The default colour of each slot.
TArgb DefaultChartColor(TChartElement element);

using TChartColors = std::array<TArgb, ChartElementCount>;

class TChartElements {
public:
    // With the defaults (ResetChartElements).
    TChartElements();

    // Indices outside 0..60 throw std::out_of_range.
    TArgb GetColor(TChartElement element) const;
    void SetColor(TChartElement element, TArgb color);
    // Every slot's colour at once.
    const TChartColors& Colors() const { return colors_; }
    void SetColors(const TChartColors& colors) { colors_ = colors; }
    bool GetOption(TChartElement element) const;
    void SetOption(TChartElement element, bool on);

    // Every slot to its default colour, every flag on.
    void ResetChartElements();

private:
    TChartColors colors_{};
    std::array<bool, ChartElementCount> options_{};
};

}  // namespace chart
