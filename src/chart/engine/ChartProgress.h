#pragma once

#include <cstddef>
#include <string>

// The chart's progress window as the engine sees it. The chart window
// implements it with its progress form; the command-line tool and the tests
// use TNoProgress.

namespace chart {

inline constexpr const char* ReadingStarsMessage = "Reading stars from BSC. Please wait.";
inline constexpr const char* ReadingFaintStarsMessage = "Reading faint stars. Please wait.";
inline constexpr const char* CreatingChartMessage = "Creating chart. Please wait.";

class TChartProgress {
public:
    virtual ~TChartProgress() = default;
    // Opens the progress window with the message when that is allowed (see
    // ProgressWindowAllowed) and sets its bar to 0.
    virtual void BeginProgress(const std::string& message, bool force) = 0;
    // Moves the bar, when a progress window is open.
    virtual void SetProgress(int percent) = 0;
    // Closes the progress window, when one is open.
    virtual void EndProgress() = 0;
};

class TNoProgress final : public TChartProgress {
public:
    void BeginProgress(const std::string&, bool) override {}
    void SetProgress(int) override {}
    void EndProgress() override {}
};

// The window may appear once the bright-star list has been read, and then
// when forced or when the progress option (ceProgress) is on.
bool ProgressWindowAllowed(bool force, bool progressOption, bool starsLoaded);

// round(index · 100 / count), ties to even; 0 for an empty count.
int ProgressPercent(std::size_t index, std::size_t count);

// Begins on construction and ends when the work ends, by an exception too.
class TProgressScope {
public:
    TProgressScope(TChartProgress& progress, const std::string& message, bool force);
    ~TProgressScope();
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;

    // Passes round(index · 100 / count) on when it differs from the last
    // value passed, so a long loop does not call the window for nothing.
    void Step(std::size_t index, std::size_t count);

private:
    TChartProgress& progress_;
    int last_ = 0;
};

}  // namespace chart
