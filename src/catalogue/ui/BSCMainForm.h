#pragma once

#include "astro/FixStar.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/StarDetails.h"
#include "config/FreeBase.h"

#include <QWidget>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QAction;
class QMenu;
class QMenuBar;
class TChartWindowLink;
class TObservingWindowLink;
class TPDFDlg;
class TStarDetailPanel;
class TWindowPlace;
class TStarGrid;
class TStarResultModel;

// The application's main window: the catalogue result grid, the search box
// and the detail panel of the selected star. It owns the catalogue queries,
// the settings store and the current star. Closing it ends the program.
class TBSCMainForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 774;
    static constexpr int ClientHeight = 437;
    static constexpr int GridWidth = 351;
    static constexpr int DesignedLeft = 300;
    static constexpr int DesignedTop = 295;
    // The settings file, in the settings folder.
    static constexpr const char* SettingsFileName = "bsc.ini";

    // The catalogue and the settings file are looked up in the process's
    // data folder.
    explicit TBSCMainForm(QWidget* parent = nullptr);
    // The same in this folder (with a trailing separator); the settings file
    // is kept in settingsFolder, by default the data folder.
    explicit TBSCMainForm(const std::string& dataFolder, QWidget* parent = nullptr,
                          const std::string& settingsFolder = {});
    // Writes the window's settings and closes the settings store, which
    // writes the settings file.
    ~TBSCMainForm() override;

    static QString caption();
    static QString searchFailedMessage();
    // What an empty search for the name of the Sun, the Moon or a planet
    // says instead: where the chart shows it. Empty for any other text.
    static QString bodySearchMessage(const QString& text);

    // Runs a search and shows its result; errors are reported, not thrown.
    // The search box then shows the text, whoever asked for the search.
    void SearchCatalogue(const QString& text);
    // Selects one star by HR number, as a pick on the chart does: the search
    // box shows the search that lists it ("HR 7001").
    void SearchHR(int hr);
    // The search that made the list shown; what the booklet is called after,
    // not the text typed into the box since.
    const QString& listSearch() const { return listSearch_; }

    // The chart window to drive; set before the window is first shown. The
    // chart window must outlive this window's use of it.
    void setChartWindow(TChartWindowLink* chart);
    // Sets the chart toggle button up; the chart window calls it when it hides.
    void ReleaseChartButton();
    // Sets the chart toggle button down when another window showed the chart.
    void ChartShown();
    // The visibility window to drive, set before the window is first shown:
    // the star list's context menu then offers the site and the window.
    void setObservingWindow(TObservingWindowLink* observing);
    // Adds "Tonight..." with Ctrl+T to the Observing menu of the menu bar
    // (call it before addMenuBar); `open` shows the window.
    void addTonightAction(std::function<void()> open);
    // Adds "Booklet..." (the data sheets of the whole result in one
    // document) and "Export list..." (the result as a CSV file) to the star
    // list's context menu.
    void addExportActions();
    // Adds the application's night-vision switch to the star list's context
    // menu and to this window, where its shortcut then works.
    void addNightVisionAction(QAction* action);
    // The star list's context menu, for entries that sit beside the switch.
    QMenu& gridMenu() const { return *gridMenu_; }
    // Adds the menu bar above the client area, the window growing by its
    // height: every command of the window with its key, the entries of the
    // context menu being the same actions. Call it once the context menu's
    // entries are added; `brightness` (may be null) goes beside the
    // night-vision switch.
    void addMenuBar(QMenu* brightness);
    // The menu bar once added, else null.
    QMenuBar* menuBar() const { return menuBar_; }
    // The designed controls; as large as the window without a menu bar.
    QWidget* clientArea() const { return client_; }

    // Help and About as the window shows them; tests replace them.
    using HelpShower = std::function<void(const QString& keyword)>;
    void setHelpShower(HelpShower shower) { helpShower_ = std::move(shower); }

    const catalogue::TCatalogueQueries& queries() const { return queries_; }
    // The last search: condition, sort key and first grid column.
    const catalogue::TSearchPlan& searchState() const { return search_; }
    // What the detail panel shows for the current star.
    const catalogue::TStarDetails& currentDetails() const { return details_; }
    const astro::TFixStar& currentStar() const { return CurrentStar; }
    astro::Extended currentEpoch() const { return CurrentEpoch; }
    const std::string& colourProfilePath() const { return ColourProfilePath; }
    config::TFreeBase& settingsStore() { return Cfg; }

    // The save dialog of "Export list..." (the chosen name, empty when
    // cancelled); tests replace it.
    using ListFileDialog = std::function<QString(const QString& proposed)>;
    void setListFileDialog(ListFileDialog dialog) { listFileDialog_ = std::move(dialog); }

    // The message of an empty result goes here; a message box by default.
    using MessageReporter = std::function<void(const QString& message)>;
    void setMessageReporter(MessageReporter reporter);

signals:
    // The window is closing and every other window still shows as it was:
    // for them to write their settings (the application ends after closed).
    void closing();
    // The window was closed: the application ends, even while other
    // top-level windows (the help viewer) are still open.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createButtons();
    void createCommandActions();
    // Places the menu bar and the client area under it: the bar's height
    // follows its font and style.
    void placeMenuBar();
    // Ctrl+F: the search box, its text selected to be typed over.
    void focusSearchBox();
    void FormShow();
    void LoadSettings(const std::string& root);
    void SaveSettings(const std::string& root);

    void CBCnsKeyPress(QKeyEvent* event);
    void CBCnsClick();
    void TBGoClick();
    void TBHelpClick();
    void BtnHelpClick();
    void BtnAboutClick();
    void BtnExitClick();
    void LinkLabelClick();
    void SBStarChartClick();
    void showGridMenu(const QPoint& at);
    void BtnPDFClick();
    void exportBooklet();
    void exportList();
    void DBGridClickCell(int column);
    void DBGridDblClick();
    void DataSourceRowChange(const QModelIndex& current);
    void DataSourceDataChange();
    void LoadCurrentStar();

    // The window's part of running the star statement: the detail panel's
    // visibility, the empty-result message, the width of the first column
    // and the current row.
    void showStarResult();
    // After a search that failed: no details, and the other windows follow
    // no star.
    void showNoResult();
    // True when the chart shows a deep-sky object of that name.
    bool showDeepSkyObject(const QString& text);
    // "Booklet..." and "Export list..." have nothing to do for an empty list.
    void enableListActions();
    void selectCurrentRow();
    void fitFirstColumn();
    void reportError(const std::exception& error) const;
    void showHelp(const QString& keyword) const;

    std::string dataFolder_;
    std::string settingsFolder_;
    astro::Extended CurrentEpoch = 0;
    astro::TFixStar CurrentStar;
    catalogue::TCatalogueQueries queries_;
    catalogue::TSearchPlan search_;
    QString listSearch_;
    catalogue::TStarDetails details_;
    std::string ColourProfilePath;
    config::TFreeBase Cfg;
    TChartWindowLink* chart_ = nullptr;
    TObservingWindowLink* observing_ = nullptr;
    QMenu* gridMenu_ = nullptr;  // the star list's context menu; shown when it has entries
    QAction* bookletAction_ = nullptr;
    QAction* listAction_ = nullptr;
    QAction* siteAction_ = nullptr;
    QAction* visibilityAction_ = nullptr;
    QAction* tonightAction_ = nullptr;
    QAction* nightAction_ = nullptr;
    // The commands of the buttons and the search box, for the menu bar.
    QAction* dataSheetAction_ = nullptr;
    QAction* findAction_ = nullptr;
    QAction* chartAction_ = nullptr;
    QAction* helpAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;
    HelpShower helpShower_;
    MessageReporter messageReporter_;
    ListFileDialog listFileDialog_;
    TWindowPlace* place_ = nullptr;  // the remembered place, once one is taken
    bool shownBefore_ = false;
    bool selectingRow_ = false;

    TStarGrid* DBGrid = nullptr;
    TStarResultModel* model_ = nullptr;
    QLabel* LblSearch = nullptr;
    QComboBox* CBCns = nullptr;
    QToolButton* TBGo = nullptr;
    QToolButton* TBHelp = nullptr;
    QPushButton* BtnExit = nullptr;
    QPushButton* BtnPDF = nullptr;
    // The data sheet's options, created once and refilled for each export.
    TPDFDlg* PDFDlg = nullptr;
    // Open the data sheet after writing it: until the program ends.
    bool openAfterExport_ = true;
    QPushButton* BtnHelp = nullptr;
    QPushButton* BtnAbout = nullptr;
    QLabel* LinkLabel = nullptr;
    TStarDetailPanel* PanelDetails = nullptr;
};
