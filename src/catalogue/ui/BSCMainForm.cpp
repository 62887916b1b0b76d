#include "catalogue/ui/BSCMainForm.h"

#include "app/BSCPaths.h"
#include "app/LumarelApplication.h"
#include "catalogue/ResultGrid.h"
#include "catalogue/ui/StarGrid.h"
#include "catalogue/ui/StarResultModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <exception>

namespace {

// The designed fonts, else their closest metric relatives: the layout's
// pixel sizes were made for these widths.
QFont designFont(const QString& family) {
    QFont font(family);
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void showMessageBox(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), message,
                    QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

TBSCMainForm::TBSCMainForm(QWidget* parent) : TBSCMainForm(BSCPaths::DataFolder(), parent) {}

TBSCMainForm::TBSCMainForm(const std::string& dataFolder, QWidget* parent)
    : QWidget(parent), messageReporter_([this](const QString& message) { showMessageBox(this, message); }) {
    setObjectName(QStringLiteral("BSCMainForm"));
    // A fixed dialog frame: the layout is designed for this client size.
    setFixedSize(ClientWidth, ClientHeight);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont formFont = designFont(QStringLiteral("Tahoma"));
    formFont.setPixelSize(11);
    setFont(formFont);
    createControls();
    // Nothing is opened yet: a missing database is reported by the first search.
    queries_.ConfigureCatalogue(dataFolder);
    setWindowTitle(caption());
}

TBSCMainForm::~TBSCMainForm() = default;

QString TBSCMainForm::caption() {
    return QStringLiteral(
        "The Bright Star Catalogue, 5th Revised Ed. (Preliminary Version) (Quellard+, 1991) - "
        "Lumarel");
}

QString TBSCMainForm::searchFailedMessage() { return QStringLiteral("The search was not successful."); }

void TBSCMainForm::createControls() {
    DBGrid = new TStarGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setGeometry(2, 0, GridWidth, 365);
    QFont gridFont = designFont(QStringLiteral("MS Sans Serif"));
    gridFont.setPointSize(8);
    DBGrid->setFont(gridFont);
    QFont headerFont = gridFont;
    headerFont.setBold(true);
    DBGrid->horizontalHeader()->setFont(headerFont);
    model_ = new TStarResultModel(queries_, this);
    DBGrid->setModel(model_);
    const auto widths = catalogue::ResultGridWidths(GridWidth);
    for (int column = 0; column < catalogue::ResultGridColumnCount; ++column)
        DBGrid->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TBSCMainForm::DBGridClickCell);
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { DataSourceRowChange(current); });

    LblSearch = new QLabel(QStringLiteral("Search for"), this);
    LblSearch->setObjectName(QStringLiteral("LblSearch"));
    LblSearch->setGeometry(2, 368, 303, 14);

    CBCns = new QComboBox(this);
    CBCns->setObjectName(QStringLiteral("CBCns"));
    CBCns->setGeometry(2, 383, 303, 21);
    CBCns->setEditable(true);
    // Typed text is searched as typed: no completion from the list, no new entries.
    CBCns->setCompleter(nullptr);
    CBCns->setInsertPolicy(QComboBox::NoInsert);
    CBCns->setMaxVisibleItems(16);
    for (const std::string& entry : catalogue::SearchListEntries())
        CBCns->addItem(QString::fromStdString(entry));
    CBCns->setCurrentIndex(0);
    LblSearch->setBuddy(CBCns);
    CBCns->installEventFilter(this);
    connect(CBCns, &QComboBox::activated, this, [this] { CBCnsClick(); });
    connect(CBCns->lineEdit(), &QLineEdit::textEdited, this, [this] { TBGo->setEnabled(true); });

    TBGo = new QToolButton(this);
    TBGo->setObjectName(QStringLiteral("TBGo"));
    TBGo->setGeometry(308, 383, 21, 21);
    TBGo->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    TBGo->setToolTip(QStringLiteral("Search"));
    connect(TBGo, &QToolButton::clicked, this, [this] { TBGoClick(); });
}

void TBSCMainForm::setMessageReporter(MessageReporter reporter) { messageReporter_ = std::move(reporter); }

void TBSCMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownBefore_) return;
    shownBefore_ = true;
    CBCns->setEditText(QString());
    SearchCatalogue(QStringLiteral("HR"));  // all stars, brightest first
}

bool TBSCMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CBCns && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        CBCnsKeyPress(key);
        // Enter is handled here alone, so that the box does not also report
        // it as the pick of an entry.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TBSCMainForm::CBCnsKeyPress(QKeyEvent* event) {
    TBGo->setEnabled(true);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        SearchCatalogue(CBCns->currentText());
}

void TBSCMainForm::CBCnsClick() { SearchCatalogue(CBCns->currentText()); }

void TBSCMainForm::TBGoClick() { SearchCatalogue(CBCns->currentText()); }

void TBSCMainForm::SearchCatalogue(const QString& text) {
    TBGo->setEnabled(false);  // until the next key press in the search box
    catalogue::TSearchPlan plan;
    try {
        model_->replaceResult([&] {
            plan = catalogue::SearchCatalogue(queries_, text.toStdString());
            return plan.firstColumn;
        });
    } catch (const std::exception& error) {
        reportError(error);
        return;
    }
    search_ = plan;
    showStarResult();
    if (plan.wordSearch) {
        CBCns->lineEdit()->selectAll();
        CBCns->setFocus();
    }
}

void TBSCMainForm::SearchHR(int hr) {
    SearchCatalogue(QString::fromStdString(catalogue::SearchHRText(hr)));
}

void TBSCMainForm::DBGridClickCell(int column) {
    const catalogue::TStarRow* current = queries_.currentRow();
    const int hr = current && current->HR ? *current->HR : 0;
    search_.sortKey = model_->sortKey(column);
    try {
        model_->replaceResult([&] {
            queries_.RunStarQuery(search_.condition, search_.sortKey);
            return search_.firstColumn;
        });
    } catch (const std::exception& error) {
        reportError(error);
        return;
    }
    showStarResult();
    queries_.LocateHR(hr);
    selectCurrentRow();
}

void TBSCMainForm::DataSourceRowChange(const QModelIndex& current) {
    if (current.isValid() && current.row() != queries_.position()) queries_.setPosition(current.row());
}

void TBSCMainForm::showStarResult() {
    fitFirstColumn();
    selectCurrentRow();
    if (queries_.rowCount() == 0) messageReporter_(searchFailedMessage());
}

void TBSCMainForm::selectCurrentRow() {
    const int row = queries_.position();
    if (row < 0) return;
    const QModelIndex index = model_->index(row, 0);
    DBGrid->setCurrentIndex(index);
    DBGrid->scrollTo(index, row == 0 ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

// The first column holds HR, FK5 or SAO numbers of varying length: it is as
// wide as its widest text, header included.
void TBSCMainForm::fitFirstColumn() {
    const QFontMetrics cellMetrics(DBGrid->font());
    int widest = 0;
    for (int row = 0; row < queries_.rowCount(); ++row)
        widest = std::max(widest, cellMetrics.horizontalAdvance(model_->cellText(row, 0)));
    const int cellMargin = 2 * (DBGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 2;
    const int headerWidth = DBGrid->horizontalHeader()->sectionSizeHint(0);
    DBGrid->setColumnWidth(0, std::max(widest + cellMargin, headerWidth));
}

void TBSCMainForm::reportError(const std::exception& error) const {
    const QString message = QString::fromUtf8(error.what());
    if (auto* application = qobject_cast<LumarelApplication*>(QCoreApplication::instance()))
        application->reportError(message);
    else
        showErrorMessageBox(message);
}
