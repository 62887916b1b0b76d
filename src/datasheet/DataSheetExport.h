#pragma once

#include "astro/AngleMath.h"

#include <QString>

#include <functional>
#include <string>

class TChartWindowLink;
class TPDFDlg;

namespace astro {
class TFixStar;
}
namespace catalogue {
class TCatalogueQueries;
struct TStarRow;
}  // namespace catalogue

// The main window's "-> PDF": the options dialog prepared from the window's
// state, then the data sheet of the selected star written and opened.

namespace datasheet {

struct TDataSheetExportContext {
    const catalogue::TStarRow& row;
    const astro::TFixStar& currentStar;
    astro::Extended currentEpoch;
    catalogue::TCatalogueQueries& queries;  // runs the notes statement
    std::string starTitle;                  // the detail panel's title
    std::string linkAddress;                // the product's web page
    std::string& colourProfilePath;         // taken over from a confirmed dialog
    bool& openAfterExport;                  // taken over from a confirmed dialog
    TChartWindowLink* chart = nullptr;      // none: no picture
    char decimalSeparator = '.';
    // Shows the dialog modally; true when it closes with OK.
    std::function<bool(TPDFDlg&)> showDialog;
    std::function<void(const QString&)> reportError;
    // Opens the finished file with the desktop's viewer, reporting a missing
    // one itself: the document is written all the same.
    std::function<void(const std::string& pdfPath)> openDocument;
};

// Runs the whole export. Cancel changes nothing. A file that cannot be
// written is reported and the dialog comes back with the values as they
// were; the export folder, the scheme and the switch are then already taken
// over from the confirmed dialog. Returns the file written, or empty.
std::string ExportDataSheet(TPDFDlg& dialog, TDataSheetExportContext& context);

// What TDataSheetExportContext::openDocument does in the window: the
// document opened with the desktop's viewer; without one, `report` is told
// that it was written and that nothing was found to open it.
void OpenDocumentWithViewer(const std::string& pdfPath, const std::function<void(const QString&)>& report);

// That message.
QString DocumentNotOpenedMessage(const std::string& pdfPath);

}  // namespace datasheet
