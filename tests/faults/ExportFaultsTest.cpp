// Writing a chart picture or a data sheet where it cannot be written: the
// user is told which file and why, an older file of the name stays as it
// was, and no half-written file is left.

#include "faults/ChildProcess.h"
#include "faults/DataFolder.h"
#include "faults/ProgramWindows.h"

#include "datasheet/PDFDlg.h"
#include "support/CliRun.h"

#include <QAction>

#include <QPushButton>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <unistd.h>
#include <sys/mount.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace faults {
namespace {

struct ExportCase {
    const char* what;
    // Stands in the way of writing the file of that name into Export/;
    // false when it cannot here (the test is then skipped).
    bool (*lock)(const DataFolder& data, const std::string& file);
    unsigned long fileSizeLimit;
    bool written;
    const char* reason;  // what the message says about why
};

void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.what; }

bool nothing(const DataFolder&, const std::string&) { return true; }
bool readOnlyExportFolder(const DataFolder& data, const std::string&) {
    DataFolder::lockAgainstUnprivileged(data.file("Export"));
    return true;
}
bool readOnlyOlderFile(const DataFolder& data, const std::string& file) {
    DataFolder::makeReadOnly(data.file("Export/" + file));
    return true;
}

// The export folder on a file system of one page, which the older file
// fills: the new file finds no space. Only root may mount it, and only in a
// mount namespace of the test's own, so that nothing stays mounted.
bool privateMounts() {
    static const bool made = RunningAsRoot() && ::unshare(CLONE_NEWNS) == 0 &&
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return made;
}
bool fullExportDisk(const DataFolder& data, const std::string& file) {
    if (!privateMounts()) return false;
    const std::string older = data.read("Export/" + file);
    const std::string options = "size=4k,mode=0755,uid=" + std::to_string(UnprivilegedId) +
                                ",gid=" + std::to_string(UnprivilegedId);
    if (::mount("tmpfs", data.file("Export").c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
    data.write("Export/" + file, older);
    GiveToUnprivileged(data.file("Export/" + file).string());
    return true;
}

const auto ExportCases = testing::Values(
    ExportCase{"nothing in the way", nothing, 0, true, ""},
    ExportCase{"the export folder is read-only", readOnlyExportFolder, 0, false, "permission denied"},
    ExportCase{"the older file is read-only", readOnlyOlderFile, 0, false, "read-only"},
    ExportCase{"the file may not grow", nothing, 4096, false, "the file would be larger than the system allows"},
    ExportCase{"the disk is full", fullExportDisk, 0, false, "no space left on the device"});

class ExportFaults : public testing::TestWithParam<ExportCase> {
protected:
    void SetUp() override {
        if (!DataFolder::BuiltDataAvailable()) GTEST_SKIP() << "the build made no data files";
        data_.createWorkingFolders();
    }

    void TearDown() override {
        // A file system mounted over the export folder goes before the folder.
        ::umount2(data_.file("Export").c_str(), MNT_DETACH);
    }

    // An older file of the name in the export folder, then the fault; false
    // when the fault cannot be made here.
    [[nodiscard]] bool prepare(const std::string& olderFile) {
        data_.write("Export/" + olderFile, "an older file of the same name");
        GiveToUnprivileged(data_.path().string());
        if (!GetParam().lock(data_, olderFile)) return false;
        before_ = data_.contents("Export");
        return true;
    }

    // A failure's message names the file and says why.
    void expectFailureMessage(const std::vector<std::string>& messages, const std::string& file) const {
        if (GetParam().written) {
            EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);
            return;
        }
        ASSERT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
        EXPECT_NE(messages.front().find(data_.folder() + file), std::string::npos) << messages.front();
        EXPECT_NE(messages.front().find(GetParam().reason), std::string::npos) << messages.front();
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
    if (!prepare("chart.jpg")) GTEST_SKIP() << "the fault cannot be made here";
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
    expectFailureMessage(outcome.values("failed: "), "Export/chart.jpg cannot be written: ");
    expectOnlyWrittenFileChanged("Export/chart.jpg", "\xFF\xD8");
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartImageFaults, ExportCases);

using DataSheetFaults = ExportFaults;

// "-> PDF" on the first star (Sirius, HR 2491), OK in the dialog with its
// own file name; after a failure the dialog comes back, and is cancelled.
TEST_P(DataSheetFaults, AreReportedWithTheFileAndLeaveTheOlderSheet) {
    if (!prepare("HR2491.pdf")) GTEST_SKIP() << "the fault cannot be made here";
    const ChildOutcome outcome = run([&](ChildNotes& notes) {
        ProgramWindows windows(BSCPaths::DataFolder(), notes);
        int dialogs = 0;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            // The older booklet of some cases is to be replaced.
            if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                question && question->objectName() == "BookletReplaceQuestion")
                return question->done(QMessageBox::Yes);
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
    EXPECT_EQ(outcome.value("dialogs"), GetParam().written ? "1" : "2");
    expectFailureMessage(outcome.values("error: "), "Export/HR2491.pdf");
    expectOnlyWrittenFileChanged("Export/HR2491.pdf", "%PDF-");
}

INSTANTIATE_TEST_SUITE_P(Cases, DataSheetFaults, ExportCases);

using BookletFaults = ExportFaults;

// "Booklet..." on the stars of Lyra, OK in the dialog with the name
// booklet.pdf; after a failure the dialog comes back, and is cancelled.
TEST_P(BookletFaults, AreReportedWithTheFileAndTheDialogComesBack) {
    if (!prepare("booklet.pdf")) GTEST_SKIP() << "the fault cannot be made here";
    const ChildOutcome outcome = run([&](ChildNotes& notes) {
        ProgramWindows windows(BSCPaths::DataFolder(), notes);
        windows.mainForm.addExportActions();  // as the program's start adds them
        windows.mainForm.SearchCatalogue("Lyr");
        int dialogs = 0;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            // The older booklet of some cases is to be replaced.
            if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                question && question->objectName() == "BookletReplaceQuestion")
                return question->done(QMessageBox::Yes);
            auto* dialog = qobject_cast<TPDFDlg*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (++dialogs > 1) return dialog->reject();
            dialog->setFileName(QString::fromStdString(BSCPaths::ExportFolder() + "booklet.pdf"));
            dialog->setOpenAfterCreation(false);
            dialog->setIncludeStarChart(false);
            dialog->accept();
        });
        answer.start(5);
        windows.mainForm.findChild<QAction*>("MIBooklet")->trigger();
        notes.note("dialogs", dialogs);
    });

    ASSERT_TRUE(outcome.completed()) << outcome.describe();
    EXPECT_EQ(outcome.value("dialogs"), GetParam().written ? "1" : "2");
    expectFailureMessage(outcome.values("error: "), "Export/booklet.pdf");
    expectOnlyWrittenFileChanged("Export/booklet.pdf", "%PDF-");
}

INSTANTIATE_TEST_SUITE_P(Cases, BookletFaults, ExportCases);

// The same faults met by the command line: exit status 1, the message on
// standard error.
class CommandFaults : public ExportFaults {
protected:
    // The command (its words before --data and --out) writing Export/<file>.
    void expectReported(std::vector<std::string> arguments, const std::string& file) {
        if (!prepare(file)) GTEST_SKIP() << "the fault cannot be made here";
        arguments.insert(arguments.end(), {"--data", data_.folder(), "--out", data_.folder() + "Export/" + file});
        const ChildOutcome outcome =
            RunInChild({Account::Unprivileged, GetParam().fileSizeLimit}, [&](ChildNotes& notes) {
                const testsupport::CliRun result = testsupport::runCli(arguments);
                notes.note("status", result.status);
                if (!result.err.empty()) notes.note("error: " + result.err);
            });
        ASSERT_TRUE(outcome.completed()) << outcome.describe();
        EXPECT_EQ(outcome.value("status"), GetParam().written ? "0" : "1");
        expectFailureMessage(outcome.values("error: "), "Export/" + file);
        expectOnlyWrittenFileChanged("Export/" + file, "%PDF-");
    }
};

TEST_P(CommandFaults, OfTheDataSheet) { expectReported({"datasheet", "--no-chart", "2061"}, "HR2061.pdf"); }

TEST_P(CommandFaults, OfTheBooklet) { expectReported({"booklet", "--no-chart", "Lyr"}, "booklet.pdf"); }

INSTANTIATE_TEST_SUITE_P(Cases, CommandFaults, ExportCases);

// A booklet of all stars interrupted while it is being written: the command
// removes its temporary file, ends with 128 + the signal's number, and the
// older document stays as it was.
class InterruptedBooklet : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!DataFolder::BuiltDataAvailable()) GTEST_SKIP() << "the build made no data files";
        data_.createWorkingFolders();
    }

    // Whether the temporary file of Export/booklet.pdf is there.
    bool writing() const {
        for (const auto& entry : std::filesystem::directory_iterator(data_.file("Export")))
            if (entry.path().filename().string().starts_with(".booklet.pdf.")) return true;
        return false;
    }

    DataFolder data_;
};

TEST_P(InterruptedBooklet, LeavesNoTemporaryFileAndTheOlderDocument) {
    const int signal = GetParam();
    data_.write("Export/booklet.pdf", "an older booklet");
    const DataFolder::Snapshot before = data_.contents("Export");
    bool interrupted = false;
    ChildSetup setup;
    setup.meanwhile = [&](int pid) {
        // Waits for the temporary file (a booklet of all stars takes far
        // longer than this), then interrupts; a child that never writes is
        // ended, which the test reports.
        for (int wait = 0; wait < 60000 && !interrupted; ++wait) {
            if (writing())
                interrupted = ::kill(pid, signal) == 0;
            else
                ::usleep(1000);
        }
        if (!interrupted) ::kill(pid, SIGKILL);
    };
    const ChildOutcome outcome = RunInChild(setup, [&](ChildNotes& notes) {
        const testsupport::CliRun result = testsupport::runCli(
            {"booklet", "--no-chart", "--data", data_.folder(), "--out", data_.folder() + "Export/booklet.pdf"});
        notes.note("finished", result.status);
    });
    ASSERT_TRUE(interrupted) << "no temporary file appeared: " << outcome.describe();
    EXPECT_TRUE(outcome.exited) << outcome.describe();
    EXPECT_EQ(outcome.status, 128 + signal) << outcome.describe();
    EXPECT_TRUE(ChangedEntries(before, data_.contents("Export")).empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedBooklet, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT    ? "SIGINT"
                                                : info.param == SIGTERM ? "SIGTERM"
                                                                        : "SIGHUP");
                         });

}  // namespace
}  // namespace faults
