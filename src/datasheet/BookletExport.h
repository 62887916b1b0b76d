#pragma once

#include "astro/AngleMath.h"
#include "catalogue/StarRow.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QProgressDialog;
class QWidget;
class TPDFDlg;

namespace catalogue {
class TCatalogueQueries;
}

// The main window's booklet of the star list: the PDF dialog prepared for
// it, then the booklet written with a progress window that can cancel it.

namespace datasheet {

struct TBookletExportContext {
    std::vector<catalogue::TStarRow> rows;  // the current result, in its order
    catalogue::TCatalogueQueries& queries;  // runs the notes statements
    astro::Extended epoch;
    std::string search;      // what the list is, for the heading and the file: the search text
    std::string dataFolder;  // with the chart's data files, a trailing separator
    std::string linkAddress;
    std::string& colourProfilePath;  // taken over from a confirmed dialog
    bool& openAfterExport;           // taken over from a confirmed dialog
    char decimalSeparator = '.';
    QWidget* parent = nullptr;       // of the progress window
    std::function<bool(TPDFDlg&)> showDialog;
    std::function<void(const QString&)> reportError;
    std::function<void(const std::string& pdfPath)> openDocument;
    // Told after each sheet how many of how many are done; false cancels.
    // Empty: a progress window with a Cancel button.
    std::function<bool(std::size_t done, std::size_t total)> progress;
    // Asked before an existing file is replaced (not when the browse
    // dialog has asked already); false shows the dialog again. Empty: a
    // question box.
    std::function<bool(const std::string& fileName)> confirmReplace;
};

// The question box of an existing booklet file, Yes to replace it.
bool AskReplaceBooklet(QWidget* parent, const std::string& fileName);

// The progress window of a booklet of `total` sheets, wide enough for its
// whole caption in the title bar.
std::unique_ptr<QProgressDialog> BookletProgressWindow(QWidget* parent, std::size_t total);

// Runs the whole export; returns the file written, or empty when cancelled
// (no file is left) or failed (reported, the dialog comes back).
std::string ExportBooklet(TPDFDlg& dialog, TBookletExportContext& context);

}  // namespace datasheet
