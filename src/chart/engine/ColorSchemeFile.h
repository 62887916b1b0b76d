#pragma once

#include "chart/engine/ChartElements.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

// Colour scheme files (*.csf): an INI text with one section "Colors" and one
// key per colour slot, Color0 to Color60, each an integer in the system
// colour form 0x00BBGGRR (red in the low byte, no alpha) written in decimal;
// and the bodies' colours in the same form under ColorSun, ColorMoon,
// ColorMercury … (BodyColorSchemeKey), which older files lack.

namespace chart {

class TIniFile;

inline constexpr const char* ColorSchemeSection = "Colors";

// A colour in the system form 0x00BBGGRR.
using TColorRef = std::uint32_t;
using TColorRefs = std::array<TColorRef, ChartElementCount>;

// Blue, green and red bytes of the ARGB colour in system order; alpha dropped.
TColorRef ArgbToColorRef(TArgb argb);
// Always opaque.
TArgb ColorRefToArgb(TColorRef value);

// "Color" + index.
std::string ColorSchemeKey(TChartElement index);

// "Color" + the body's name: ColorSun, ColorJupiter.
std::string BodyColorSchemeKey(astro::TBody body);

// Every slot whose key is present with an integer value takes that value;
// a missing key or a value that is not an integer leaves the slot as it is.
void ReadColorScheme(const TIniFile& file, TColorRefs& colors);
// Color0..Color60 written into the section: existing keys replaced in
// place, missing ones added; other content of the file kept.
void WriteColorScheme(TIniFile& file, const TColorRefs& colors);

// The scheme of the file applied to the chart's slots and bodies, each
// present key giving ColorRefToArgb of its value. A missing file changes nothing;
// a file that cannot be read throws std::runtime_error.
void ApplyColorSchemeFile(const std::filesystem::path& path, TChartElements& elements);

}  // namespace chart
