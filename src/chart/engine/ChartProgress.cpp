#include "chart/engine/ChartProgress.h"

#include <cmath>

namespace chart {

bool ProgressWindowAllowed(bool force, bool progressOption, bool starsLoaded) {
    return starsLoaded && (force || progressOption);
}

int ProgressPercent(std::size_t index, std::size_t count) {
    if (count == 0) return 0;
    return static_cast<int>(std::nearbyint(static_cast<double>(index) * 100.0 / static_cast<double>(count)));
}

TProgressScope::TProgressScope(TChartProgress& progress, const std::string& message, bool force)
    : progress_(progress) {
    progress_.BeginProgress(message, force);
}

TProgressScope::~TProgressScope() { progress_.EndProgress(); }

void TProgressScope::Step(std::size_t index, std::size_t count) {
    const int percent = ProgressPercent(index, count);
    if (percent == last_) return;
    last_ = percent;
    progress_.SetProgress(percent);
}

}  // namespace chart
