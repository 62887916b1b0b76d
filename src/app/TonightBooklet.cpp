/*
 * Provides the Tonight window's booklet command. TonightBookletCommand returns a callable that
 * asks for a PDF name, remembers its folder for the next export, runs WriteTonightBooklet under a
 * progress window whose Cancel stops the writing, and opens the finished file. WriteTonightBooklet
 * only puts the displayed rows into a copy of the list and hands it to the booklet exporter.
 */
#include "app/TonightBooklet.h"

#include "app/BSCPaths.h"
#include "app/ExportFolderNotice.h"
#include "datasheet/BookletExport.h"
#include "datasheet/DataSheetExport.h"
#include "datasheet/NightBooklet.h"
#include "datasheet/NightBookletExport.h"
#include "app/LumarelApplication.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

datasheet::TNightBookletWritten WriteTonightBooklet(const std::vector<observing::TTonightRow>& rows,
                                                    const observing::TTonightList& list,
                                                    const std::string& dataFolder,
                                                    const datasheet::TBookletProgress& progress,
                                                    const std::string& fileName) {
    // A copy, so the caller's list keeps its own rows; only the booklet gets the window's row
    // order.
    observing::TTonightList shown = list;
    shown.rows = rows;
    datasheet::TNightBookletOptions options;
    options.dataFolder = dataFolder;
    return datasheet::ExportNightBooklet(shown, options, progress, fileName);
}

namespace {

// Returns empty when the dialog is dismissed or gives no file, which the command treats as
// cancelled.
QString askPdfFileName(QWidget& parent, const QString& proposed) {
    QFileDialog dialog(&parent, QStringLiteral("Night booklet"), proposed, QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace

std::function<void(const std::vector<observing::TTonightRow>&, const observing::TTonightList&)> TonightBookletCommand(
    std::string dataFolder, QWidget& parent, TBookletFileDialog ask, std::function<void(const std::string&)> open) {
    // parent is captured by reference, so the widget must outlive the returned command; the other
    // arguments are moved into it.
    return [dataFolder = std::move(dataFolder), &parent, ask = std::move(ask), open = std::move(open)](
               const std::vector<observing::TTonightRow>& rows, const observing::TTonightList& list) {
        const QString proposed =
            QString::fromStdString(ExportStartFolder() + datasheet::NightBookletFileName(list));
        const QString chosen = ask ? ask(proposed) : askPdfFileName(parent, proposed);
        // A name made only of blanks counts as cancelled; the trimmed name is made absolute
        // against the current directory.
        if (chosen.trimmed().isEmpty()) return;
        const std::string fileName = QFileInfo(chosen.trimmed()).absoluteFilePath().toStdString();
        // The folder is remembered as soon as a name is chosen and before writing, so it stays set
        // even when the booklet is then cancelled.
        BSCPaths::SetExportFolder(QFileInfo(QString::fromStdString(fileName)).absolutePath().toStdString());
        const std::unique_ptr<QProgressDialog> window = datasheet::BookletProgressWindow(&parent, rows.size());
        const datasheet::TNightBookletWritten written = WriteTonightBooklet(
            rows, list, dataFolder,
            [&window](std::size_t done, std::size_t total) {
                window->setLabelText(QStringLiteral("Sheet %1 of %2").arg(done).arg(total));
                window->setMaximum(static_cast<int>(total));
                // A modal progress window takes the Cancel click while it is updated.
                window->setValue(static_cast<int>(done));
                return !window->wasCanceled();
            },
            fileName);
        window->close();
        // A cancelled booklet leaves no file, so nothing is opened.
        if (written.result.cancelled) return;
        // Without an open callback the PDF goes to the desktop's viewer, and failures there are
        // reported through reportApplicationError.
        if (open) open(fileName);
        else datasheet::OpenDocumentWithViewer(fileName, reportApplicationError);
    };
}
