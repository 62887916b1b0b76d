/*
 * Builds the chart's night colour sets by laying scheme files over a scratch copy of the given
 * colours, writes the user's night scheme back into its file, and dims colours the way the night
 * screen does. Each loader works on a local TChartElements, so the caller's colours change only
 * through the returned set.
 */
#include "chart/window/NightChartColors.h"

#include "app/NightVision.h"
#include "chart/engine/ColorSchemeFile.h"
#include "chart/engine/IniFile.h"

#include <QColor>

namespace chart {

TChartColors LoadNightColors(const std::filesystem::path& defaultScheme, const std::filesystem::path& userScheme,
                             const TChartColors& colors) {
    TChartElements scratch;
    scratch.SetColors(colors);
    // The user's file is applied second, so where both files name a slot, the user's colour wins
    // over the default scheme's.
    ApplyColorSchemeFile(defaultScheme, scratch);
    ApplyColorSchemeFile(userScheme, scratch);
    return scratch.Colors();
}

TBodyColors LoadNightBodyColors(const std::filesystem::path& defaultScheme, const TBodyColors& colors) {
    TChartElements scratch;
    scratch.SetBodyColors(colors);
    ApplyColorSchemeFile(defaultScheme, scratch);
    return scratch.BodyColors();
}

void SaveNightColors(const std::filesystem::path& userScheme, const TChartColors& colors) {
    TColorRefs refs{};
    for (std::size_t i = 0; i < refs.size(); ++i) refs[i] = ArgbToColorRef(colors[i]);
    TIniFile file = TIniFile::Load(userScheme);
    WriteColorScheme(file, refs);
    file.Save(userScheme);
}

TArgb DimmedColor(TArgb colour, int dimSteps) {
    // The same halving as the rest of the night screen, so the chart and
    // the windows around it dim alike.
    return TNightVision::DimColor(QColor::fromRgba(colour), dimSteps).rgba();
}

}  // namespace chart
