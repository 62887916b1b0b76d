#pragma once

#include "datasheet/Booklet.h"
#include "datasheet/NightBookletExport.h"
#include "observing/TonightList.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QWidget;

// The Tonight window's "Booklet...": the night booklet of the rows in the
// order the window shows them, with the night's times and a chart per
// object, written with a progress window that can cancel it.

// The list with its rows in the order given; the booklet's one writer does
// the rest. Returns what was written (cancelled: no file).
datasheet::TNightBookletWritten WriteTonightBooklet(const std::vector<observing::TTonightRow>& rows,
                                                    const observing::TTonightList& list,
                                                    const std::string& dataFolder,
                                                    const datasheet::TBookletProgress& progress,
                                                    const std::string& fileName);

// What the Tonight window's booklet command runs: the save dialog (`ask`
// gets the proposed name and returns the chosen one, empty when cancelled;
// empty: the program's file dialog), the booklet with a progress window,
// then the document opened (`open`; empty: in the desktop's viewer). Errors
// are thrown for the window to report.
using TBookletFileDialog = std::function<QString(const QString& proposed)>;
std::function<void(const std::vector<observing::TTonightRow>&, const observing::TTonightList&)> TonightBookletCommand(
    std::string dataFolder, QWidget& parent, TBookletFileDialog ask = {},
    std::function<void(const std::string& pdfPath)> open = {});
