// bsc.sqlite missing or damaged: the windows open and say which file is at
// fault, the commands fail with the same message, nothing crashes, and the
// damaged file is left as it was.

#include "faults/ChildProcess.h"
#include "faults/DataFolder.h"
#include "faults/ProgramWindows.h"

#include "cli/CliMain.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace faults {
namespace {

// Each damage function works on the folder's copy of bsc.sqlite before SetUp takes its snapshot,
// so the snapshot holds the damaged file that the tests then expect to stay unchanged.
void removed(const DataFolder& data) { fs::remove(data.file("bsc.sqlite")); }
void emptied(const DataFolder& data) { data.write("bsc.sqlite", ""); }
// Keeps the first half, rounded down: a 10001-byte file keeps 5000 bytes.
void cutInHalf(const DataFolder& data) {
    const std::string bytes = data.read("bsc.sqlite");
    data.write("bsc.sqlite", bytes.substr(0, bytes.size() / 2));
}
void overwrittenWithText(const DataFolder& data) {
    std::string text;
    // Two hundred lines of ordinary text.
    for (int i = 0; i < 200; ++i) text += "A letter saved under the wrong name, line " + std::to_string(i) + ".\n";
    data.write("bsc.sqlite", text);
}
void foreignDatabase(const DataFolder& data) {
    // The copy is removed first, so sqlite3_open creates a fresh, valid database whose only table
    // is Recipes.
    fs::remove(data.file("bsc.sqlite"));
    sqlite3* database = nullptr;
    const int opened = sqlite3_open(data.file("bsc.sqlite").c_str(), &database);
    // made holds either the open failure or the result of the statements, so one check covers
    // both. The handle is closed on every path before the throw.
    const int made = opened == SQLITE_OK
                         ? sqlite3_exec(database, "CREATE TABLE Recipes (Name TEXT); INSERT INTO Recipes VALUES ('Soup');",
                                        nullptr, nullptr, nullptr)
                         : opened;
    sqlite3_close(database);
    if (made != SQLITE_OK) throw std::runtime_error("cannot make the foreign database");
}

// what names the case in test output, damage runs in SetUp, and reason must appear inside every
// message reported for the case.
struct CatalogueCase {
    const char* what;
    void (*damage)(const DataFolder& data);
    const char* reason;  // what the message says is wrong with the file
};

// Found by googletest through argument-dependent lookup, so a failing case is printed as its what
// text instead of as raw bytes.
void PrintTo(const CatalogueCase& c, std::ostream* out) { *out << c.what; }

class CatalogueFaults : public testing::TestWithParam<CatalogueCase> {
protected:
    // Order matters: skip, create the working folders, damage, then snapshot. bsc.ini is left out
    // of the snapshot.
    void SetUp() override {
        if (!DataFolder::BuiltDataAvailable()) GTEST_SKIP() << "the build made no data files";
        data_.createWorkingFolders();
        GetParam().damage(data_);
        before_ = data_.contents();
        before_.erase("bsc.ini");
    }

    // The full path of the damaged copy, which every message must contain.
    std::string database() const { return data_.file("bsc.sqlite").string(); }

    DataFolder data_;
    DataFolder::Snapshot before_;
};

// The main window reports the file once when it opens, again for each new
// search, and stays usable; the chart opens without bright stars.
TEST_P(CatalogueFaults, WindowsOpenAndNameTheFile) {
    // The windows are built in a forked child, so a crash ends only that child and is reported
    // through outcome.
    const ChildOutcome outcome = RunWithApplication({}, [&](ChildNotes& notes) {
        BSCPaths::Initialize(data_.path());
        ProgramWindows windows(BSCPaths::DataFolder(), notes);
        notes.note("rows", windows.rowsListed());
        notes.note("chart stars", windows.chart.Sky().StarsLoaded());
        notes.note("searching");
        windows.mainForm.SearchCatalogue("orion");
        notes.note("rows after search", windows.rowsListed());
    });

    ASSERT_TRUE(outcome.completed()) << outcome.describe();
    EXPECT_EQ(outcome.value("rows"), "0");
    EXPECT_EQ(outcome.value("rows after search"), "0");
    EXPECT_EQ(outcome.value("chart stars"), "0");
    const auto errors = outcome.values("error: ");
    // Exactly two errors: one when the windows open and one for the search. Each must name the
    // file and its reason.
    ASSERT_EQ(errors.size(), 2u) << outcome.describe();
    for (const std::string& error : errors) {
        EXPECT_NE(error.find(database()), std::string::npos) << error;
        EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    }
    EXPECT_TRUE(outcome.values("message: ").empty()) << outcome.describe();
    // bsc.ini is left out here as well, so only the data files are compared.
    auto after = data_.contents();
    after.erase("bsc.ini");
    EXPECT_EQ(ChangedEntries(before_, after), std::vector<std::string>{});
}

// Every command that reads the catalogue fails with status 1, names the
// file on standard error, and writes no output file.
TEST_P(CatalogueFaults, CommandsFailAndNameTheFile) {
    // folder() ends in a separator, so appending "Export/chart.jpg" gives a path inside the
    // folder.
    const std::string folder = data_.folder();
    const std::vector<std::vector<std::string>> commands = {
        {"search", "--data", folder, "orion"},
        {"star", "--data", folder, "2061"},
        {"chart", "--data", folder, "--star", "2061", "--out", folder + "Export/chart.jpg"},
        {"datasheet", "--data", folder, "2061", "--out", folder + "Export/HR2061.pdf"},
    };
    // Each command runs in its own child, and failures name the command through arguments.front().
    for (const auto& arguments : commands) {
        const ChildOutcome outcome = RunInChild({}, [&](ChildNotes& notes) {
            std::ostringstream out, err;
            notes.note("status", cli::runCli(arguments, out, err));
            // All of standard error becomes one "err: " line, because note turns line ends into
            // blanks; if nothing was written the line is "err: " and value gives "".
            notes.note("err: " + err.str());
        });
        ASSERT_TRUE(outcome.completed()) << arguments.front() << ": " << outcome.describe();
        EXPECT_EQ(outcome.value("status"), "1") << arguments.front();
        EXPECT_NE(outcome.value("err").find(database()), std::string::npos) << arguments.front() << ": "
                                                                            << outcome.value("err");
        EXPECT_NE(outcome.value("err").find(GetParam().reason), std::string::npos) << outcome.value("err");
    }
    // Unlike the window test, bsc.ini is not removed from this snapshot, so a bsc.ini present
    // after the commands counts as a change.
    EXPECT_EQ(ChangedEntries(before_, data_.contents()), std::vector<std::string>{});
}

// The empty file and the foreign database expect the same reason, since neither holds the star
// table.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueFaults,
    testing::Values(CatalogueCase{"missing", removed, "the file does not exist"},
                    CatalogueCase{"empty", emptied, "it holds no star table (BSC)"},
                    CatalogueCase{"cut in half", cutInHalf, "database disk image is malformed"},
                    CatalogueCase{"overwritten with text", overwrittenWithText, "file is not a database"},
                    CatalogueCase{"another database", foreignDatabase, "it holds no star table (BSC)"}));

}  // namespace
}  // namespace faults
