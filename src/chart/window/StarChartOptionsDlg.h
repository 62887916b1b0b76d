#pragma once

#include "chart/engine/ChartElements.h"

#include <QDialog>

#include <array>
#include <map>
#include <string>

class QCheckBox;

// "Options": which parts of the chart are drawn, whether the optional data
// files are read and whether the progress window may appear. Keeps its own
// copy of all 61 flags; only 19 have a check box.
class TStarChartOptionsDlg : public QDialog {
    Q_OBJECT
public:
    // The data folder decides whether the faint-star and deep-sky boxes can
    // be used.
    explicit TStarChartOptionsDlg(const std::string& dataFolder, QWidget* parent = nullptr);

    void SetOption(int index, bool on);
    bool GetOption(int index) const;
    // The box carrying the flag index, or nullptr.
    QCheckBox* Box(int index) const;

private:
    QCheckBox* addBox(int index, const char* caption, const char* name);
    void updateEnabled();

    std::array<bool, chart::ChartElementCount> flags_{};
    std::map<int, QCheckBox*> boxes_;
    bool faintFile_ = false;
    bool deepSkyFile_ = false;
};
