/*
 * Runs the main window's PDF export. prepareDialog fills the options dialog from the context, then
 * a loop shows it until it is cancelled or a sheet is written. Each confirmed dialog first copies
 * its answers back into the context; writeSheet then builds the document, runs the notes query and
 * writes the file under a busy cursor. An exception is reported, and the dialog is shown again
 * with its values unchanged.
 */
#include "datasheet/DataSheetExport.h"

#include "app/BSCPaths.h"
#include "app/DesktopOpener.h"
#include "app/ExportFolderNotice.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/StarRow.h"
#include "catalogue/ui/ChartWindowLink.h"
#include "datasheet/DataSheetChart.h"
#include "datasheet/DataSheetPdf.h"
#include "datasheet/DataSheetValues.h"
#include "datasheet/PDFDlg.h"
#include "datasheet/PdfChartCanvas.h"

#include <QApplication>
#include <QFileInfo>
#include <QUrl>

#include <exception>

namespace datasheet {

namespace {

void prepareDialog(TPDFDlg& dialog, const TDataSheetExportContext& context) {
    // The chart is offered only when a chart window link exists and its chart is visible at this
    // moment, and it is ticked by default in that case.
    const bool chartVisible = context.chart && context.chart->ChartVisible();
    dialog.setTitle(QString::fromStdString("Bright Star Catalogue - " + context.starTitle));
    // The suggested name is the export start folder plus "HR", the star's number and ".pdf"; a row
    // without a number gives HR0.pdf.
    dialog.setFileName(QString::fromStdString(ExportStartFolder() + "HR" +
                                              std::to_string(context.row.HR.value_or(0)) + ".pdf"));
    dialog.setOpenAfterCreation(context.openAfterExport);
    dialog.setChartAvailable(chartVisible);
    dialog.setIncludeStarChart(chartVisible);
    dialog.refreshColorProfiles();
    dialog.selectColorProfile(context.colourProfilePath);
}

void takeOverAnswers(const TPDFDlg& dialog, TDataSheetExportContext& context) {
    context.openAfterExport = dialog.openAfterCreation();
    context.colourProfilePath = dialog.colorProfilePath();
    // The folder is stored before anything is written, so it is kept even when writing then fails.
    BSCPaths::SetExportFolder(QFileInfo(dialog.fileName().trimmed()).absolutePath().toStdString());
}

std::string writeSheet(const TPDFDlg& dialog, TDataSheetExportContext& context) {
    const std::string fileName = QFileInfo(dialog.fileName().trimmed()).absoluteFilePath().toStdString();
    TDataSheetDocument document;
    document.title = dialog.title().toStdString();
    document.linkAddress = context.linkAddress;
    // Visibility is checked again at write time rather than taken from when the dialog was
    // prepared.
    const bool includeChart = dialog.includeStarChart() && context.chart && context.chart->ChartVisible();
    if (includeChart && dialog.vectorChart()) {
        TChartWindowLink* chart = context.chart;
        const std::string scheme = context.colourProfilePath;
        // The chart pointer and a copy of the scheme path are captured; the drawing itself happens
        // later, inside WriteDataSheet, when the page is drawn.
        document.vectorChart = {ChartPictureWidth, ChartPictureHeight, [chart, scheme](const TPdfChartPlace& place) {
                                    PaintChartOnPage(place, ChartPictureWidth, ChartPictureHeight,
                                                     [&](chart::TChartCanvas& canvas) {
                                                         chart->RenderDataSheetChart(scheme, canvas);
                                                     });
                                }};
    } else if (includeChart) {
        // The raster choice renders the picture now and passes only its file path to the document.
        document.picturePath = context.chart->RenderDataSheetImage(context.colourProfilePath);
    }

    const int hr = context.row.HR.value_or(0);
    // The notes are queried for this star just before the values are built, since DataSheetValues
    // reads them from the queries object.
    context.queries.RunNotesQuery(hr);
    const TDataSheetValues values = DataSheetValues(context.row, context.currentStar, context.currentEpoch,
                                                    context.queries.notes(), context.decimalSeparator);
    WriteDataSheet(values, document, fileName);
    return fileName;
}

}  // namespace

QString DocumentNotOpenedMessage(const std::string& pdfPath) {
    return QStringLiteral("The document \"%1\" was written, but no program to open it was found. Install a PDF "
                          "viewer and the desktop's opener (the package xdg-utils).")
        .arg(QString::fromStdString(pdfPath));
}

void OpenDocumentWithViewer(const std::string& pdfPath, const std::function<void(const QString&)>& report) {
    // Only a failed open is reported; the written file stays either way.
    if (!OpenWithDesktop(QUrl::fromLocalFile(QString::fromStdString(pdfPath))))
        report(DocumentNotOpenedMessage(pdfPath));
}

namespace {

// The busy cursor for as long as it lives.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

std::string ExportDataSheet(TPDFDlg& dialog, TDataSheetExportContext& context) {
    prepareDialog(dialog, context);
    // Cancel ends the loop and returns an empty string; a failed write falls through to show the
    // dialog again without preparing it anew.
    while (context.showDialog(dialog)) {
        takeOverAnswers(dialog, context);
        try {
            // The busy cursor is the progress shown while the picture is
            // rendered and the document written; it goes when they end, even
            // by an error.
            const BusyCursor busy;
            const std::string written = writeSheet(dialog, context);
            // The document is opened only after it was written without an exception.
            if (context.openAfterExport) context.openDocument(written);
            return written;
        } catch (const std::exception& error) {
            context.reportError(QString::fromUtf8(error.what()));
        }
    }
    return {};
}

}  // namespace datasheet
