/*
 * Shows the Tonight window: the site and night labels, the time control, the filter bar, the list
 * table and its buttons. Refresh is the centre of the window. It asks siteSource_ for the site,
 * loads the sources once, computes the list for the night at the clock's instant with the bar's
 * criteria, and then updates the labels, model and buttons. Refresh runs when the window is shown,
 * when a filter changes, and when the clock changes while the window is visible. It also runs when
 * the window is activated with a different site, and when a minute timer sees the night's date
 * change. SetSettingsStore restores the saved view, which SaveSettings or the destructor writes
 * back. Row and list commands call the TTonightActions callbacks, passing the model's rows in
 * their shown order.
 */
#include "observing/ui/TonightForm.h"

#include "app/BSCPaths.h"
#include "app/ExportFolderNotice.h"
#include "app/HelpKey.h"
#include "app/LumarelApplication.h"
#include "app/WindowPlaceSettings.h"
#include "app/WindowPlacement.h"
#include "config/FileAccess.h"
#include "config/FreeBase.h"
#include "observing/SiteTime.h"
#include "observing/TonightExport.h"
#include "observing/TonightSettings.h"
#include "observing/ui/ObservingClock.h"
#include "observing/ui/ObservingTimeControl.h"
#include "observing/ui/TonightFilterBar.h"
#include "observing/ui/TonightTableModel.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <stdexcept>

namespace {

// The window's place and Visible flag are stored under the same key as the saved view.
constexpr const char* WindowKey = observing::TonightSettingsKey;

// For example, key("Visible") gives WindowKey followed by "\Visible".
std::string key(const char* name) { return std::string(WindowKey) + "\\" + name; }

// Two missing sites are the same; otherwise all five fields must compare exactly equal.
bool sameSite(const std::optional<observing::TObservingSite>& a, const std::optional<observing::TObservingSite>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->latitude == b->latitude && a->longitude == b->longitude && a->height == b->height &&
           a->timeZone == b->timeZone && a->name == b->name;
}

// For example, year 2024, month 3, day 7 gives "2024-03-07", which is also used in the proposed
// export file names.
QString dateText(const observing::TNightDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

}  // namespace

TTonightForm::TTonightForm(const std::string& dataFolder, TObservingClock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window), dataFolder_(dataFolder), clock_(clock) {
    setObjectName("TonightForm");
    setWindowTitle("Tonight");
    SetHelpKeyword(*this, QStringLiteral("Tonight"));

    siteLabel_ = new QLabel(this);
    siteLabel_->setObjectName("LblSite");
    nightLabel_ = new QLabel(this);
    nightLabel_->setObjectName("LblNight");
    nightLabel_->setWordWrap(true);
    nightLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The zone is asked through a lambda, so the control follows whatever site_ the last refresh
    // set.
    timeControl_ = new TObservingTimeControl(clock_, [this] { return zone(); }, this);
    filters_ = new TTonightFilterBar(this);
    filters_->SetOnChange([this] { Refresh(); });

    model_ = new TTonightTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName("TonightTable");
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setWordWrap(false);
    table_->setSortingEnabled(true);
    // Sorts by Best ascending by default; SetSettingsStore replaces this order with the saved one.
    table_->sortByColumn(TTonightTableModel::SectionOf(observing::TTonightColumn::Best), Qt::AscendingOrder);
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Double-click runs ActivateRow; the context menu appears only over a valid row.
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { ActivateRow(index.row()); });
    connect(table_, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = table_->indexAt(at);
        if (!index.isValid()) return;
        RowMenu(index.row()).popup(table_->viewport()->mapToGlobal(at));
    });
    // One menu is reused: RowMenu clears it and refills it for each row.
    rowMenu_ = new QMenu(this);
    rowMenu_->setObjectName("TonightRowMenu");

    count_ = new QLabel(this);
    count_->setObjectName("LblCount");
    reason_ = new QLabel(this);
    reason_->setObjectName("LblEmptyReason");
    reason_->setWordWrap(true);
    reason_->hide();
    booklet_ = new QPushButton("&Booklet...", this);
    booklet_->setObjectName("BtnBooklet");
    csv_ = new QPushButton("Export &CSV...", this);
    csv_->setObjectName("BtnExportCsv");
    skyList_ = new QPushButton("Export &SkySafari list...", this);
    skyList_->setObjectName("BtnExportSkyList");
    connect(booklet_, &QPushButton::clicked, this, [this] { MakeBooklet(); });
    connect(csv_, &QPushButton::clicked, this, [this] { ExportCsv(); });
    connect(skyList_, &QPushButton::clicked, this, [this] { ExportSkyList(); });

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(count_);
    buttons->addStretch(1);
    buttons->addWidget(booklet_);
    buttons->addWidget(csv_);
    buttons->addWidget(skyList_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(siteLabel_);
    layout->addWidget(nightLabel_);
    layout->addWidget(timeControl_);
    layout->addWidget(filters_);
    layout->addWidget(reason_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    resize(980, 600);
    place_ = new TWindowPlace(*this, TPlaceKind::Frame);

    // A hidden window skips refreshing here because showEvent refreshes it when it opens.
    connect(&clock_, &TObservingClock::changed, this, [this] {
        if (isVisible()) Refresh();
    });
    // While the observing time is now, the night moves on at the site's noon.
    auto* timer = new QTimer(this);
    // Checks once a minute. It refreshes only when the night date at the current instant differs
    // from the date of the list shown; localNoonJD 0 means no night has been computed.
    timer->setInterval(60 * 1000);
    connect(timer, &QTimer::timeout, this, [this] {
        if (!isVisible() || !clock_.IsNow() || !site_ || list_.night.localNoonJD == 0) return;
        const observing::TNightDate date = observing::NightDateAt(*site_, clock_.Instant());
        const observing::TNightDate& shown = list_.night.date;
        if (date.year != shown.year || date.month != shown.month || date.day != shown.day) Refresh();
    });
    timer->start();
    // Sets the booklet button's state and tooltip before any actions are given.
    SetActions({});
}

TTonightForm::~TTonightForm() {
    // SaveSettings sets settingsSaved_, so an earlier save is not overwritten here with the state
    // at destruction.
    if (!settingsSaved_) SaveSettings();
}

void TTonightForm::SetSiteSource(std::function<std::optional<observing::TObservingSite>()> source) {
    siteSource_ = std::move(source);
}

void TTonightForm::SetActions(TTonightActions actions) {
    actions_ = std::move(actions);
    // The booklet needs both its callback and at least one listed row.
    booklet_->setEnabled(static_cast<bool>(actions_.booklet) && !list_.rows.empty());
    booklet_->setToolTip(actions_.booklet ? "The data sheets of the listed objects, in the order shown, with the night's times"
                                          : "Not available in this build");
}

void TTonightForm::SetSettingsStore(config::TFreeBase& store) {
    store_ = &store;
    place_->Restore(ReadStoredPlace(store, WindowKey));
    const observing::TTonightView view = observing::LoadTonightView(store);
    // The value first: the criteria set it again only with the limit on.
    filters_->SetMagnitudeValue(view.magnitude);
    filters_->SetCriteria(view.criteria);
    table_->sortByColumn(TTonightTableModel::SectionOf(view.sortColumn),
                         view.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // When the window is hidden, the list is computed instead by showEvent, which ShowTonight's
    // show() triggers.
    if (isVisible()) Refresh();
    if (store.ReadInteger(key("Visible"), 0) != 0) ShowTonight();
}

void TTonightForm::SaveSettings() {
    // Without a store nothing is saved, and settingsSaved_ stays false, so the destructor tries
    // again.
    if (!store_) return;
    settingsSaved_ = true;
    WriteStoredPlace(*store_, WindowKey, place_->Current());
    store_->WriteInteger(key("Visible"), isVisible() ? 1 : 0);
    const QHeaderView& header = *table_->horizontalHeader();
    observing::TTonightView view;
    view.criteria = filters_->Criteria();
    view.magnitude = filters_->MagnitudeValue();
    const int section = header.sortIndicatorSection();
    // An out-of-range indicator section leaves the view's own default sort column.
    if (section >= 0 && section < model_->columnCount()) view.sortColumn = TTonightTableModel::ColumnAt(section);
    view.descending = header.sortIndicatorOrder() == Qt::DescendingOrder;
    observing::SaveTonightView(*store_, view);
}

void TTonightForm::ShowTonight() {
    show();
    raise();
    activateWindow();
}

void TTonightForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Every opening shows a freshly computed list.
    Refresh();
}

void TTonightForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The site may have been changed in the Visibility window meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && siteSource_ &&
        !sameSite(siteSource_(), site_))
        Refresh();
}

// Empty when no site is set.
std::string TTonightForm::zone() const { return site_ ? site_->timeZone : std::string(); }

// Loads the sources once. A failure's message stays in sourceError_ and is returned on every later
// call without retrying, so each refresh shows the same reason.
bool TTonightForm::loadSources() {
    if (sources_) return true;
    if (!sourceError_.isEmpty()) return false;
    try {
        sources_ = std::make_unique<observing::TTonightSources>(observing::LoadTonightSources(dataFolder_));
        return true;
    } catch (const std::exception& error) {
        sourceError_ = QString::fromStdString(error.what());
        return false;
    }
}

// list_ is reset first, so any failure leaves an empty list. The reason is, in order of
// precedence: no site, a source error, no kind ticked, then a computing error or the list's own
// emptyReason.
void TTonightForm::Refresh() {
    site_ = siteSource_ ? siteSource_() : std::nullopt;
    list_ = {};
    QString reason;
    if (!site_) {
        siteLabel_->clear();
        reason = "No observing site is set. Choose \"Observing Site...\" in the Observing menu of the main window.";
    } else {
        const QString name = QString::fromStdString(site_->name);
        siteLabel_->setText((name.isEmpty() ? QString() : name + ": ") +
                            QString::fromStdString(observing::SiteDescription(*site_)));
        if (!loadSources()) {
            reason = sourceError_;
        } else if (!filters_->AnyKind()) {
            reason = "No kind of object is chosen.";
        } else {
            try {
                const observing::TNightDate date = observing::NightDateAt(*site_, clock_.Instant());
                list_ = observing::ComputeTonightList(*sources_, *site_, date, filters_->Criteria());
                reason = QString::fromStdString(list_.emptyReason);
            } catch (const std::exception& error) {
                list_ = {};
                reason = QString::fromStdString(error.what());
            }
        }
    }
    // The reason label shows only when there are no rows and there is a reason to give.
    timeControl_->ShowInstant();
    showNight();
    model_->SetRows(list_.rows, zone());
    table_->resizeColumnsToContents();
    reason_->setText(reason);
    reason_->setVisible(list_.rows.empty() && !reason.isEmpty());
    showList();
}

void TTonightForm::showNight() {
    // A zero localNoonJD means no night was computed, so the label is cleared.
    if (!site_ || list_.night.localNoonJD == 0) {
        nightLabel_->clear();
        return;
    }
    const observing::TTonightNight& night = list_.night;
    const auto time = [this](const std::optional<astro::Extended>& jd) {
        // Keeps only the second space-separated field of the site's local time text; a missing
        // time shows "-".
        return jd ? QString::fromStdString(observing::SiteLocalTimeText(*jd, zone())).section(' ', 1) : QString("-");
    };
    QString text = "Night of " + dateText(night.date) + ": sunset " + time(night.sun.sunset) + ", sunrise " +
                   time(night.sun.sunrise);
    const QString darkness = QString::fromUtf8(observing::DarknessName(night.darkness).data());
    // Without a dark window, the text reads "no" followed by the darkness name and "darkness".
    if (night.darkWindow)
        text += "; " + darkness + " darkness " + time(night.darkWindow->from) + " to " + time(night.darkWindow->to);
    else
        text += "; no " + darkness + " darkness";
    nightLabel_->setText(text);
}

void TTonightForm::showList() {
    const int rows = static_cast<int>(list_.rows.size());
    // For example, 1 gives "1 object" and 3 gives "3 objects"; the export buttons need at least
    // one row.
    count_->setText(rows == 1 ? QString("1 object") : QString("%1 objects").arg(rows));
    booklet_->setEnabled(static_cast<bool>(actions_.booklet) && rows > 0);
    csv_->setEnabled(rows > 0);
    skyList_->setEnabled(rows > 0);
}

QMenu& TTonightForm::RowMenu(int row) {
    rowMenu_->clear();
    // A row outside the model gives the emptied menu.
    if (row < 0 || row >= model_->rowCount()) return *rowMenu_;
    const observing::TTonightRow picked = model_->Row(row);
    const bool star = picked.object.kind == observing::TTonightKind::Star;
    // Each command captures a copy of the row, so it acts on the row picked even if the model
    // changes afterwards.
    QAction* select = rowMenu_->addAction("&Select in the main window", this, [this, picked] {
        actions_.selectStar(picked.object.hr);
    });
    select->setObjectName("MITonightSelect");
    select->setEnabled(star && actions_.selectStar);
    QAction* centre = rowMenu_->addAction("&Centre the chart on it", this, [this, picked] {
        actions_.centreChart(picked);
    });
    centre->setObjectName("MITonightCentre");
    centre->setEnabled(static_cast<bool>(actions_.centreChart));
    // A body goes to bodyVisibility, a star to starVisibility and anything else to
    // deepSkyVisibility. Each command is enabled only when its callback is set.
    QAction* visibility = rowMenu_->addAction("&Visibility", this, [this, picked, star] {
        if (picked.object.body) actions_.bodyVisibility(*picked.object.body);
        else if (star) actions_.starVisibility(picked.object.hr);
        else actions_.deepSkyVisibility(picked);
    });
    visibility->setObjectName("MITonightVisibility");
    visibility->setEnabled(picked.object.body ? static_cast<bool>(actions_.bodyVisibility)
                           : star             ? static_cast<bool>(actions_.starVisibility)
                                              : static_cast<bool>(actions_.deepSkyVisibility));
    return *rowMenu_;
}

void TTonightForm::ActivateRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const observing::TTonightRow picked = model_->Row(row);
    // A star is selected in the main window, which centres the chart on it;
    // anything else is shown on the chart.
    if (picked.object.kind == observing::TTonightKind::Star && actions_.selectStar) {
        actions_.selectStar(picked.object.hr);
    }
    if (actions_.centreChart) actions_.centreChart(picked);
}

void TTonightForm::reportError(const QString& message) const {
    // Uses the reporter set by SetErrorReporter when there is one, otherwise the application's
    // error report.
    if (report_) report_(message);
    else reportApplicationError(message);
}

void TTonightForm::exportText(const QString& proposed, const QString& filter, const std::string& content) {
    const QString start = QString::fromStdString(ExportStartFolder()) + proposed;
    // The proposed name is joined to the export start folder. The built-in dialog saves with the
    // proposed name's suffix as default, for example "csv"; a cancel gives an empty name.
    const QString chosen = fileDialog_ ? fileDialog_(start, filter) : [&] {
        QFileDialog dialog(this, QStringLiteral("Export Tonight list"), start, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QFileInfo(proposed).suffix());
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(start);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                       : QString();
    }();
    // A name of only blanks counts as cancelled. The trimmed name is made absolute before writing.
    if (chosen.trimmed().isEmpty()) return;
    const std::string fileName = QFileInfo(chosen.trimmed()).absoluteFilePath().toStdString();
    const config::TWriteResult written = config::ReplaceFileContents(fileName, content);
    if (!written.ok) {
        reportError(QString::fromStdString("The list could not be written to \"" + fileName + "\": " + written.reason +
                                           "."));
        return;
    }
    // The export folder is remembered only after a successful write.
    BSCPaths::SetExportFolder(QFileInfo(QString::fromStdString(fileName)).absolutePath().toStdString());
}

void TTonightForm::ExportCsv() {
    if (list_.rows.empty()) return;
    // For example, the night 2024-03-07 proposes "Tonight 2024-03-07.csv". The rows come from the
    // model, so the shown sort order is kept.
    exportText("Tonight " + dateText(list_.night.date) + ".csv", "CSV files (*.csv)",
               observing::TonightCsv(model_->Rows(), {true, zone()}));
}

void TTonightForm::ExportSkyList() {
    if (list_.rows.empty()) return;
    exportText("Tonight " + dateText(list_.night.date) + ".skylist", "SkySafari observing lists (*.skylist)",
               observing::TonightSkyList(model_->Rows()));
}

void TTonightForm::MakeBooklet() {
    if (list_.rows.empty() || !actions_.booklet) return;
    // An exception from the booklet callback is reported rather than left to leave the button's
    // handler.
    try {
        actions_.booklet(model_->Rows(), list_);
    } catch (const std::exception& error) {
        reportError(QString::fromStdString(error.what()));
    }
}
