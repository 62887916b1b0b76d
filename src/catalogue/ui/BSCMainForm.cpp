/*
 * Builds the catalogue's main window from fixed designed geometry and routes each user action to
 * searching, sorting, showing details, exporting and help. The constructor creates the controls
 * and command actions, points the queries at the data folder and loads settings; the first show
 * hands the settings store to any linked chart and observing windows and then runs an empty
 * search. Each search or header click rebuilds the model through replaceResult. showStarResult
 * then sizes the first column, selects the current row with the row-change handler held off, and
 * fills the details once. The chart, observing window, menus and export entries are attached after
 * construction, and addMenuBar must come after the context-menu entries are added.
 */
#include "catalogue/ui/BSCMainForm.h"

#include "app/BSCPaths.h"
#include "app/DesktopOpener.h"
#include "app/HelpKey.h"
#include "app/HelpWindow.h"
#include "app/LumarelApplication.h"
#include "app/ProductInfo.h"
#include "app/SplashScreen.h"
#include "app/WindowPlaceSettings.h"
#include "app/WindowPlacement.h"
#include "astro/CalendarDate.h"
#include "astro/NumberText.h"
#include "astro/SolarSystemBodies.h"
#include "catalogue/ResultGrid.h"
#include "catalogue/ui/ChartWindowLink.h"
#include "catalogue/ui/DesignFont.h"
#include "catalogue/ui/MainFormSettings.h"
#include "catalogue/ui/ObservingWindowLink.h"
#include "catalogue/ui/ResultExport.h"
#include "catalogue/ui/StarDetailPanel.h"
#include "catalogue/ui/StarGrid.h"
#include "catalogue/ui/StarResultModel.h"
#include "datasheet/BookletExport.h"
#include "datasheet/DataSheetExport.h"
#include "datasheet/DataSheetPdf.h"
#include "datasheet/PDFDlg.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

// Settings key for whether the chart is shown. The first show reads it with a default of 1
// (shown), and closeEvent writes it back.
constexpr const char* ChartVisibleKey = "Star Chart\\Visible";

// The default message reporter: a modal box titled with the application's display name that blocks
// until OK is pressed.
void showMessageBox(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), message,
                    QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

// Takes both folders from BSCPaths. The delegated constructor takes the parent between the two
// folders.
TBSCMainForm::TBSCMainForm(QWidget* parent)
    : TBSCMainForm(BSCPaths::DataFolder(), parent, BSCPaths::SettingsFolder()) {}

// An empty settingsFolder falls back to the data folder. The default reporter captures this, so it
// must not be called after the window is gone.
TBSCMainForm::TBSCMainForm(const std::string& dataFolder, QWidget* parent, const std::string& settingsFolder)
    : QWidget(parent),
      dataFolder_(dataFolder),
      settingsFolder_(settingsFolder.empty() ? dataFolder : settingsFolder),
      messageReporter_([this](const QString& message) { showMessageBox(this, message); }) {
    setObjectName(QStringLiteral("BSCMainForm"));
    // Fixed at construction for the whole session. The star details, data sheets, booklets and the
    // chart's epoch all use this value.
    CurrentEpoch = catalogue::CurrentEpochOfNow();
    // A fixed dialog frame: the layout is designed for this client size.
    setFixedSize(ClientWidth, ClientHeight);
    // Has minimise and close buttons but no maximise, which matches the fixed size set just above.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(designFont(QStringLiteral("Tahoma"), 11));
    // This is the designed position; LoadSettings below may move the window to a remembered place
    // instead.
    move(DesignedLeft, DesignedTop);
    createControls();
    createCommandActions();
    // Parented to this window, so Qt deletes it along with the window. The same dialog is reused
    // for every data sheet and booklet export.
    PDFDlg = new TPDFDlg(dataFolder_, this);
    // Nothing is opened yet: a missing database is reported by the first search.
    queries_.ConfigureCatalogue(dataFolder_);
    setWindowTitle(caption());
    SetHelpKeyword(*this, QStringLiteral("Bright Star Catalogue"));

    // A file that cannot be opened leaves the store inactive: every read
    // gives its default and nothing is written back over the file.
    Cfg.SetFileName(settingsFolder_ + SettingsFileName);
    Cfg.SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
    Cfg.Open();
    Cfg.SetDescription("Lumarel Settings");
    // Must follow Open, so the store can be read. It also relies on the fixed width set above,
    // which LoadSettings passes to OnSomeScreen.
    LoadSettings(MainSettingsRoot);
}

TBSCMainForm::~TBSCMainForm() {
    // Writes the position before Close, so it goes into the file.
    SaveSettings(MainSettingsRoot);
    Cfg.Close();
    // The grid and its model read the result held by the queries: they go
    // before the queries do. The filters go first: a widget being destroyed
    // still sends events, and the grid is no scroll area any more by then.
    DBGrid->viewport()->removeEventFilter(this);
    CBCns->removeEventFilter(this);
    LinkLabel->removeEventFilter(this);
    if (menuBar_) menuBar_->removeEventFilter(this);
    // The grid and model are deleted here by hand. Otherwise, as Qt children, they would be
    // deleted in ~QWidget, which runs after members such as queries_ are already destroyed.
    delete DBGrid;
    delete model_;
}

QString TBSCMainForm::caption() {
    return QStringLiteral(
        "The Bright Star Catalogue, 5th Revised Ed. (Preliminary Version) (Quellard+, 1991) - "
        "Lumarel");
}

QString TBSCMainForm::searchFailedMessage() { return QStringLiteral("The search was not successful."); }

// Trims the text before the lookup, so " Moon " and "Moon" behave the same. An empty return means
// "not a body", and showStarResult then tries a deep-sky object instead. The body name is
// converted with an explicit length, so the view needs no terminator.
QString TBSCMainForm::bodySearchMessage(const QString& text) {
    const auto body = astro::BodyOfName(text.trimmed().toStdString());
    if (!body) return {};
    return QString::fromLatin1(astro::BodyName(*body).data(), static_cast<qsizetype>(astro::BodyName(*body).size())) +
           QStringLiteral(" is not in the star catalogue; the chart shows it: right-click the chart, Centre on.");
}

void TBSCMainForm::createControls() {
    // The designed controls sit on a client area of the designed size, so
    // that a menu bar above it leaves their places as they are.
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    // Starts at the top; placeMenuBar moves it down by the menu bar's height once a bar exists.
    client_->setGeometry(0, 0, ClientWidth, ClientHeight);
    DBGrid = new TStarGrid(client_);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setGeometry(2, 0, GridWidth, 365);
    QFont gridFont = designFont(QStringLiteral("MS Sans Serif"));
    gridFont.setPointSize(8);
    DBGrid->setFont(gridFont);
    QFont headerFont = gridFont;
    headerFont.setBold(true);
    DBGrid->horizontalHeader()->setFont(headerFont);
    // The model reads its rows straight from queries_, so any query re-run must go through
    // replaceResult to keep the view in step.
    model_ = new TStarResultModel(queries_, this);
    DBGrid->setModel(model_);
    // Gets one width per column for the 351-pixel grid. The loop converts each column number to
    // the array's size_t index.
    const auto widths = catalogue::ResultGridWidths(GridWidth);
    for (int column = 0; column < catalogue::ResultGridColumnCount; ++column)
        DBGrid->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
    // A click on a header section re-sorts the current result by that column.
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TBSCMainForm::DBGridClickCell);
    // selectCurrentRow sets selectingRow_ around its own selection change, so this handler moves
    // the position without reloading details while a new result is being shown.
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { DataSourceRowChange(current); });
    // The filter is on the viewport, not the grid, because in a scroll area the viewport receives
    // the mouse events, including the double-click.
    DBGrid->viewport()->installEventFilter(this);
    SetHelpKeyword(*DBGrid, QStringLiteral("Result list"));
    gridMenu_ = new QMenu(this);
    gridMenu_->setObjectName(QStringLiteral("GridPopupMenu"));
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this, &TBSCMainForm::showGridMenu);

    LblSearch = new QLabel(QStringLiteral("Search for"), client_);
    LblSearch->setObjectName(QStringLiteral("LblSearch"));
    LblSearch->setGeometry(2, 368, 303, 14);

    CBCns = new QComboBox(client_);
    CBCns->setObjectName(QStringLiteral("CBCns"));
    CBCns->setGeometry(2, 383, 303, 21);
    CBCns->setEditable(true);
    // Typed text is searched as typed: no completion from the list, no new entries.
    CBCns->setCompleter(nullptr);
    CBCns->setInsertPolicy(QComboBox::NoInsert);
    CBCns->setMaxVisibleItems(16);
    for (const std::string& entry : catalogue::SearchListEntries())
        CBCns->addItem(QString::fromStdString(entry));
    // Preselects the first entry. The first show's empty search then replaces this text with an
    // empty string, because SearchCatalogue syncs the box to the searched text.
    CBCns->setCurrentIndex(0);
    LblSearch->setBuddy(CBCns);
    // Lets eventFilter catch Return and Enter before the combo box handles them.
    CBCns->installEventFilter(this);
    SetHelpKeyword(*CBCns, QStringLiteral("Searching"));
    connect(CBCns, &QComboBox::activated, this, [this] { CBCnsClick(); });
    // textEdited fires only for edits by the user, so SearchCatalogue's own setEditText does not
    // turn Go back on.
    connect(CBCns->lineEdit(), &QLineEdit::textEdited, this, [this] { TBGo->setEnabled(true); });

    createButtons();

    PanelDetails = new TStarDetailPanel(client_);
    // The panel starts 5 pixels above the client area and overlaps the column right of the grid's
    // 351-pixel width.
    PanelDetails->setGeometry(360, -5, 613, 434);
    QToolButton* chartButton = PanelDetails->chartButton();
    chartButton->setEnabled(false);  // until a chart window is attached
    connect(chartButton, &QToolButton::clicked, this, [this] { SBStarChartClick(); });
}

void TBSCMainForm::createButtons() {
    TBGo = new QToolButton(client_);
    TBGo->setObjectName(QStringLiteral("TBGo"));
    TBGo->setGeometry(308, 383, 21, 21);
    TBGo->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    TBGo->setToolTip(QStringLiteral("Search"));
    connect(TBGo, &QToolButton::clicked, this, [this] { TBGoClick(); });

    TBHelp = new QToolButton(client_);
    TBHelp->setObjectName(QStringLiteral("TBHelp"));
    TBHelp->setGeometry(332, 383, 21, 21);
    TBHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    TBHelp->setToolTip(QStringLiteral("How to search"));
    connect(TBHelp, &QToolButton::clicked, this, [this] { TBHelpClick(); });

    // Every button shares one row at y=408 and a 60×25 size; only the left edge varies.
    auto button = [this](const char* name, const char* text, int left, auto handler) {
        auto* created = new QPushButton(QString::fromUtf8(text), client_);
        created->setObjectName(QString::fromLatin1(name));
        created->setGeometry(left, 408, 60, 25);
        created->setAutoDefault(false);
        connect(created, &QPushButton::clicked, this, handler);
        return created;
    };
    BtnExit = button("BtnExit", "Exit", 2, [this] { BtnExitClick(); });
    BtnPDF = button("BtnPDF", "-> PDF", 66, [this] { BtnPDFClick(); });
    BtnHelp = button("BtnHelp", "Help", 130, [this] { BtnHelpClick(); });
    BtnAbout = button("BtnAbout", "About", 195, [this] { BtnAboutClick(); });

    // The product's web page is its own help, as plain pages in the data folder.
    LinkLabel = new QLabel(QStringLiteral("Documentation"), client_);
    LinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    LinkLabel->setToolTip(ProductInfo::WebAddress());
    QFont linkFont = font();
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    LinkLabel->setFont(linkFont);
    QPalette colours = LinkLabel->palette();
    // A dark blue text colour with bold underline makes the label look like a link. Clicks are
    // handled in eventFilter.
    colours.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    LinkLabel->setPalette(colours);
    LinkLabel->setCursor(Qt::PointingHandCursor);
    LinkLabel->move(260, 414);
    // Runs after the font is set, so the width fits the bold, underlined text.
    LinkLabel->adjustSize();
    LinkLabel->installEventFilter(this);
}

void TBSCMainForm::setMessageReporter(MessageReporter reporter) { messageReporter_ = std::move(reporter); }

// Passing null disables both the panel's chart button and the menu action. Any non-null link
// enables both.
void TBSCMainForm::setChartWindow(TChartWindowLink* chart) {
    chart_ = chart;
    PanelDetails->chartButton()->setEnabled(chart_ != nullptr);
    chartAction_->setEnabled(chart_ != nullptr);
}

void TBSCMainForm::ReleaseChartButton() { PanelDetails->chartButton()->setChecked(false); }

// Does nothing without a chart. Otherwise it copies the chart's actual state rather than forcing
// the button down.
void TBSCMainForm::ChartShown() {
    if (chart_) PanelDetails->chartButton()->setChecked(chart_->ChartVisible());
}

// Loads position, colour profile and export folder, using the current values as defaults for
// missing keys. The export folder is written back only when it changed. The stored position is
// applied only if one was stored and it lies on some screen for this width. The place object is
// created on first use and then reused.
void TBSCMainForm::LoadSettings(const std::string& root) {
    const TMainFormSettings current{x(), y(), ColourProfilePath, BSCPaths::ExportFolder()};
    const TMainFormSettings loaded = LoadMainFormSettings(Cfg, root, current, dataFolder_);
    ColourProfilePath = loaded.colourProfilePath;
    if (loaded.exportFolder != current.exportFolder) BSCPaths::SetExportFolder(loaded.exportFolder);
    const QPoint position(loaded.left, loaded.top);
    // A remembered place still in reach is taken, the whole window moved
    // onto its screen (once framed, with its frame).
    if (ReadStoredPlace(Cfg, root).position && OnSomeScreen(position, width())) {
        if (!place_) place_ = new TWindowPlace(*this, TPlaceKind::Frame);
        place_->Restore({position, std::nullopt});
    }
}

void TBSCMainForm::SaveSettings(const std::string& root) {
    // Writes the same four values LoadSettings reads, using the window's current position.
    SaveMainFormSettings(Cfg, root, {x(), y(), ColourProfilePath, BSCPaths::ExportFolder()});
}

void TBSCMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later shows, such as after a minimise, skip FormShow. So the stores are handed over and the
    // empty search runs only once.
    if (shownBefore_) return;
    shownBefore_ = true;
    FormShow();
}

void TBSCMainForm::setObservingWindow(TObservingWindowLink* observing) {
    observing_ = observing;
    // Null only clears the link and adds no entries.
    if (!observing_) return;
    // If the menu already has entries, a separator goes before the first. The first action is
    // taken after that, so the new entries land above the separator. For example, [Booklet, Export
    // list] becomes [Site, Visibility, separator, Booklet, Export list].
    if (!gridMenu_->isEmpty()) gridMenu_->insertSeparator(gridMenu_->actions().constFirst());
    QAction* first = gridMenu_->isEmpty() ? nullptr : gridMenu_->actions().constFirst();
    auto* site = new QAction(QStringLiteral("Observing &Site..."), gridMenu_);
    site->setObjectName(QStringLiteral("MIObservingSite"));
    connect(site, &QAction::triggered, this, [this] { observing_->EditSite(); });
    auto* visibility = new QAction(QStringLiteral("&Visibility"), gridMenu_);
    visibility->setObjectName(QStringLiteral("MIVisibility"));
    connect(visibility, &QAction::triggered, this, [this] { observing_->ShowVisibility(); });
    gridMenu_->insertActions(first, {site, visibility});
    siteAction_ = site;
    visibilityAction_ = visibility;
}

void TBSCMainForm::addTonightAction(std::function<void()> open) {
    // Only the first call has any effect. The action is in no widget yet, so Ctrl+T works only
    // once addMenuBar adds it to the window.
    if (tonightAction_) return;
    tonightAction_ = new QAction(QStringLiteral("&Tonight..."), this);
    tonightAction_->setObjectName(QStringLiteral("MITonight"));
    tonightAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(tonightAction_, &QAction::triggered, this, [open = std::move(open)] { open(); });
}

void TBSCMainForm::addExportActions() {
    // The two entries go after a separator when the menu already holds entries, then take their
    // enabled state from the current row count.
    if (!gridMenu_->isEmpty()) gridMenu_->addSeparator();
    auto* booklet = new QAction(QStringLiteral("&Booklet..."), gridMenu_);
    booklet->setObjectName(QStringLiteral("MIBooklet"));
    connect(booklet, &QAction::triggered, this, &TBSCMainForm::exportBooklet);
    gridMenu_->addAction(booklet);
    auto* list = new QAction(QStringLiteral("E&xport list..."), gridMenu_);
    list->setObjectName(QStringLiteral("MIExportList"));
    connect(list, &QAction::triggered, this, &TBSCMainForm::exportList);
    gridMenu_->addAction(list);
    bookletAction_ = booklet;
    listAction_ = list;
    enableListActions();
}

void TBSCMainForm::enableListActions() {
    // Null actions are skipped, so this can run before addExportActions.
    const bool rows = queries_.rowCount() > 0;
    if (bookletAction_) bookletAction_->setEnabled(rows);
    if (listAction_) listAction_->setEnabled(rows);
}

void TBSCMainForm::exportList() {
    if (queries_.rowCount() == 0) return;
    // An injected dialog from setListFileDialog takes precedence over the CSV save prompt. The
    // first grid column is passed along, so the file's first column matches what the grid shows.
    const ListFileDialog ask = listFileDialog_ ? listFileDialog_ : [this](const QString& proposed) {
        return AskCsvFileName(this, proposed);
    };
    ExportResultList(queries_, search_.firstColumn, ask, reportApplicationError);
}

void TBSCMainForm::exportBooklet() {
    if (queries_.rowCount() == 0) return;
    // The rows are copied into a vector, so the booklet works on a snapshot of the result. The
    // booklet is named after listSearch_, the trimmed text that produced the list. The progress
    // and replace-confirmation hooks are left empty.
    datasheet::TBookletExportContext context{
        .rows = std::vector<catalogue::TStarRow>(queries_.stars().begin(), queries_.stars().end()),
        .queries = queries_,
        .epoch = CurrentEpoch,
        .search = listSearch_.toStdString(),
        .dataFolder = dataFolder_,
        .linkAddress = datasheet::DocumentationAddress,
        .colourProfilePath = ColourProfilePath,
        .openAfterExport = openAfterExport_,
        .decimalSeparator = astro::DecimalSeparator(),
        .parent = this,
        .showDialog = [](TPDFDlg& dialog) { return dialog.exec() == QDialog::Accepted; },
        .reportError = reportApplicationError,
        .openDocument = [](const std::string& pdfPath) {
            datasheet::OpenDocumentWithViewer(pdfPath, reportApplicationError);
        },
        .progress = {},
        .confirmReplace = {},
    };
    datasheet::ExportBooklet(*PDFDlg, context);
}

void TBSCMainForm::addNightVisionAction(QAction* action) {
    nightAction_ = action;
    if (!gridMenu_->isEmpty()) gridMenu_->addSeparator();
    gridMenu_->addAction(action);
    // Adding the action to the window makes its shortcut work wherever focus is in the window, not
    // only while the context menu is open.
    addAction(action);
}

// The actions are parented to the window but not added to it. Their shortcuts take effect only
// once addMenuBar adds them to the window.
void TBSCMainForm::createCommandActions() {
    const auto command = [this](const char* name, const char* text, const QKeySequence& key, auto handler) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // Ctrl+P goes the same way as the "-> PDF" button: a data sheet of the current row.
    dataSheetAction_ = command("MIDataSheet", "&Data sheet...", QKeySequence(Qt::CTRL | Qt::Key_P),
                               [this] { BtnPDFClick(); });
    findAction_ = command("MIFind", "&Find star", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { focusSearchBox(); });
    chartAction_ = command("MIStarChart", "Star &chart", {}, [this] { SBStarChartClick(); });
    chartAction_->setEnabled(false);  // until a chart window is attached
    helpAction_ = command("MIHelp", "Lumarel &Help", QKeySequence(Qt::Key_F1), [this] { BtnHelpClick(); });
    // F1 itself opens the page of the control it is pressed in (THelpKey):
    // the entry only shows the key.
    helpAction_->setShortcutContext(Qt::WidgetShortcut);
    aboutAction_ = command("MIAbout", "&About", {}, [this] { BtnAboutClick(); });
    exitAction_ = command("MIExit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { BtnExitClick(); });
}

void TBSCMainForm::focusSearchBox() {
    // Selecting the whole text after focusing lets the next key press replace the previous search.
    CBCns->setFocus(Qt::ShortcutFocusReason);
    CBCns->lineEdit()->selectAll();
}

void TBSCMainForm::addMenuBar(QMenu* brightness) {
    // Only the first call builds a bar. Actions still null at that point, such as export entries
    // never added, are left out.
    if (menuBar_) return;
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MainMenuBar"));
    // In the window on every desktop: a bar moved out of it would leave a gap.
    menuBar_->setNativeMenuBar(false);
    const auto addAll = [this](QMenu* menu, std::initializer_list<QAction*> actions) {
        for (QAction* action : actions) {
            if (!action) continue;
            menu->addAction(action);
            addAction(action);  // its key works wherever the focus is in the window
        }
    };
    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("MenuFile"));
    addAll(file, {dataSheetAction_, bookletAction_, listAction_});
    file->addSeparator();
    addAll(file, {exitAction_});
    QMenu* view = menuBar_->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("MenuView"));
    addAll(view, {findAction_, chartAction_});
    // The View separator appears only when something follows it.
    if (nightAction_ || brightness) view->addSeparator();
    addAll(view, {nightAction_});
    if (brightness) view->addMenu(brightness);
    // The Observing menu appears only when at least one observing action exists.
    if (siteAction_ || visibilityAction_ || tonightAction_) {
        QMenu* observing = menuBar_->addMenu(QStringLiteral("&Observing"));
        observing->setObjectName(QStringLiteral("MenuObserving"));
        addAll(observing, {siteAction_, visibilityAction_, tonightAction_});
    }
    QMenu* help = menuBar_->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    addAll(help, {helpAction_});
    help->addSeparator();
    addAll(help, {aboutAction_});
    // Style and font changes change the bar's height, so eventFilter re-places the bar and client
    // area.
    menuBar_->installEventFilter(this);
    placeMenuBar();
    menuBar_->show();
}

void TBSCMainForm::placeMenuBar() {
    // Without a bar the height is 0 and the original size is kept. With a bar of, say, 22 pixels,
    // the client area moves to y=22 and the window becomes 774×459.
    const int height = menuBar_ ? menuBar_->sizeHint().height() : 0;
    if (menuBar_) menuBar_->setGeometry(0, 0, ClientWidth, height);
    client_->move(0, height);
    setFixedSize(ClientWidth, ClientHeight + height);
}

void TBSCMainForm::showGridMenu(const QPoint& at) {
    // An empty menu never pops up. The request position is in viewport coordinates, so it is
    // mapped from the viewport.
    if (!gridMenu_->isEmpty()) gridMenu_->popup(DBGrid->viewport()->mapToGlobal(at));
}

void TBSCMainForm::FormShow() {
    // The stores are handed over before the chart reads its visibility from them. The chart's
    // epoch is CurrentEpoch converted from a decimal year to a Julian date.
    if (observing_) observing_->SetSettingsStore(Cfg);
    if (chart_) {
        chart_->SetSettingsStore(Cfg);
        chart_->SetEpoch(astro::DecimalYearToJD(CurrentEpoch));
        chart_->SetChartVisible(Cfg.ReadInteger(ChartVisibleKey, 1) != 0);
        PanelDetails->chartButton()->setChecked(chart_->ChartVisible());
    }
    // The empty search fills the grid and, through showStarResult, the details of the current row.
    SearchCatalogue(QString());  // all stars, brightest first, as "HR" lists them
}

void TBSCMainForm::closeEvent(QCloseEvent* event) {
    // closing is emitted before anything is saved, so other windows still show as they were when
    // they write their settings.
    emit closing();
    if (chart_) Cfg.WriteInteger(ChartVisibleKey, chart_->ChartVisible() ? 1 : 0);
    if (observing_) observing_->SaveSettings();
    QWidget::closeEvent(event);
    // closed is emitted only when the close is accepted, so a handler that ignores the event keeps
    // the application running.
    if (event->isAccepted()) emit closed();
}

bool TBSCMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Return and Enter in the search box are the only events swallowed; every other watched event
    // still goes on to the base filter.
    if (watched == menuBar_ && (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)) {
        placeMenuBar();
    } else if (watched == CBCns && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        CBCnsKeyPress(key);
        // Enter is handled here alone, so that the box does not also report
        // it as the pick of an entry.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
    } else if (watched == DBGrid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        DBGridDblClick();
    } else if (watched == LinkLabel && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Counts only a left-button release inside the label, so pressing and then dragging off
        // the label cancels the click.
        if (mouse->button() == Qt::LeftButton && LinkLabel->rect().contains(mouse->position().toPoint()))
            LinkLabelClick();
    }
    return QWidget::eventFilter(watched, event);
}

void TBSCMainForm::CBCnsKeyPress(QKeyEvent* event) {
    // Go comes back with an edit of the text (textEdited), not with keys
    // that only move the cursor or open the list.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        SearchCatalogue(CBCns->currentText());
}

void TBSCMainForm::CBCnsClick() { SearchCatalogue(CBCns->currentText()); }

void TBSCMainForm::TBGoClick() { SearchCatalogue(CBCns->currentText()); }

void TBSCMainForm::TBHelpClick() { showHelp(QStringLiteral("Searching")); }

void TBSCMainForm::BtnHelpClick() { showHelp(QStringLiteral("Bright Star Catalogue")); }

void TBSCMainForm::BtnAboutClick() {
    TSplashScreen about(this);
    about.exec();
}

void TBSCMainForm::BtnExitClick() { close(); }

void TBSCMainForm::LinkLabelClick() { OpenWithDesktopOrReport(QUrl(ProductInfo::WebAddress())); }

// Without a chart the button is just released. Otherwise visibility is toggled and the button
// mirrors the result. When the chart becomes visible, it centres on the current star, but only if
// that star has an HR number; a missing HR reads as 0 and is skipped.
void TBSCMainForm::SBStarChartClick() {
    QToolButton* button = PanelDetails->chartButton();
    if (!chart_) {
        button->setChecked(false);
        return;
    }
    chart_->SetChartVisible(!chart_->ChartVisible());
    button->setChecked(chart_->ChartVisible());
    const catalogue::TStarRow* row = queries_.currentRow();
    const int hr = row ? row->HR.value_or(0) : 0;
    if (chart_->ChartVisible() && hr > 0) chart_->CenterOnStar(hr);
}

// Does nothing without a current row. The export gets the star as loaded into CurrentStar and the
// panel's title from the last DataSourceDataChange.
void TBSCMainForm::BtnPDFClick() {
    const catalogue::TStarRow* row = queries_.currentRow();
    if (!row) return;
    datasheet::TDataSheetExportContext context{
        .row = *row,
        .currentStar = CurrentStar,
        .currentEpoch = CurrentEpoch,
        .queries = queries_,
        .starTitle = details_.title,
        .linkAddress = datasheet::DocumentationAddress,
        .colourProfilePath = ColourProfilePath,
        .openAfterExport = openAfterExport_,
        .chart = chart_,
        .decimalSeparator = astro::DecimalSeparator(),
        .showDialog = [](TPDFDlg& dialog) { return dialog.exec() == QDialog::Accepted; },
        .reportError = reportApplicationError,
        .openDocument = [](const std::string& pdfPath) {
            datasheet::OpenDocumentWithViewer(pdfPath, reportApplicationError);
        },
    };
    datasheet::ExportDataSheet(*PDFDlg, context);
}

void TBSCMainForm::showHelp(const QString& keyword) const {
    // An injected shower replaces ShowHelp entirely. Exceptions from ShowHelp are reported, never
    // passed on to the Qt event loop.
    if (helpShower_) {
        helpShower_(keyword);
        return;
    }
    try {
        ShowHelp(keyword);
    } catch (const std::exception& error) {
        reportError(error);
    }
}

void TBSCMainForm::SearchCatalogue(const QString& text) {
    // Go stays disabled until the user edits the text; textEdited re-enables it.
    TBGo->setEnabled(false);  // until the next key press in the search box
    if (CBCns->currentText() != text) CBCns->setEditText(text);
    // Set before the search runs, so it holds the new text even when the search throws.
    listSearch_ = text.trimmed();
    catalogue::TSearchPlan plan;
    try {
        // replaceResult runs the lambda, which fills plan as it runs. If the search throws,
        // search_ keeps the previous plan and the error is reported instead of the result being
        // shown.
        model_->replaceResult([&] {
            plan = catalogue::SearchCatalogue(queries_, text.toStdString());
            return plan.firstColumn;
        });
    } catch (const std::exception& error) {
        showNoResult();
        reportError(error);
        return;
    }
    search_ = plan;
    showStarResult();
    // After a word search the text is selected and focused, ready to be typed over.
    if (plan.wordSearch) {
        CBCns->lineEdit()->selectAll();
        CBCns->setFocus();
    }
}

// The star list holds stars only: a search for a deep-sky object that found
// none shows the object on the chart instead, the chart brought up as for
// a star.
bool TBSCMainForm::showDeepSkyObject(const QString& text) {
    // Gives up without a chart, with empty text, or when the chart knows no object of that name.
    if (!chart_ || text.isEmpty()) return false;
    if (!chart_->ShowDeepSkyObject(text.toStdString())) return false;
    PanelDetails->chartButton()->setChecked(chart_->ChartVisible());
    return true;
}

void TBSCMainForm::SearchHR(int hr) {
    // SearchHRText builds the search text, so the box shows a search that lists this star.
    SearchCatalogue(QString::fromStdString(catalogue::SearchHRText(hr)));
}

void TBSCMainForm::DBGridClickCell(int column) {
    // The current HR is taken before the re-run, which may change the position. A missing HR is
    // read as 0.
    const catalogue::TStarRow* current = queries_.currentRow();
    const int hr = current ? current->HR.value_or(0) : 0;
    // Set before the query runs, so the new sort key stays in search_ even if the re-run fails.
    search_.sortKey = model_->sortKey(column);
    try {
        model_->replaceResult([&] {
            // Re-runs the stored condition with the new order; the condition and first column stay
            // the same.
            queries_.RunStarQuery(search_.condition, search_.sortKey);
            return search_.firstColumn;
        });
    } catch (const std::exception& error) {
        showNoResult();
        reportError(error);
        return;
    }
    // The selected star stays selected in the new order.
    queries_.LocateHR(hr);
    showStarResult();
}

void TBSCMainForm::DBGridDblClick() { LoadCurrentStar(); }

void TBSCMainForm::DataSourceRowChange(const QModelIndex& current) {
    // Invalid indexes, as when the selection is cleared, are ignored. The position moves only when
    // it differs from the current one.
    if (!current.isValid()) return;
    if (current.row() != queries_.position()) queries_.setPosition(current.row());
    if (!selectingRow_) DataSourceDataChange();
}

void TBSCMainForm::DataSourceDataChange() {
    // Without a current row, as in an empty result, the previous details stay but the panel stays
    // hidden.
    const catalogue::TStarRow* row = queries_.currentRow();
    if (!row) return;
    // Loaded first, because DescribeStar reads CurrentStar.
    LoadCurrentStar();
    details_ = catalogue::DescribeStar(*row, CurrentStar, CurrentEpoch);
    PanelDetails->showDetails(details_);
    const int hr = row->HR.value_or(0);
    try {
        // If the notes query fails, the error is reported and the chart and observing window keep
        // their previous star.
        queries_.RunNotesQuery(hr);
    } catch (const std::exception& error) {
        reportError(error);
        return;
    }
    details_.notes = catalogue::NotesGrid(queries_.notes());
    PanelDetails->showNotes(details_.notes);
    if (chart_ && chart_->ChartVisible() && hr > 0) chart_->CenterOnStar(hr);
    if (observing_) observing_->FollowStar(hr);
}

void TBSCMainForm::LoadCurrentStar() {
    // Without a row, CurrentStar keeps the last loaded star.
    const catalogue::TStarRow* row = queries_.currentRow();
    if (row) catalogue::LoadCurrentStar(CurrentStar, *row, CurrentEpoch);
}

void TBSCMainForm::showNoResult() {
    PanelDetails->setVisible(false);  // no rows: nothing to detail
    enableListActions();
    // HR 0 tells the observing window there is no star to follow.
    if (observing_) observing_->FollowStar(0);
}

void TBSCMainForm::showStarResult() {
    // For an empty result the checks go in order: a body name gets the body message, else a
    // deep-sky object on the chart, and only if neither applies the "not successful" message.
    const bool found = queries_.rowCount() > 0;
    if (found) {
        PanelDetails->setVisible(true);
        enableListActions();
    } else {
        showNoResult();
        // The Sun, the Moon, the planets and the deep-sky objects are no
        // stars, but the chart has them.
        const QString body = bodySearchMessage(listSearch_);
        if (!body.isEmpty())
            messageReporter_(body);
        else if (!showDeepSkyObject(listSearch_))
            messageReporter_(searchFailedMessage());
    }
    // These run even for an empty result; DataSourceDataChange then returns at once because there
    // is no row.
    fitFirstColumn();
    selectCurrentRow();
    DataSourceDataChange();
}

// Moves the grid's selection to the result's current row without running the
// row-change handler: the caller runs it once the result is in place.
void TBSCMainForm::selectCurrentRow() {
    const int row = queries_.position();
    // A negative position means no current row, and the selection is left unchanged.
    if (row < 0) return;
    const QModelIndex index = model_->index(row, 0);
    selectingRow_ = true;
    DBGrid->setCurrentIndex(index);
    selectingRow_ = false;
    // Row 0 is scrolled to the top; any other row is only brought into view.
    DBGrid->scrollTo(index, row == 0 ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

// The first column holds HR, FK5 or SAO numbers of varying length: it is as
// wide as its widest text, header included.
void TBSCMainForm::fitFirstColumn() {
    const QFontMetrics cellMetrics(DBGrid->font());
    int widest = 0;
    // Measures every row of the result, so the cost grows with the result's size.
    for (int row = 0; row < queries_.rowCount(); ++row)
        widest = std::max(widest, cellMetrics.horizontalAdvance(model_->cellText(row, 0)));
    // Adds twice the focus-frame margin plus one, and then 2 more. With a margin of 2 that is
    // 2×(2+1)+2 = 8 pixels.
    const int cellMargin = 2 * (DBGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 2;
    const int headerWidth = DBGrid->horizontalHeader()->sectionSizeHint(0);
    // The header's size hint sets a minimum width, so short numbers never clip the header text.
    DBGrid->setColumnWidth(0, std::max(widest + cellMargin, headerWidth));
}

void TBSCMainForm::reportError(const std::exception& error) const {
    // Takes what() as UTF-8 and sends it to the application-wide reporter, not to
    // messageReporter_.
    reportApplicationError(QString::fromUtf8(error.what()));
}
