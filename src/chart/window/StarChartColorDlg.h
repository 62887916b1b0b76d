#pragma once

#include "chart/engine/ColorSchemeFile.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <map>
#include <optional>
#include <string>

class QComboBox;
class QToolButton;

// "Colors": 14 of the chart's 61 colour slots, each in a picker of 40
// preset colours and "More Colors...", and colour scheme files. Holds its
// own copy of all 61 slots in system colour form (0x00BBGGRR).
class TStarChartColorDlg : public QDialog {
    Q_OBJECT
public:
    // The colour chooser behind "More Colors...": the colour chosen, or
    // nullopt when the user cancels.
    using TColorChooser = std::function<std::optional<QColor>(const QColor& initial)>;
    static constexpr int MoreColorsItem = 40;

    // Scheme files are offered in the data folder.
    explicit TStarChartColorDlg(const std::string& dataFolder, QWidget* parent = nullptr);

    // Night colours: red presets, swatches dimmed by the night's steps as
    // the chart shows them, and "More Colors..." asking for a red level
    // instead of the full colour chooser, so that nothing bright appears;
    // false brings the day's presets and chooser back. A switch between
    // the two is followed by setting every colour of the other set.
    void ShowNightColors(bool night, int dimSteps);
    bool EditsNightColors() const { return night_; }

    void SetColor(int index, chart::TColorRef value);
    chart::TColorRef GetColor(int index) const;
    QComboBox* Picker(int index) const;
    void SetColorChooser(TColorChooser chooser) { chooser_ = std::move(chooser); }

    // Every slot whose key the file has; a missing file changes nothing. A
    // file that cannot be read throws std::runtime_error.
    void LoadColorScheme(const std::string& path);
    // Replaces the 61 keys in place in an existing file, keeping the rest;
    // std::runtime_error when the file cannot be written.
    void SaveColorScheme(const std::string& path) const;

    void SBLoadColorSchemeClick();
    void SBSaveColorSchemeClick();

private:
    QComboBox* addPicker(int index);
    void fillPicker(QComboBox* picker) const;
    QIcon swatchOf(const QColor& color) const;
    void pickerActivated(int index, int item);
    void showPickerColor(QComboBox* picker, chart::TColorRef value);
    void reportError(const std::exception& error);
    void useDayChooser();

    std::string dataFolder_;
    chart::TColorRefs colors_{};
    std::map<int, QComboBox*> pickers_;
    TColorChooser chooser_;
    bool night_ = false;
    int dimSteps_ = 0;
};
