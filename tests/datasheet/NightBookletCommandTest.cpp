/*
 * Runs the booklet command in its --night form and checks it against the tonight command, against
 * its refusals, and with a saved observing site. The fixture tests need bsc.sqlite and deepsky.dat
 * in the build's data folder and skip otherwise. They write to a temporary file named after the
 * process id, which is removed after each test. The saved-site test copies the program into a
 * scratch tree with its own config and data folders, and runs it through the shell with XDG, HOME
 * and TZ pointing into that tree.
 */
#include "support/CliRun.h"
#include "support/ScratchFolder.h"

#include "config/FreeBase.h"
#include "observing/SiteSettings.h"

#include "datasheet/PdfContent.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testsupport::CliRun;
using testsupport::runCli;

std::string dataFolder() { return std::string(LUMAREL_DATA_FOLDER) + "/"; }

bool haveListData() {
    for (const char* file : {"bsc.sqlite", "deepsky.dat"})
        if (!fs::exists(dataFolder() + file)) return false;
    return true;
}

class NightBookletCommandTest : public testing::Test {
protected:
    void SetUp() override {
        if (!haveListData()) GTEST_SKIP() << "no catalogue data in " << dataFolder();
    }
    // Runs even when a test fails, and removing a file that was never written does not throw.
    void TearDown() override { fs::remove(out_); }

    // The night of Vienna, 2026-12-13, objects of magnitude 2 or brighter.
    static std::vector<std::string> night(const std::string& command) {
        return {command, "--data", dataFolder(), "--lat", "48.2083", "--lon", "16.3731", "--date", "2026-12-13",
                "--mag", "2", "--tz", "Europe/Vienna"};
    }

    // The process id keeps concurrent test runs from sharing one output file.
    const std::string out_ = (fs::temp_directory_path() / ("lumarel-night-cli-" + std::to_string(::getpid()) + ".pdf")).string();
};

struct TListedRow {
    std::string designation;
    std::string from;  // on the site's clock, to the second: "2026-12-13T22:07:00+01:00"
};

// The rows `tonight` prints: designation and FROM.
std::vector<TListedRow> tonightRows(const std::string& text) {
    std::vector<TListedRow> rows;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the header
    // A row is a designation of single-spaced words, then two or more spaces, then, after the
    // shortest stretch of any text, the first ISO time with seconds and offset, which is FROM.
    // Lines that do not match, blank ones among them, are dropped.
    static const std::regex row(R"(^(\S+(?: \S+)*)\s{2,}.*?(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d))");
    while (std::getline(lines, line)) {
        std::smatch parts;
        if (std::regex_search(line, parts, row)) rows.push_back({parts[1], parts[2]});
    }
    return rows;
}

// "22:07" of "2026-12-13T22:06:40+01:00", rounded to the minute.
std::string roundedMinute(const std::string& iso) {
    // Hour, minute and second are read at fixed offsets of the ISO text. Thirty seconds or more
    // round the minute up and may carry into the hour, so "23:59:45" gives "00:00".
    int hour = std::stoi(iso.substr(11, 2)), minute = std::stoi(iso.substr(14, 2));
    if (std::stoi(iso.substr(17, 2)) >= 30 && ++minute == 60) minute = 0, hour = (hour + 1) % 24;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    return text;
}

// The booklet lists the rows `tonight` prints for the same options, in its
// order, with the same observable window on the site's clock, then a sheet
// for each.
TEST_F(NightBookletCommandTest, ListsTheTonightRowsWithTheirTimesThenTheirSheets) {
    const CliRun list = runCli(night("tonight"));
    ASSERT_EQ(list.status, 0) << list.err;
    const std::vector<TListedRow> rows = tonightRows(list.out);
    // The Vienna night at magnitude 2 must give a list long enough to check order and times.
    ASSERT_GT(rows.size(), 10u);
    for (const char* star : {"HR 2061", "HR 1708", "HR 1713", "HR 1457"})
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const TListedRow& r) { return r.designation == star; }))
            << star;

    std::vector<std::string> arguments = night("booklet");
    // --night, --no-chart and --out go right after the command name, ahead of the night's options.
    arguments.insert(arguments.begin() + 1, {"--night", "--no-chart", "--out", out_});
    const CliRun booklet = runCli(arguments);
    ASSERT_EQ(booklet.status, 0) << booklet.err;
    EXPECT_NE(booklet.out.find("night booklet of " + std::to_string(rows.size()) + " objects"), std::string::npos)
        << booklet.out;
    const std::vector<std::string> pages = testsupport::PageContents(testsupport::ReadAll(out_));
    // At least one list page, plus one sheet per row.
    ASSERT_GE(pages.size(), rows.size() + 1);
    const std::string& listPage = pages[0];
    EXPECT_NE(listPage.find("(Night of Sunday 13 December 2026 to Monday 14 December 2026) Tj"), std::string::npos);
    std::vector<std::size_t> places;
    for (const TListedRow& row : rows) {
        // Each designation is searched from where the previous one was found, which checks the
        // order. The text between two finds is taken as that row's line, and the last line runs to
        // the page's end.
        places.push_back(listPage.find("(" + row.designation + ") Tj", places.empty() ? 0 : places.back()));
        ASSERT_NE(places.back(), std::string::npos) << row.designation;
    }
    places.push_back(listPage.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].designation);
        const std::string line = listPage.substr(places[i], places[i + 1] - places[i]);
        // The row's FROM, rounded to the minute, must lie within that row's stretch of the page.
        EXPECT_NE(line.find("(" + roundedMinute(rows[i].from) + ") Tj"), std::string::npos) << rows[i].from;
    }
}

TEST_F(NightBookletCommandTest, RefusesBadCallsWithAMessageAndNoFile) {
    struct TCase {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    };
    const std::string folder = dataFolder();
    // Usage errors give status 2, while a night with nothing to list gives 1. Each case must name
    // its reason on standard error and leave no file.
    const TCase cases[] = {
        // A search belongs to the booklet of a search.
        {{"booklet", "--night", "--data", folder, "--lat", "48", "--lon", "16", "Orion", "--out", out_},
         2,
         "too many arguments"},
        {{"booklet", "--night", "--data", folder, "--lat", "48", "--lon", "16", "--epoch", "2025", "--out", out_},
         2,
         "--epoch"},
        {{"booklet", "--night", "--data", folder, "--lat", "48", "--lon", "16", "--twilight", "dusk", "--out", out_},
         2,
         "--twilight"},
        {{"booklet", "--night", "--data", folder, "--lat", "48", "--lon", "16", "--date", "2026-12-13"}, 2, "--out"},
        // Without --night the booklet of a search takes none of the night's options, as before.
        {{"booklet", "--data", folder, "--mag", "2", "Orion", "--out", out_}, 2, "--mag"},
        // No darkness at 78° N at midsummer: nothing to list.
        {{"booklet", "--night", "--data", folder, "--lat", "78", "--lon", "15", "--date", "2026-06-21", "--tz",
          "Europe/Oslo", "--out", out_},
         1,
         "No nautical darkness"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out_));
    }
}

// Without --lat and --lon the booklet takes the site the window saved, its
// name and its zone (the program installed in a folder of its own, the
// computer in Los Angeles).
TEST(NightBookletSavedSiteTest, TakesTheSavedSiteWithItsNameAndClock) {
    if (!haveListData()) GTEST_SKIP() << "no catalogue data in " << dataFolder();
    const testsupport::ScratchFolder folder;
    const fs::path root = folder.path();
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share" / "lumarel");
    fs::create_directories(root / "config" / "lumarel");
    // The program runs from a folder of its own, with bsc.sqlite and deepsky.dat linked under
    // share/lumarel beside it and no --data given.
    fs::copy_file(LUMAREL_CLI_PROGRAM, root / "bin" / "lumarel-cli");
    for (const char* file : {"bsc.sqlite", "deepsky.dat"})
        fs::create_symlink(fs::path(dataFolder()) / file, root / "share" / "lumarel" / file);
    config::TFreeBase store;
    // The site goes into bsc.ini under the scratch config folder, which XDG_CONFIG_HOME points the
    // program to.
    store.SetFileName((root / "config" / "lumarel" / "bsc.ini").string());
    store.SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
    ASSERT_TRUE(store.Open());
    observing::SaveObservingSite(store, {"Wien Sternwarte", 48.2317, 16.3344, 240, "Europe/Vienna"});
    store.Close();

    const std::string out = (root / "night.pdf").string();
    // TZ is set to Los Angeles so that the times must follow the saved site's zone, not the
    // computer's. Standard error goes to a file that is shown if the run fails.
    const std::string command = "XDG_CONFIG_HOME='" + root.string() + "/config' XDG_CACHE_HOME='" + root.string() +
                                "/cache' HOME='" + root.string() + "' TZ=America/Los_Angeles '" + root.string() +
                                "/bin/lumarel-cli' booklet --night --no-chart --date 2026-12-13 --mag 2 --out '" +
                                out + "' 2>'" + root.string() + "/stderr'";
    const int status = std::system(command.c_str());
    std::ifstream err(root / "stderr");
    // std::system returns a wait status, so the exit code is read with WIFEXITED and WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << std::string(std::istreambuf_iterator<char>(err), {});
    const std::vector<std::string> pages = testsupport::PageContents(testsupport::ReadAll(out));
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("(Site: Wien Sternwarte, 48\\260 13' 54'' N, 16\\260 20' 04'' E, 240 m) Tj"),
              std::string::npos);
    // The slash and the brackets are matched as the octal escapes the PDF library writes.
    EXPECT_NE(pages[0].find("(Times in Europe\\057Vienna \\050CET, UTC+01:00\\051) Tj"), std::string::npos);
}

}  // namespace
