#pragma once

#include "chart/engine/ChartProgress.h"

#include <functional>
#include <memory>

class QWidget;
class TProgressForm;

// The engine's progress calls shown in a progress form, opened only when
// the engine's rule allows it (forced, or the progress option on once the
// bright stars are in).
class TChartProgressWindow final : public chart::TChartProgress {
public:
    // Both functions are asked at each BeginProgress: the option and the
    // loaded state change while the window lives.
    TChartProgressWindow(QWidget* owner, std::function<bool()> progressOption, std::function<bool()> starsLoaded);
    ~TChartProgressWindow() override;

    void BeginProgress(const std::string& message, bool force) override;
    void SetProgress(int percent) override;
    void EndProgress() override;

    bool Open() const { return form_ != nullptr; }
    // While quiet no form opens, whatever the option says.
    void SetQuiet(bool quiet) { quiet_ = quiet; }

private:
    QWidget* owner_;
    std::function<bool()> progressOption_;
    std::function<bool()> starsLoaded_;
    std::unique_ptr<TProgressForm> form_;
    bool quiet_ = false;
};

// Keeps the progress form closed while it lives.
class TQuietChartProgress {
public:
    explicit TQuietChartProgress(TChartProgressWindow& progress) : progress_(progress) { progress_.SetQuiet(true); }
    ~TQuietChartProgress() { progress_.SetQuiet(false); }
    TQuietChartProgress(const TQuietChartProgress&) = delete;
    TQuietChartProgress& operator=(const TQuietChartProgress&) = delete;

private:
    TChartProgressWindow& progress_;
};
