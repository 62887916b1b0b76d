#include "chart/window/ChartWindowSettings.h"

#include "chart/window/ChartNavPanel.h"
#include "chart/window/StarChartFrm.h"
#include "config/FreeBase.h"

#include <cstdint>

namespace {

constexpr int PanelLeftDefault = 10;
constexpr int PanelTopDefault = 50;

std::string colorKey(const std::string& base, int index) {
    return base + "\\Colors\\Color" + std::to_string(index);
}

std::string flagKey(const std::string& base, int index) {
    return base + "\\Flags\\Flags" + std::to_string(index);
}

}  // namespace

void LoadChartSettings(TStarChartFrm& frame, const config::TFreeBase& store, const std::string& base) {
    const QRect outer = frame.frameGeometry();
    const int left = store.ReadInteger(base + "\\Left", outer.left());
    const int top = store.ReadInteger(base + "\\Top", outer.top());
    const int width = store.ReadInteger(base + "\\Width", outer.width());
    const int height = store.ReadInteger(base + "\\Height", outer.height());
    frame.move(left, top);
    // The outer size less the frame the window manager adds.
    frame.resize(width - (outer.width() - frame.width()), height - (outer.height() - frame.height()));

    TChartNavPanel* panel = frame.ControlPanel();
    panel->move(store.ReadInteger(base + "\\ToolPanel\\Left", PanelLeftDefault),
                store.ReadInteger(base + "\\ToolPanel\\Top", PanelTopDefault));
    panel->SetCollapsed(store.ReadInteger(base + "\\ToolPanel\\Collapsed", 1) != 0);

    chart::TChartElements& elements = frame.Elements();
    for (int i = 0; i < chart::ChartElementCount; ++i) {
        const auto current = static_cast<std::int32_t>(elements.GetColor(i));
        elements.SetColor(i, static_cast<chart::TArgb>(store.ReadInteger(colorKey(base, i), current)));
    }
    for (int i = 0; i < chart::ChartElementCount; ++i)
        elements.SetOption(i, store.ReadInteger(flagKey(base, i), 1) != 0);
}

void SaveChartSettings(TStarChartFrm& frame, config::TFreeBase& store, const std::string& base) {
    const QRect outer = frame.frameGeometry();
    store.WriteInteger(base + "\\Left", outer.left());
    store.WriteInteger(base + "\\Top", outer.top());
    store.WriteInteger(base + "\\Width", outer.width());
    store.WriteInteger(base + "\\Height", outer.height());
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
}
