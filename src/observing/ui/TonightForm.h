#pragma once

#include "observing/ObservingSite.h"
#include "observing/TonightList.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class TObservingClock;
class TObservingTimeControl;
class TTonightFilterBar;
class TTonightTableModel;
class TWindowPlace;

namespace config {
class TFreeBase;
}

// What the other windows do for a row or for the list; an empty function
// leaves its command disabled.
struct TTonightActions {
    std::function<void(int hr)> selectStar;  // in the main window
    std::function<void(const observing::TTonightRow& row)> centreChart;
    std::function<void(int hr)> starVisibility;
    std::function<void(astro::TBody body)> bodyVisibility;
    std::function<void(const observing::TTonightRow& row)> deepSkyVisibility;
    // The booklet of the rows, in the order shown, for the list's night.
    std::function<void(const std::vector<observing::TTonightRow>& rows, const observing::TTonightList& list)> booklet;
};

// "Tonight": what is well placed in the dark sky of the site on the night of
// the observing time, as a sortable table with the list's filters, the
// row's commands (select, centre the chart, Visibility) and the list's
// (booklet, CSV, SkySafari list). Times on the site's clock.
class TTonightForm : public QWidget {
public:
    TTonightForm(const std::string& dataFolder, TObservingClock& clock, QWidget* parent = nullptr);
    ~TTonightForm() override;

    // The site the list is for, asked at each refresh; none: the window says
    // how to set one.
    void SetSiteSource(std::function<std::optional<observing::TObservingSite>()> source);
    void SetActions(TTonightActions actions);
    // The window's place, whether it was open, its filters and its sort
    // order, from the store; written back by SaveSettings and when the
    // window is destroyed.
    void SetSettingsStore(config::TFreeBase& store);
    void SaveSettings();

    // Shows the window, the list computed anew.
    void ShowTonight();
    // The list for the site and night as the filters say now.
    void Refresh();

    // The save dialog (the proposed name and the filter; the name chosen,
    // empty when cancelled) and where a failure is reported; tests replace them.
    using FileDialog = std::function<QString(const QString& proposed, const QString& filter)>;
    void SetFileDialog(FileDialog dialog) { fileDialog_ = std::move(dialog); }
    void SetErrorReporter(std::function<void(const QString&)> report) { report_ = std::move(report); }

    const observing::TTonightList& List() const { return list_; }
    const TTonightTableModel& Model() const { return *model_; }
    QTableView& Table() const { return *table_; }
    TTonightFilterBar& Filters() const { return *filters_; }
    // The row commands for the row, as its context menu offers them.
    QMenu& RowMenu(int row);
    // The row's default command, as a double-click runs it.
    void ActivateRow(int row);
    void ExportCsv();
    void ExportSkyList();
    void MakeBooklet();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool loadSources();
    std::string zone() const;
    void showList();
    void showNight();
    void exportText(const QString& proposed, const QString& filter, const std::string& content);
    void reportError(const QString& message) const;

    std::string dataFolder_;
    TObservingClock& clock_;
    std::function<std::optional<observing::TObservingSite>()> siteSource_;
    std::optional<observing::TObservingSite> site_;
    TTonightActions actions_;
    std::unique_ptr<observing::TTonightSources> sources_;
    QString sourceError_;
    observing::TTonightList list_;
    config::TFreeBase* store_ = nullptr;
    bool settingsSaved_ = false;
    FileDialog fileDialog_;
    std::function<void(const QString&)> report_;

    QLabel* siteLabel_ = nullptr;
    QLabel* nightLabel_ = nullptr;
    TObservingTimeControl* timeControl_ = nullptr;
    TTonightFilterBar* filters_ = nullptr;
    QTableView* table_ = nullptr;
    TTonightTableModel* model_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* reason_ = nullptr;
    QPushButton* booklet_ = nullptr;
    QPushButton* csv_ = nullptr;
    QPushButton* skyList_ = nullptr;
    QMenu* rowMenu_ = nullptr;
    TWindowPlace* place_ = nullptr;
};
