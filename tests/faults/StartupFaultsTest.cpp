// Start and end of a session when the data folder or the settings file may
// not be written: the program still starts, and the settings file the user
// has is never damaged.

#include "faults/ChildProcess.h"
#include "faults/DataFolder.h"
#include "faults/ProgramWindows.h"

#include "app/TerminationSignals.h"
#include "config/FreeBase.h"
#include "datasheet/PDFDlg.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace faults {
namespace {

class StartupFaults : public testing::Test {
protected:
    void SetUp() override {
        if (!DataFolder::BuiltDataAvailable()) GTEST_SKIP() << "the build made no data files";
    }
};

// The data folder of an installation the user may not write to: start-up
// works once its working folders exist, reports the folder as not writable,
// and leaves no file behind (no settings file, no probe file).
TEST_F(StartupFaults, ReadOnlyDataFolderWithItsWorkingFoldersStartsAndWritesNothing) {
    DataFolder data;
    data.createWorkingFolders();
    DataFolder::makeReadOnly(data.path());
    const auto before = data.contents();

    const ChildOutcome outcome = RunWithApplication({Account::Unprivileged}, [&](ChildNotes& notes) {
        BSCPaths::Initialize(data.path());
        notes.note("writable", BSCPaths::DataFolderWritable());
        ProgramWindows windows(BSCPaths::DataFolder(), notes);
        notes.note("rows", windows.rowsListed());
        notes.note("chart stars", windows.chart.Sky().StarsLoaded());
        // faint.dat is read at the first faint-star view.
        windows.chart.SetViewAngle(2);
        QCoreApplication::processEvents();
        notes.note("faint stars", windows.chart.Sky().FaintStarsLoaded());
        // Help keeps its index outside the data folder.
        QTest::mouseClick(windows.mainForm.findChild<QAbstractButton*>("TBHelp"), Qt::LeftButton);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "HelpWindow" && window->isVisible())
                notes.note("help page: " +
                           window->findChild<QWidget*>("HelpBrowser")->property("source").toUrl().fileName().toStdString());
        windows.mainForm.move(150, 160);
    });

    ASSERT_TRUE(outcome.completed()) << outcome.describe();
    EXPECT_EQ(outcome.value("writable"), "0");
    EXPECT_EQ(outcome.value("rows"), "9110");
    EXPECT_EQ(outcome.value("chart stars"), "1");
    EXPECT_EQ(outcome.value("faint stars"), "1");
    EXPECT_EQ(outcome.values("help page: "), std::vector<std::string>{"searching.html"}) << outcome.describe();
    EXPECT_TRUE(outcome.values("error: ").empty()) << outcome.describe();
    EXPECT_TRUE(outcome.values("message: ").empty()) << outcome.describe();
    EXPECT_EQ(ChangedEntries(before, data.contents()), std::vector<std::string>{});
}

// The export folder in a documents folder on a drive that is not mounted
// today (a link to nothing): the windows work, and the first export's dialog
// opens in the home folder with the reason told once; the next export opens
// there again without telling it twice.
TEST_F(StartupFaults, UnmountedDocumentsFolderSendsTheFirstExportHomeWithTheReason) {
    DataFolder data;
    data.createWorkingFolders();
    const fs::path documents = data.path() / "Documents";
    fs::create_symlink("/media/not-mounted/Documents", documents);
    const std::string exportFolder = (documents / "Lumarel").string() + "/";

    const ChildOutcome outcome = RunWithApplication({}, [&](ChildNotes& notes) {
        BSCPaths::Initialize(data.path());
        BSCPaths::SetExportFolder(exportFolder);
        notes.note("home: " + BSCPaths::HomeFolder());
        ProgramWindows windows(BSCPaths::DataFolder(), notes);
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<TPDFDlg*>(QApplication::activeModalWidget())) {
                notes.note("file: " + dialog->fileName().toStdString());
                dialog->reject();
            }
        });
        answer.start(5);
        for (int exports = 0; exports < 2; ++exports) windows.mainForm.findChild<QPushButton*>("BtnPDF")->click();
    });

    ASSERT_TRUE(outcome.completed()) << outcome.describe();
    const std::string home = outcome.value("home");
    EXPECT_EQ(outcome.values("file: "), (std::vector<std::string>{home + "HR2491.pdf", home + "HR2491.pdf"}))
        << outcome.describe();
    EXPECT_EQ(outcome.values("error: "),
              std::vector<std::string>{"Cannot create the folder \"" + exportFolder + "\": " + documents.string() +
                                       " is a link to /media/not-mounted/Documents, which does not exist. Files are "
                                       "offered in \"" + home + "\" instead."});
    EXPECT_FALSE(fs::exists(documents / "Lumarel"));
}

struct ExitCase {
    const char* what;
    // Takes away what the second session needs to save its settings.
    void (*lock)(const DataFolder& data);
    unsigned long fileSizeLimit;
    bool saved;
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.what; }

class SettingsAtExit : public StartupFaults, public testing::WithParamInterface<ExitCase> {};

// A first session leaves the main window at (20, 140) in bsc.ini; the
// second finds it there, moves the window and closes. Where the settings
// cannot be written the old file stays exactly as it was, and the program
// still ends normally.
TEST_P(SettingsAtExit, OldFileIsKeptWhenTheNewOneCannotBeWritten) {
    const ExitCase& c = GetParam();
    DataFolder data;
    data.createWorkingFolders();
    const ChildOutcome first = RunWithApplication({}, [&](ChildNotes& notes) {
        BSCPaths::Initialize(data.path());
        ProgramWindows windows(BSCPaths::DataFolder(), notes);
        windows.mainForm.move(20, 140);
    });
    ASSERT_TRUE(first.completed()) << first.describe();
    ASSERT_TRUE(fs::exists(data.file("bsc.ini")));
    GiveToUnprivileged(data.path().string());
    c.lock(data);
    const auto before = data.contents();

    const ChildOutcome second =
        RunWithApplication({Account::Unprivileged, c.fileSizeLimit}, [&](ChildNotes& notes) {
            BSCPaths::Initialize(data.path());
            ProgramWindows windows(BSCPaths::DataFolder(), notes);
            notes.note("left", windows.mainForm.x());
            notes.note("top", windows.mainForm.y());
            windows.mainForm.move(200, 210);
        });

    ASSERT_TRUE(second.completed()) << second.describe();
    EXPECT_EQ(second.value("left"), "20");
    EXPECT_EQ(second.value("top"), "140");
    // Nothing else changes: no temporary file is left either.
    const std::vector<std::string> expected = c.saved ? std::vector<std::string>{"bsc.ini"} : std::vector<std::string>{};
    EXPECT_EQ(ChangedEntries(before, data.contents()), expected);
}

void nothing(const DataFolder&) {}
void readOnlySettingsFile(const DataFolder& data) { DataFolder::makeReadOnly(data.file("bsc.ini")); }
void readOnlyDataFolder(const DataFolder& data) { DataFolder::lockAgainstUnprivileged(data.path()); }

INSTANTIATE_TEST_SUITE_P(Cases, SettingsAtExit,
                         testing::Values(ExitCase{"nothing in the way", nothing, 0, true},
                                         ExitCase{"bsc.ini is read-only", readOnlySettingsFile, 0, false},
                                         ExitCase{"the data folder is read-only", readOnlyDataFolder, 0, false},
                                         ExitCase{"the disk is full", nothing, 512, false}));

// The end of the desktop session, `kill`, or Ctrl+C in the terminal ends the
// program as Exit does, wired as the program wires it: the windows close and
// the session's settings are written.
TEST_F(StartupFaults, TerminationSignalsEndTheSessionAsExitDoes) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        DataFolder data;
        data.createWorkingFolders();
        const ChildOutcome outcome = RunWithApplication({}, [&](ChildNotes& notes) {
            BSCPaths::Initialize(data.path());
            ProgramWindows windows(BSCPaths::DataFolder(), notes);
            QObject::connect(&windows.mainForm, &TBSCMainForm::closed, qApp, &QCoreApplication::quit);
            TTerminationSignals terminationSignals([&windows] { windows.mainForm.close(); });
            windows.mainForm.move(130, 150);
            QTimer::singleShot(0, [signal] { ::kill(::getpid(), signal); });
            QTimer::singleShot(30000, [] { QCoreApplication::exit(9); });  // the signal was lost
            notes.note("exit", QCoreApplication::exec());
            notes.note("main window visible", windows.mainForm.isVisible());
        });
        ASSERT_TRUE(outcome.completed()) << "signal " << signal << ": " << outcome.describe();
        EXPECT_EQ(outcome.value("exit"), "0") << signal;
        EXPECT_EQ(outcome.value("main window visible"), "0") << signal;

        config::TFreeBase settings;
        settings.SetFileName(data.file("bsc.ini").string());
        ASSERT_TRUE(settings.Open()) << signal;
        EXPECT_EQ(settings.ReadInteger("\\Main\\Left", -1), 130) << signal;
        EXPECT_EQ(settings.ReadInteger("\\Main\\Top", -1), 150) << signal;
        EXPECT_EQ(settings.ReadInteger("Star Chart\\Visible", -1), 1) << signal;
    }
}

}  // namespace
}  // namespace faults
