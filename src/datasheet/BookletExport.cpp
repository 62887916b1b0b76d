/*
 * Runs the booklet export from the PDF dialog. prepareDialog fills the dialog from the context.
 * ExportBooklet then shows it in a loop: it stores the user's choices back into the context's
 * referenced settings, asks before replacing a file and calls writeBooklet. A thrown error is
 * reported and the dialog comes back; success or a cancelled write leaves the loop. writeBooklet
 * turns the rows into booklet stars, sets up charts when asked, and uses either the context's
 * progress callback or a progress window of its own.
 */
#include "datasheet/BookletExport.h"

#include "app/BSCPaths.h"
#include "app/ExportFolderNotice.h"
#include "datasheet/Booklet.h"
#include "datasheet/DataSheetChart.h"
#include "datasheet/PDFDlg.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProgressDialog>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace datasheet {

namespace {

void prepareDialog(TPDFDlg& dialog, const TBookletExportContext& context) {
    dialog.setTitle(QString::fromStdString(BookletTitle(context.search)));
    // The proposed file lies in the export start folder, named after the search.
    dialog.setFileName(QString::fromStdString(ExportStartFolder() + BookletFileName(context.search)));
    dialog.setOpenAfterCreation(context.openAfterExport);
    // The booklet draws its charts itself, centred on each star.
    dialog.setChartAvailable(true);
    dialog.setIncludeStarChart(true);
    dialog.refreshColorProfiles();
    dialog.selectColorProfile(context.colourProfilePath);
}

// Returns the file written, empty when cancelled.
std::string writeBooklet(const TPDFDlg& dialog, TBookletExportContext& context) {
    // The name is trimmed and made absolute, as in replaceAllowed and the export folder, so the
    // check, the question and the write all concern the same path.
    const std::string fileName = QFileInfo(dialog.fileName().trimmed()).absoluteFilePath().toStdString();
    CheckPdfFileName(fileName);
    const std::vector<TBookletStar> stars =
        BookletStars(context.queries, context.rows, context.epoch, context.decimalSeparator);
    TBookletDocument document;
    document.title = dialog.title().toStdString();
    document.subtitle = BookletSubtitle(context.search, stars.size());
    document.linkAddress = context.linkAddress;

    // std::ref stores only a reference, so the charts must stay in this optional until
    // WriteBooklet returns.
    std::optional<TSheetCharts> charts;
    TBookletChart drawChart;
    if (dialog.includeStarChart()) {
        // Many sheets share their constellation's field: the mark tells
        // which star each is about.
        charts.emplace(context.dataFolder, context.epoch, context.colourProfilePath, dialog.vectorChart(), true);
        drawChart = std::ref(*charts);
    }

    TBookletProgress progress = context.progress;
    // The window is owned here, and the progress lambda captures the pointer by reference. Both
    // live until writeBooklet returns.
    std::unique_ptr<QProgressDialog> window;
    if (!progress) {
        window = BookletProgressWindow(context.parent, stars.size());
        progress = [&window](std::size_t done, std::size_t total) {
            window->setLabelText(QStringLiteral("Data sheet %1 of %2").arg(done).arg(total));
            // A modal progress window takes the Cancel click while it is updated.
            window->setValue(static_cast<int>(done));
            return !window->wasCanceled();
        };
    }
    const TBookletResult result = WriteBooklet(stars, document, drawChart, progress, fileName);
    // A cancelled booklet returns empty, so ExportBooklet opens nothing.
    return result.cancelled ? std::string() : fileName;
}

// An existing file is replaced only when the user said so, here or in the
// browse dialog.
bool replaceAllowed(const TPDFDlg& dialog, const TBookletExportContext& context) {
    const QFileInfo file(dialog.fileName().trimmed());
    // When the file does not exist, or the browse dialog has already asked about it, no question
    // is needed.
    if (!file.exists() || dialog.fileNameConfirmed()) return true;
    const std::string fileName = file.absoluteFilePath().toStdString();
    return context.confirmReplace ? context.confirmReplace(fileName) : AskReplaceBooklet(context.parent, fileName);
}

}  // namespace

bool AskReplaceBooklet(QWidget* parent, const std::string& fileName) {
    QMessageBox question(QMessageBox::Question, QApplication::applicationDisplayName(),
                         QStringLiteral("The file \"%1\" already exists. Replace it?")
                             .arg(QString::fromStdString(fileName)),
                         QMessageBox::Yes | QMessageBox::No, parent);
    question.setObjectName(QStringLiteral("BookletReplaceQuestion"));
    // With No as the default button, pressing Enter keeps the existing file.
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

std::unique_ptr<QProgressDialog> BookletProgressWindow(QWidget* parent, std::size_t total) {
    auto window = std::make_unique<QProgressDialog>(QStringLiteral("Writing the booklet..."),
                                                    QStringLiteral("Cancel"), 0, static_cast<int>(total), parent);
    window->setObjectName(QStringLiteral("BookletProgress"));
    const QString caption = QStringLiteral("Observing booklet");
    window->setWindowTitle(caption);
    // The title bar shares the width with the window's icon and buttons;
    // the desktop's title font is often bold and larger than the window's.
    QFont titleFont = window->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    constexpr int TitleBarButtons = 160;
    // A caption 120 pixels wide in the enlarged bold font gives a minimum width of 280.
    window->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(caption) + TitleBarButtons);
    window->setWindowModality(Qt::WindowModal);
    // A minimum duration of 0 together with setValue(0) shows the window at once, not after
    // QProgressDialog's usual delay.
    window->setMinimumDuration(0);
    window->setValue(0);
    return window;
}

std::string ExportBooklet(TPDFDlg& dialog, TBookletExportContext& context) {
    prepareDialog(dialog, context);
    while (context.showDialog(dialog)) {
        context.openAfterExport = dialog.openAfterCreation();
        context.colourProfilePath = dialog.colorProfilePath();
        // The export folder is saved even when the replace is then declined or the write fails.
        BSCPaths::SetExportFolder(QFileInfo(dialog.fileName().trimmed()).absolutePath().toStdString());
        // Declining the replace shows the dialog again.
        if (!replaceAllowed(dialog, context)) continue;
        try {
            const std::string written = writeBooklet(dialog, context);
            if (!written.empty() && context.openAfterExport) context.openDocument(written);
            return written;
        } catch (const std::exception& error) {
            // After the error is reported, the loop shows the dialog again with the user's
            // entries.
            context.reportError(QString::fromUtf8(error.what()));
        }
    }
    // Reached only when showDialog returns false, that is when the dialog itself is dismissed.
    return {};
}

}  // namespace datasheet
