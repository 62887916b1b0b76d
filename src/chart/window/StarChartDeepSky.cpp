#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/DeepSkyLookup.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/TypedValueReader.h"
#include "chart/window/StarChartFrm.h"

#include <filesystem>

// The chart's part in finding deep-sky objects by name: the main window's
// search and the Go to dialog's object page come here.

const chart::TDeepSkyObject* TStarChartFrm::deepSkyObjectNamed(const std::string& text) {
    if (sky_.DeepSkyLoaded()) return chart::FindDeepSkyObject(sky_.DeepSkySlots(), text);
    // Switched off in the options, the objects are not read with the chart;
    // a search still finds them.
    if (unshownDeepSky_.empty()) {
        const std::filesystem::path path = std::filesystem::path(dataFolder_) / chart::DeepSkyFileName;
        std::error_code error;
        if (!std::filesystem::exists(path, error)) return nullptr;
        const std::vector<char> bytes = chart::ReadDataFile(path);
        chart::TDeepSkySlots objects(chart::DeepSkySlotCount);
        chart::TTypedValueReader reader(bytes, path.string());
        chart::ReadDeepSkyObjects(reader, objects);
        unshownDeepSky_ = std::move(objects);
    }
    for (const auto& object : unshownDeepSky_)
        if (object) object->UpdateToEpoch(epoch_);
    return chart::FindDeepSkyObject(unshownDeepSky_, text);
}

bool TStarChartFrm::ShowDeepSkyObject(const std::string& text) {
    const chart::TDeepSkyObject* object = deepSkyObjectNamed(text);
    if (!object) return false;
    if (!isVisible()) SetChartVisible(true);
    raise();
    marked_ = {object->RA(), object->Dec()};
    GoToPosition(chart::DeepSkyViewAngle(*object), object->Dec(), object->RA());
    StartStarMark();
    setStatusPanel(5, QString::fromStdString(chart::DeepSkyDescription(*object)));
    return true;
}
