#include "chart/window/ChartWindowSettings.h"

#include "app/WindowPlaceSettings.h"
#include "chart/window/ChartNavPanel.h"
#include "chart/window/StarChartFrm.h"
#include "config/FreeBase.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int PanelLeftDefault = 10;
constexpr int PanelTopDefault = 50;
// The context menu's "Keep labels apart", 1 (the default) or 0.
constexpr const char* KeepLabelsApartKey = "\\Labels\\KeepApart";

std::string colorKey(const std::string& base, int index) {
    return base + "\\Colors\\Color" + std::to_string(index);
}

std::string flagKey(const std::string& base, int index) {
    return base + "\\Flags\\Flags" + std::to_string(index);
}

}  // namespace

void LoadChartSettings(TStarChartFrm& frame, const config::TFreeBase& store, const std::string& base) {
    // The window's outer place, title bar and frame included.
    frame.Place().Restore(ReadStoredPlace(store, base));

    TChartNavPanel* panel = frame.ControlPanel();
    panel->SetCollapsed(store.ReadInteger(base + "\\ToolPanel\\Collapsed", 1) != 0);
    // The panel within the window, where it can be grabbed.
    const int left = store.ReadInteger(base + "\\ToolPanel\\Left", PanelLeftDefault);
    const int top = store.ReadInteger(base + "\\ToolPanel\\Top", PanelTopDefault);
    panel->move(std::clamp(left, 0, std::max(0, frame.width() - panel->width())),
                std::clamp(top, 0, std::max(0, frame.height() - panel->height())));

    chart::TChartElements& elements = frame.Elements();
    for (int i = 0; i < chart::ChartElementCount; ++i) {
        const auto current = static_cast<std::int32_t>(elements.GetColor(i));
        elements.SetColor(i, static_cast<chart::TArgb>(store.ReadInteger(colorKey(base, i), current)));
    }
    for (int i = 0; i < chart::ChartElementCount; ++i)
        elements.SetOption(i, store.ReadInteger(flagKey(base, i), 1) != 0);
    frame.SetKeepLabelsApart(store.ReadInteger(base + KeepLabelsApartKey, 1) != 0);
}

void SaveChartSettings(TStarChartFrm& frame, config::TFreeBase& store, const std::string& base) {
    WriteStoredPlace(store, base, frame.Place().Current());
    const TChartNavPanel* panel = frame.ControlPanel();
    store.WriteInteger(base + "\\ToolPanel\\Left", panel->x());
    store.WriteInteger(base + "\\ToolPanel\\Top", panel->y());
    store.WriteInteger(base + "\\ToolPanel\\Collapsed", panel->Collapsed() ? 1 : 0);
    // The user's colours, also while night vision shows others.
    const chart::TChartElements& elements = frame.Elements();
    for (int i = 0; i < chart::ChartElementCount; ++i)
        store.WriteInteger(colorKey(base, i), static_cast<std::int32_t>(frame.UserColor(i)));
    for (int i = 0; i < chart::ChartElementCount; ++i)
        store.WriteInteger(flagKey(base, i), elements.GetOption(i) ? 1 : 0);
    store.WriteInteger(base + KeepLabelsApartKey, frame.KeepLabelsApart() ? 1 : 0);
}
