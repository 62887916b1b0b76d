#pragma once

#include "datasheet/Booklet.h"
#include "datasheet/DataSheetPdf.h"
#include "observing/TonightList.h"

#include <string>

// The night booklet written from a Tonight list with the catalogue's data
// sheets and the charts of the data folder: what the Tonight window's
// "Booklet..." and `lumarel-cli booklet --night` both call.

namespace datasheet {

struct TNightBookletOptions {
    std::string dataFolder;       // bsc.sqlite, faint.dat, deepsky.dat; a trailing separator
    std::string title;            // empty: NightBookletTitle
    bool charts = true;
    bool vectorCharts = false;
    std::string schemePath;       // the charts' colours; empty: the chart's own
    std::string linkAddress = DocumentationAddress;
};

struct TNightBookletWritten {
    TBookletResult result;
    int missingCharts = 0;  // sheets whose chart area stays blank
};

// The field of view of the chart of a planet or the Moon, degrees across the
// chart's height; a deep-sky object's is the chart window's for it (four
// times its size, at least 5 degrees).
inline constexpr double NightObjectField = 20;

// Writes the booklet (see WriteNightBooklet); needs a QGuiApplication for
// the charts. Throws what WriteNightBooklet throws, and the catalogue's and
// the data files' errors.
TNightBookletWritten ExportNightBooklet(const observing::TTonightList& list, const TNightBookletOptions& options,
                                        const TBookletProgress& progress, const std::string& fileName);

}  // namespace datasheet
