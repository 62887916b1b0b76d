#include "catalogue/ui/ResultExport.h"

#include "app/BSCPaths.h"
#include "app/ExportFolderNotice.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/ResultGrid.h"
#include "config/FileAccess.h"
#include "text/Csv.h"

#include <QFileDialog>
#include <QFileInfo>

#include <stdexcept>

void WriteResultCsv(const catalogue::TCatalogueQueries& queries, const catalogue::TResultColumn& firstColumn,
                    const std::string& fileName) {
    const std::string csv = text::CsvText(catalogue::ResultGridExportTable(queries, firstColumn));
    const config::TWriteResult written = config::ReplaceFileContents(fileName, csv);
    if (!written.ok)
        throw std::runtime_error("The list could not be written to \"" + fileName + "\": " + written.reason + ".");
}

std::string ExportResultList(const catalogue::TCatalogueQueries& queries,
                             const catalogue::TResultColumn& firstColumn,
                             const std::function<QString(const QString& proposed)>& ask,
                             const std::function<void(const QString& message)>& report) {
    const QString chosen = ask(QString::fromStdString(ExportStartFolder() + "Stars.csv"));
    if (chosen.trimmed().isEmpty()) return {};
    const std::string fileName = QFileInfo(chosen.trimmed()).absoluteFilePath().toStdString();
    try {
        WriteResultCsv(queries, firstColumn, fileName);
    } catch (const std::exception& error) {
        report(QString::fromUtf8(error.what()));
        return {};
    }
    BSCPaths::SetExportFolder(QFileInfo(QString::fromStdString(fileName)).absolutePath().toStdString());
    return fileName;
}

QString AskCsvFileName(QWidget* parent, const QString& proposed) {
    QFileDialog dialog(parent, QStringLiteral("Export list"), proposed, QStringLiteral("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}
