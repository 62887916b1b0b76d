/*
 * Implements the PDF options dialog as a fixed-size window whose controls sit at fixed pixel
 * positions. The caller fills it through the setters, shows it and reads the getters back. accept
 * checks the title and the file name and keeps the dialog open on any problem, so the values stay
 * for another try. The browse action goes through the replaceable saveDialog_ and remembers the
 * name it gave, so fileNameConfirmed can tell whether the field still holds it. Each item in the
 * scheme list carries its file's absolute path under PathRole. eventFilter lets the wrapped
 * caption toggle its check box, and showEvent centres the window on the primary screen.
 */
#include "datasheet/PDFDlg.h"

#include "app/HelpKey.h"
#include "catalogue/ui/DesignFont.h"
#include "datasheet/DocumentTitle.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// Serves both as the icon size and as each list row's height, so icons and rows line up.
constexpr int RowHeight = 16;
// The item data role that holds each scheme file's absolute path, the key for selecting and
// reporting a profile.
constexpr int PathRole = Qt::UserRole + 1;

// adjustSize fits the label to its text, so only the position is given.
QLabel* label(const char* text, int x, int y, QWidget* parent) {
    auto* created = new QLabel(QString::fromUtf8(text), parent);
    created->move(x, y);
    created->adjustSize();
    return created;
}

}  // namespace

// In save mode, QFileDialog asks before an existing file is replaced, and the default suffix adds
// ".pdf" when the typed name has none.
QString AskPdfFileName(QWidget* parent, const QString& current) {
    QFileDialog dialog(parent, QStringLiteral("Save as..."), current, QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!current.isEmpty()) dialog.selectFile(current);
    // Returns an empty text both on cancel and when no file was selected, which browse treats as
    // "keep the current name".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

TPDFDlg::TPDFDlg(const std::string& schemeFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      schemeFolder_(schemeFolder),
      saveDialog_(AskPdfFileName),
      messageReporter_([this](const QString& message) {
          // The default reporter shows a warning box titled like the dialog; setMessageReporter
          // can replace it, for example in tests.
          QMessageBox::warning(this, windowTitle(), message);
      }) {
    setObjectName(QStringLiteral("PDFDlg"));
    setWindowTitle(QStringLiteral("Create PDF Document"));
    SetHelpKeyword(*this, QStringLiteral("PDF data sheet"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(designFont(QStringLiteral("Tahoma"), 11));
    createControls();
    // Nothing is selected yet at construction, so the list starts with no profile chosen.
    refreshColorProfiles();
}

void TPDFDlg::createControls() {
    label("Document title", 8, 3, this);
    ETitle = new QLineEdit(this);
    ETitle->setObjectName(QStringLiteral("ETitle"));
    ETitle->setGeometry(8, 19, 273, 19);
    ETitle->setToolTip(QStringLiteral("At most %1 characters").arg(datasheet::MaxTitleCharacters));

    label("Document file", 8, 41, this);
    EFileName = new QLineEdit(this);
    EFileName->setObjectName(QStringLiteral("EFileName"));
    EFileName->setGeometry(8, 57, 273, 19);
    // The browse button is an icon inside the trailing end of the file-name field rather than a
    // separate button.
    QAction* browseAction =
        EFileName->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browseAction->setObjectName(QStringLiteral("BrowseAction"));
    browseAction->setToolTip(QStringLiteral("Browse"));
    connect(browseAction, &QAction::triggered, this, [this] { browse(); });

    label("Color profile (star chart)", 8, 82, this);
    FLBColorProfile = new QListWidget(this);
    FLBColorProfile->setObjectName(QStringLiteral("FLBColorProfile"));
    FLBColorProfile->setGeometry(8, 98, 145, 55);
    FLBColorProfile->setUniformItemSizes(true);
    FLBColorProfile->setIconSize(QSize(RowHeight, RowHeight));

    CBIncludeStarChart = new QCheckBox(QStringLiteral("Include star chart"), this);
    CBIncludeStarChart->setObjectName(QStringLiteral("CBIncludeStarChart"));
    CBIncludeStarChart->setGeometry(161, 94, 122, 20);

    // The caption wraps onto two lines within the box; a check box cannot
    // wrap its own, so a word-wrapped label beside the box carries it.
    CBOpenAfterCreation = new QCheckBox(this);
    CBOpenAfterCreation->setObjectName(QStringLiteral("CBOpenAfterCreation"));
    CBOpenAfterCreation->setGeometry(161, 113, 122, 36);
    CBOpenAfterCreation->setAccessibleName(QStringLiteral("Open document after creation"));
    auto* openCaption = new QLabel(QStringLiteral("Open document after creation"), CBOpenAfterCreation);
    openCaption->setObjectName(QStringLiteral("LblOpenAfterCreation"));
    openCaption->setWordWrap(true);
    // The width of the indicator plus the label spacing is where a check box's own text would
    // begin, so the caption starts at that point and wraps within the rest of the 122-pixel width.
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                          style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    openCaption->setGeometry(indicator, 0, 122 - indicator, 36);
    // Clicks on the caption label reach eventFilter through this filter; without it, clicking the
    // caption would not toggle the box.
    openCaption->installEventFilter(this);

    CBVectorChart = new QCheckBox(QStringLiteral("Chart as vector graphics"), this);
    CBVectorChart->setObjectName(QStringLiteral("CBVectorChart"));
    CBVectorChart->setGeometry(8, 159, 273, 20);
    // The vector-chart switch follows the include switch each time it toggles.
    connect(CBIncludeStarChart, &QCheckBox::toggled, this, [this] { enableVectorChart(); });

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(8, 185, 75, 25);
    OKBtn->setDefault(true);
    // Connected to the overridden accept, so OK goes through the checks before the dialog closes.
    connect(OKBtn, &QPushButton::clicked, this, &TPDFDlg::accept);

    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(89, 185, 75, 25);
    connect(CancelBtn, &QPushButton::clicked, this, &TPDFDlg::reject);
}

// The selected path is taken before the list is cleared and searched for again afterwards. A
// scheme whose file has gone leaves nothing selected. Only readable *.csf files are listed, sorted
// by name with case ignored.
void TPDFDlg::refreshColorProfiles() {
    const std::string selected = colorProfilePath();
    FLBColorProfile->clear();
    const QDir folder(QString::fromStdString(schemeFolder_));
    const QFileIconProvider icons;
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*.csf")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        auto* item = new QListWidgetItem(icons.icon(file), file.fileName(), FLBColorProfile);
        item->setData(PathRole, file.absoluteFilePath());
        item->setSizeHint(QSize(0, RowHeight));
    }
    selectColorProfile(selected);
}

void TPDFDlg::setTitle(const QString& title) { ETitle->setText(title); }
QString TPDFDlg::title() const { return ETitle->text(); }
void TPDFDlg::setFileName(const QString& fileName) {
    EFileName->setText(fileName);
    // A name set by the caller is not one the browse dialog confirmed, so the remembered browsed
    // name is dropped.
    browsedFileName_.clear();
}
QString TPDFDlg::fileName() const { return EFileName->text(); }
bool TPDFDlg::fileNameConfirmed() const {
    // Editing the field after browsing makes the text differ from browsedFileName_, and the name
    // then counts as unconfirmed again.
    return !browsedFileName_.isEmpty() && EFileName->text() == browsedFileName_;
}

// The selection is cleared first, so an empty path or one that matches no item leaves nothing
// selected. Both sides are compared as absolute paths, so a relative path given here still
// matches.
void TPDFDlg::selectColorProfile(const std::string& path) {
    FLBColorProfile->clearSelection();
    FLBColorProfile->setCurrentItem(nullptr);
    if (path.empty()) return;
    const QString wanted = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    for (int row = 0; row < FLBColorProfile->count(); ++row) {
        QListWidgetItem* item = FLBColorProfile->item(row);
        if (item->data(PathRole).toString() == wanted) {
            FLBColorProfile->setCurrentItem(item);
            item->setSelected(true);
            return;
        }
    }
}

std::string TPDFDlg::colorProfilePath() const {
    const QList<QListWidgetItem*> selected = FLBColorProfile->selectedItems();
    if (selected.isEmpty()) return {};
    // Only the first selected item's path is returned.
    return selected.front()->data(PathRole).toString().toStdString();
}

void TPDFDlg::setIncludeStarChart(bool include) { CBIncludeStarChart->setChecked(include); }
bool TPDFDlg::includeStarChart() const { return CBIncludeStarChart->isChecked(); }
void TPDFDlg::setOpenAfterCreation(bool open) { CBOpenAfterCreation->setChecked(open); }
bool TPDFDlg::openAfterCreation() const { return CBOpenAfterCreation->isChecked(); }
void TPDFDlg::setChartAvailable(bool available) {
    CBIncludeStarChart->setEnabled(available);
    // The vector switch is recomputed here because disabling the include switch does not emit
    // toggled.
    enableVectorChart();
}
void TPDFDlg::setVectorChart(bool vector) { CBVectorChart->setChecked(vector); }
bool TPDFDlg::vectorChart() const { return CBVectorChart->isChecked(); }

void TPDFDlg::enableVectorChart() {
    // Enabled only while the include switch is both enabled and checked.
    CBVectorChart->setEnabled(CBIncludeStarChart->isEnabled() && CBIncludeStarChart->isChecked());
}

void TPDFDlg::setSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }
void TPDFDlg::setMessageReporter(MessageReporter reporter) { messageReporter_ = std::move(reporter); }

void TPDFDlg::browse() {
    const QString chosen = saveDialog_(this, EFileName->text());
    // A cancelled browse leaves the field and the remembered name unchanged.
    if (chosen.isEmpty()) return;
    EFileName->setText(chosen);
    browsedFileName_ = chosen;
}

// The checks run in order: title, then empty name, then a folder given as the name, then a missing
// parent folder. The first one that fails is reported, focuses its field and returns without
// closing.
void TPDFDlg::accept() {
    if (const std::string problem = datasheet::TitleProblem(ETitle->text().toStdString()); !problem.empty()) {
        messageReporter_(QString::fromStdString(problem));
        ETitle->setFocus();
        return;
    }
    // Trimming is only for these checks; the field keeps its text, and fileName() returns it
    // untrimmed.
    const QString name = EFileName->text().trimmed();
    if (name.isEmpty()) {
        messageReporter_(QStringLiteral("Please enter the name of the PDF file."));
        EFileName->setFocus();
        return;
    }
    const QFileInfo file(name);
    if (file.isDir()) {
        messageReporter_(QStringLiteral("\"%1\" is a folder. Please enter the name of the PDF file.").arg(name));
        EFileName->setFocus();
        return;
    }
    // For a relative name, absoluteDir resolves against the current working directory.
    if (!file.absoluteDir().exists()) {
        messageReporter_(QStringLiteral("The folder \"%1\" does not exist.").arg(file.absolutePath()));
        EFileName->setFocus();
        return;
    }
    QDialog::accept();
}

// A click on the caption toggles the box, as a click on a check box's own text does.
bool TPDFDlg::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the caption label toggles the box, and only while the box is
    // enabled. Returning true consumes the event, so the label does not handle it too.
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == "LblOpenAfterCreation" &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && CBOpenAfterCreation->isEnabled()) {
        CBOpenAfterCreation->toggle();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPDFDlg::showEvent(QShowEvent* event) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The window is re-centred on the primary screen's available area at each showing; without
        // a primary screen it keeps its position.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}
