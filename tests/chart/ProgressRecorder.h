/*
 * Records each progress call a loader makes: begins and ends as text in order, percentages apart,
 * and open as begins minus ends, so zero means every begun progress was closed.
 */
#pragma once

#include "chart/engine/ChartProgress.h"

#include <string>
#include <vector>

// Records the calls a loader makes to the chart's progress window.
class ProgressRecorder : public chart::TChartProgress {
public:
    void BeginProgress(const std::string& message, bool force) override {
        calls.push_back("begin " + message + (force ? " (forced)" : ""));
        ++open;
    }
    void SetProgress(int percent) override {
        percents.push_back(percent);
    }
    void EndProgress() override {
        calls.push_back("end");
        --open;
    }

    std::vector<std::string> calls;
    std::vector<int> percents;
    int open = 0;
};
