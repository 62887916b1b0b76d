#include "chart/engine/ColorSchemeFile.h"

#include "chart/engine/IniFile.h"

namespace chart {

namespace {

// Calls use(slot, value) for every slot whose key holds an integer.
template <typename Use>
void forEachSchemeColor(const TIniFile& file, Use use) {
    for (TChartElement i = 0; i < ChartElementCount; ++i) {
        const auto text = file.ReadString(ColorSchemeSection, ColorSchemeKey(i));
        if (!text) continue;
        if (const auto value = ParseIniInteger(*text)) use(i, static_cast<TColorRef>(*value));
    }
}

}  // namespace

TColorRef ArgbToColorRef(TArgb argb) {
    const TColorRef red = (argb >> 16) & 0xFF;
    const TColorRef green = (argb >> 8) & 0xFF;
    const TColorRef blue = argb & 0xFF;
    return (blue << 16) | (green << 8) | red;
}

TArgb ColorRefToArgb(TColorRef value) {
    const TArgb red = value & 0xFF;
    const TArgb green = (value >> 8) & 0xFF;
    const TArgb blue = (value >> 16) & 0xFF;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

std::string ColorSchemeKey(TChartElement index) { return "Color" + std::to_string(index); }

std::string BodyColorSchemeKey(astro::TBody body) { return "Color" + std::string(astro::BodyName(body)); }

void ReadColorScheme(const TIniFile& file, TColorRefs& colors) {
    forEachSchemeColor(file, [&](TChartElement i, TColorRef value) { colors[static_cast<std::size_t>(i)] = value; });
}

void WriteColorScheme(TIniFile& file, const TColorRefs& colors) {
    // Written as the signed 32-bit integer the INI reader takes back: a
    // value with its top bit set (read from "0xFFFFFFFF", say) would
    // otherwise be written as a decimal beyond its range and lost.
    for (TChartElement i = 0; i < ChartElementCount; ++i)
        file.WriteString(ColorSchemeSection, ColorSchemeKey(i),
                         std::to_string(static_cast<std::int32_t>(colors[static_cast<std::size_t>(i)])));
}

void ApplyColorSchemeFile(const std::filesystem::path& path, TChartElements& elements) {
    const TIniFile file = TIniFile::Load(path);
    forEachSchemeColor(file, [&](TChartElement i, TColorRef value) { elements.SetColor(i, ColorRefToArgb(value)); });
    for (const astro::TBody body : astro::AllBodies) {
        const auto text = file.ReadString(ColorSchemeSection, BodyColorSchemeKey(body));
        if (!text) continue;
        if (const auto value = ParseIniInteger(*text))
            elements.SetBodyColor(body, ColorRefToArgb(static_cast<TColorRef>(*value)));
    }
}

}  // namespace chart
