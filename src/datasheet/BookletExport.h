#pragma once

#include "astro/AngleMath.h"
#include "catalogue/StarRow.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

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
    std::string search;      // what the list is, for the heading: the search text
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
};

// Runs the whole export; returns the file written, or empty when cancelled
// (no file is left) or failed (reported, the dialog comes back).
std::string ExportBooklet(TPDFDlg& dialog, TBookletExportContext& context);

}  // namespace datasheet
