// Writing a chart picture or a data sheet where it cannot be written: the
// user is told which file and why, an older file of the name stays as it
// was, and no half-written file is left.

#include "faults/ChildProcess.h"
#include "faults/DataFolder.h"
#include "faults/ProgramWindows.h"

#include "datasheet/PDFDlg.h"

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace faults {
namespace {

struct ExportCase {
    const char* what;
    // Stands in the way of writing the file of that name into Export/.
    void (*lock)(const DataFolder& data, const std::string& file);
    unsigned long fileSizeLimit;
    bool written;
};

void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.what; }

void nothing(const DataFolder&, const std::string&) {}
void readOnlyExportFolder(const DataFolder& data, const std::string&) {
    DataFolder::lockAgainstUnprivileged(data.file("Export"));
}
void readOnlyOlderFile(const DataFolder& data, const std::string& file) {
    DataFolder::makeReadOnly(data.file("Export/" + file));
}

const auto ExportCases = testing::Values(ExportCase{"nothing in the way", nothing, 0, true},
                                         ExportCase{"the export folder is read-only", readOnlyExportFolder, 0, false},
                                         ExportCase{"the older file is read-only", readOnlyOlderFile, 0, false},
                                         ExportCase{"the disk is full", nothing, 4096, false});

class ExportFaults : public testing::TestWithParam<ExportCase> {
protected:
    void SetUp() override {
        if (!DataFolder::BuiltDataAvailable()) GTEST_SKIP() << "the build made no data files";
        data_.createWorkingFolders();
    }

    // An older file of the name in the export folder, then the fault.
    void prepare(const std::string& olderFile) {
        data_.write("Export/" + olderFile, "an older file of the same name");
        GiveToUnprivileged(data_.path().string());
        GetParam().lock(data_, olderFile);
        before_ = data_.contents("Export");
    }

    ChildOutcome run(const std::function<void(ChildNotes&)>& body) {
        return RunWithApplication({Account::Unprivileged, GetParam().fileSizeLimit}, [&](ChildNotes& notes) {
            BSCPaths::Initialize(data_.path());
            body(notes);
        });
    }

    // The export folder unchanged but for the file written when nothing was
    // in the way, which must then be complete: it starts as its format does.
    void expectOnlyWrittenFileChanged(const std::string& file, const std::string& start) {
        const DataFolder::Snapshot after = data_.contents("Export");
        const std::vector<std::string> expected =
            GetParam().written ? std::vector<std::string>{file} : std::vector<std::string>{};
        EXPECT_EQ(ChangedEntries(before_, after), expected);
        if (GetParam().written) {
            EXPECT_TRUE(after.at(file).starts_with(start));
        }
    }

    DataFolder data_;
    DataFolder::Snapshot before_;
};

using ChartImageFaults = ExportFaults;

TEST_P(ChartImageFaults, AreReportedWithTheFileAndLeaveTheOlderImage) {
    prepare("chart.jpg");
    const ChildOutcome outcome = run([&](ChildNotes& notes) {
        TStarChartFrm chart(BSCPaths::DataFolder());
        chart.show();
        try {
            chart.SaveChartImage(BSCPaths::ExportFolder() + "chart.jpg", 640, 500);
            notes.note("saved");
        } catch (const std::exception& error) {
            notes.note(std::string("failed: ") + error.what());
        }
        chart.Redraw();
        notes.note("chart drawn", !chart.ChartImage().isNull());
    });

    ASSERT_TRUE(outcome.completed()) << outcome.describe();
    EXPECT_EQ(outcome.value("chart drawn"), "1");
    const auto failures = outcome.values("failed: ");
    if (GetParam().written) {
        EXPECT_TRUE(failures.empty()) << outcome.describe();
    } else {
        ASSERT_EQ(failures.size(), 1u) << outcome.describe();
        EXPECT_NE(failures.front().find(data_.folder() + "Export/chart.jpg cannot be written: "), std::string::npos)
            << failures.front();
    }
    expectOnlyWrittenFileChanged("Export/chart.jpg", "\xFF\xD8");
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartImageFaults, ExportCases);

using DataSheetFaults = ExportFaults;

// "-> PDF" on the first star (Sirius, HR 2491), OK in the dialog with its
// own file name; after a failure the dialog comes back, and is cancelled.
TEST_P(DataSheetFaults, AreReportedWithTheFileAndLeaveTheOlderSheet) {
    prepare("HR2491.pdf");
    const ChildOutcome outcome = run([&](ChildNotes& notes) {
        ProgramWindows windows(BSCPaths::DataFolder(), notes);
        int dialogs = 0;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<TPDFDlg*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (++dialogs > 1) return dialog->reject();
            notes.note("file: " + dialog->fileName().toStdString());
            dialog->setOpenAfterCreation(false);
            dialog->setIncludeStarChart(false);
            dialog->accept();
        });
        answer.start(5);
        windows.mainForm.findChild<QPushButton*>("BtnPDF")->click();
        notes.note("dialogs", dialogs);
    });

    ASSERT_TRUE(outcome.completed()) << outcome.describe();
    EXPECT_EQ(outcome.value("file"), data_.folder() + "Export/HR2491.pdf");
    const auto errors = outcome.values("error: ");
    if (GetParam().written) {
        EXPECT_EQ(outcome.value("dialogs"), "1");
        EXPECT_TRUE(errors.empty()) << outcome.describe();
    } else {
        EXPECT_EQ(outcome.value("dialogs"), "2");
        ASSERT_EQ(errors.size(), 1u) << outcome.describe();
        EXPECT_NE(errors.front().find(data_.folder() + "Export"), std::string::npos) << errors.front();
    }
    expectOnlyWrittenFileChanged("Export/HR2491.pdf", "%PDF-");
}

INSTANTIATE_TEST_SUITE_P(Cases, DataSheetFaults, ExportCases);

}  // namespace
}  // namespace faults
