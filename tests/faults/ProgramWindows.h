#pragma once

#include "faults/ChildProcess.h"

#include "app/BSCPaths.h"
#include "catalogue/ui/BSCMainForm.h"
#include "chart/window/StarChartFrm.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>

#include <string>

namespace faults {

// The program's two windows over a data folder, wired and shown as the
// program starts them; the chart window goes first when they close, as it
// does in the program, writing its settings into the main window's store.
// The main window's own messages are noted as "message: ...".
struct ProgramWindows {
    ProgramWindows(const std::string& dataFolder, ChildNotes& notes) : mainForm(dataFolder), chart(dataFolder) {
        mainForm.setMessageReporter([&notes](const QString& text) { notes.note("message: " + text.toStdString()); });
        chart.SetSearchHR([this](int hr) { mainForm.SearchHR(hr); });
        mainForm.setChartWindow(&chart);
        mainForm.show();
        QApplication::processEvents();
    }

    int rowsListed() const { return mainForm.findChild<QTableView*>("DBGrid")->model()->rowCount(); }

    TBSCMainForm mainForm;
    TStarChartFrm chart;
};

}  // namespace faults
