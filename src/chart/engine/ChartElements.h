#pragma once

#include "astro/SolarSystemBodies.h"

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
// The Sun, the Moon and the planets: an option flag only; each body has a
// colour of its own beside the slots (BodyColor).
inline constexpr TChartElement ceSolarSystem = 25;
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

// The colours of the Sun, the Moon and the planets, in astro::AllBodies
// order: kept beside the numbered slots, so that colour scheme files and
// settings written before the bodies were drawn read as they always did
// and leave the bodies their defaults.
inline constexpr int BodyColorCount = static_cast<int>(astro::AllBodies.size());
using TBodyColors = std::array<TArgb, BodyColorCount>;
TArgb DefaultBodyColor(astro::TBody body);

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
    TArgb BodyColor(astro::TBody body) const { return bodyColors_[static_cast<std::size_t>(body)]; }
    void SetBodyColor(astro::TBody body, TArgb color) { bodyColors_[static_cast<std::size_t>(body)] = color; }
    const TBodyColors& BodyColors() const { return bodyColors_; }
    void SetBodyColors(const TBodyColors& colors) { bodyColors_ = colors; }
    bool GetOption(TChartElement element) const;
    void SetOption(TChartElement element, bool on);

    // Every slot and body to its default colour, every flag on.
    void ResetChartElements();

private:
    TChartColors colors_{};
    TBodyColors bodyColors_{};
    std::array<bool, ChartElementCount> options_{};
};

}  // namespace chart
