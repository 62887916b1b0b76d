#include "datasheet/DataSheetChart.h"

#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/ChartViewport.h"
#include "chart/engine/ColorSchemeFile.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/engine/SkyObjects.h"
#include "chart/render/ChartImageFile.h"
#include "chart/render/ChartRenderer.h"

#include <filesystem>

namespace datasheet {

struct TDataSheetChart::TState {
    chart::TChartElements defaults;
    chart::TSkyObjects sky;
    double jd = 0;
};

TDataSheetChart::TDataSheetChart(const std::string& dataFolder, double epochJD) : state_(std::make_unique<TState>()) {
    chart::TNoProgress progress;
    state_->sky.LoadFromDataFolder(dataFolder, state_->defaults, progress);
    state_->sky.SetEpoch(epochJD);
    state_->jd = epochJD;
}

TDataSheetChart::~TDataSheetChart() = default;

bool TDataSheetChart::Render(int hr, const std::string& schemePath, const std::string& imagePath) {
    chart::TChartView view;
    if (!chart::CenterOnStar(view, state_->sky.StarSlots(), hr, state_->jd)) return false;

    // Each picture starts from the chart's own colours, so one scheme's
    // entries never leak into the next picture.
    chart::TChartElements elements = state_->defaults;
    if (!schemePath.empty() && std::filesystem::is_regular_file(schemePath))
        chart::ApplyColorSchemeFile(schemePath, elements);

    chart::TNoProgress progress;
    chart::TS2CTransformer transformer;
    transformer.SetRadius(chart::InitialChartRadius);
    chart::ApplyViewCenter(view, transformer);
    chart::TChartRenderer renderer(state_->sky, elements, transformer, progress);
    chart::SaveChartImage(renderer, imagePath, ChartPictureWidth, ChartPictureHeight, view.ViewAngle);
    return true;
}

}  // namespace datasheet
