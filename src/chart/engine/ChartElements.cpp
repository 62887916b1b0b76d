#include "chart/engine/ChartElements.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace chart {

namespace {

constexpr std::pair<TChartElement, TArgb> SpecificDefaults[] = {
    // Slots without a drawing of their own.
    {0, 0xFF8080FF}, {1, 0xFFC0C0C0}, {3, 0xFFFF0000}, {4, 0xFF008080}, {5, 0xFFC0C0C0},
    {6, 0xFF008000}, {7, 0xFF800000}, {8, 0xFF808080}, {9, 0xFF808080}, {10, 0xFFFFFF00},
    {13, 0xFF0000FF}, {14, 0xFF808080}, {15, 0xFF808080}, {16, 0xFF808080}, {54, 0xFF8B0000},
    // The named elements.
    {ceUmbra, 0x80804030},
    {ceStars, 0xFFFFFFFF},
    {ceStarNames, 0xFFBDB76B},
    {ceOpenClusters, 0xFFB8860B},
    {ceGlobularClusters, 0xFFB8860B},
    {ceNebulae, 0xFF2F4F4F},
    {cePlanetaryNebulae, 0xFF8A2BE2},
    {ceGalaxies, 0xFF8B0000},
    {ceConBoundaries, 0xFF000060},
    {ceConNames, 0xFF404040},
    {ceConstellations, 0xFF556B2F},
    {ceBackground, 0xFF000000},
    {ceGrid, 0xFF303030},
    {ceChartCircle, 0xFF006400},
    {ceEcliptic, 0xFF800000},
};

// Near the colours the bodies show in a small telescope, bright enough on
// the black chart.
constexpr TBodyColors BodyDefaults = {
    0xFFFFD700,  // Sun: gold
    0xFFE8E8DC,  // Moon: pale grey
    0xFFB8A898,  // Mercury: grey-brown
    0xFFFFF4C8,  // Venus: cream
    0xFFE8603C,  // Mars: orange-red
    0xFFE8C88C,  // Jupiter: pale ochre
    0xFFD8C070,  // Saturn: yellow ochre
    0xFF90D8E0,  // Uranus: cyan
    0xFF6C8CF0,  // Neptune: blue
};

std::size_t slot(TChartElement element) {
    if (element < 0 || element >= ChartElementCount)
        throw std::out_of_range("chart element " + std::to_string(element) + " is outside 0.." +
                                std::to_string(ChartElementCount - 1));
    return static_cast<std::size_t>(element);
}

}  // namespace

TArgb DefaultChartColor(TChartElement element) {
    slot(element);
    for (const auto& [index, color] : SpecificDefaults)
        if (index == element) return color;
    return NoChartColor;
}

TArgb DefaultBodyColor(astro::TBody body) { return BodyDefaults[static_cast<std::size_t>(body)]; }

TChartElements::TChartElements() { ResetChartElements(); }

TArgb TChartElements::GetColor(TChartElement element) const { return colors_[slot(element)]; }

void TChartElements::SetColor(TChartElement element, TArgb color) { colors_[slot(element)] = color; }

bool TChartElements::GetOption(TChartElement element) const { return options_[slot(element)]; }

void TChartElements::SetOption(TChartElement element, bool on) { options_[slot(element)] = on; }

void TChartElements::ResetChartElements() {
    colors_.fill(NoChartColor);
    for (const auto& [index, color] : SpecificDefaults) colors_[static_cast<std::size_t>(index)] = color;
    bodyColors_ = BodyDefaults;
    options_.fill(true);
}

}  // namespace chart
