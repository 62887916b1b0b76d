// The site's clock and the saved site on the command line: --local and --tz
// print the same instants on a zone's clock, and without --lat and --lon the
// commands take the site the window saved (run as an installed program with
// a settings folder of its own, in a child process).

#include "astro/IsoTime.h"
#include "config/FreeBase.h"
#include "observing/SiteSettings.h"
#include "observing/SiteTime.h"
#include "support/ComputerZone.h"
#include "support/CliRun.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::CliRun;
using testsupport::runCli;

const fs::path DataFolder = LUMAREL_DATA_FOLDER;

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> parts;
    std::istringstream stream(line);
    for (std::string part; stream >> part;) parts.push_back(part);
    return parts;
}


// Each printed time against the UTC line: the same instant, on the zone's clock.
void expectSameInstantsOnTheClock(const std::string& utcLine, const std::string& localLine, const char* offset) {
    const std::vector<std::string> utc = fields(utcLine);
    const std::vector<std::string> local = fields(localLine);
    ASSERT_EQ(utc.size(), local.size()) << localLine;
    int times = 0;
    for (std::size_t i = 0; i < utc.size(); ++i) {
        if (utc[i].size() != 20 || utc[i].back() != 'Z') {
            EXPECT_EQ(local[i], utc[i]);  // "-", a number, an altitude
            continue;
        }
        ++times;
        EXPECT_TRUE(local[i].ends_with(offset)) << local[i];
        EXPECT_EQ(local[i].size(), 25u) << local[i];
        EXPECT_EQ(astro::ParseIsoTime(local[i]), astro::ParseIsoTime(utc[i])) << local[i] << " " << utc[i];
    }
    EXPECT_GT(times, 0) << utcLine;
}

TEST(SiteClockCommands, LocalAndTzPrintTheSameInstantsOnTheZonesClock) {
    // The computer is in Los Angeles; the times are asked for elsewhere.
    const testsupport::ComputerZone zone("America/Los_Angeles");
    const std::vector<std::string> vienna = {"night", "--lat", "48 13 N", "--lon", "16 20 E", "--date", "2026-12-13"};
    const CliRun utc = runCli(vienna);
    ASSERT_EQ(utc.status, 0) << utc.err;
    EXPECT_TRUE(utc.out.find('Z') != std::string::npos) << "UTC stays the default: " << utc.out;

    auto withTz = vienna;
    withTz.insert(withTz.end(), {"--tz", "Europe/Vienna"});
    const CliRun inVienna = runCli(withTz);
    ASSERT_EQ(inVienna.status, 0) << inVienna.err;
    expectSameInstantsOnTheClock(utc.out, inVienna.out, "+01:00");

    // In July the site's summer time; --local alone: the computer's zone
    // when no site is saved.
    auto july = vienna;
    july[6] = "2026-07-01";
    const CliRun julyUtc = runCli(july);
    july.insert(july.end(), {"--tz", "Europe/Vienna", "--local"});
    expectSameInstantsOnTheClock(julyUtc.out, runCli(july).out, "+02:00");
    auto computers = vienna;
    computers.push_back("--local");
    expectSameInstantsOnTheClock(utc.out, runCli(computers).out, "-08:00");

    // Sydney's summer in December; the rise and set of Rigel there.
    if (fs::exists(DataFolder / "bsc.sqlite")) {
        const std::vector<std::string> sydney = {"riseset", "--data", DataFolder.string(), "--lat", "33 52 S",
                                                 "--lon", "151 13 E", "--after", "2026-12-13T00:00Z", "1713"};
        const CliRun riseUtc = runCli(sydney);
        ASSERT_EQ(riseUtc.status, 0) << riseUtc.err;
        auto local = sydney;
        local.insert(local.end(), {"--tz", "Australia/Sydney"});
        expectSameInstantsOnTheClock(riseUtc.out, runCli(local).out, "+11:00");
    }
}

TEST(SiteClockCommands, AnUnknownZoneIsAUsageError) {
    for (const char* zone : {"Mars/Olympus_Mons", "vienna", "", "+01:00"}) {
        const CliRun run = runCli({"night", "--lat", "48.2", "--lon", "16.37", "--tz", zone});
        EXPECT_EQ(run.status, 2) << zone;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find("--tz: unknown time zone \"" + std::string(zone) +
                               "\"; give an IANA name such as Europe/Vienna"),
                  std::string::npos)
            << run.err;
    }
}

// lumarel-cli installed: the program in bin/, its data in share/lumarel/, and
// the user's settings in $XDG_CONFIG_HOME/lumarel/bsc.ini.
class SavedSiteTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(DataFolder / "bsc.sqlite")) GTEST_SKIP() << "no built bsc.sqlite in " << DataFolder;
        fs::create_directories(folder_.path() / "bin");
        fs::create_directories(folder_.path() / "share" / "lumarel");
        fs::create_directories(folder_.path() / "config" / "lumarel");
        fs::copy_file(LUMAREL_CLI_PROGRAM, folder_.path() / "bin" / "lumarel-cli");
        fs::create_symlink(DataFolder / "bsc.sqlite", folder_.path() / "share" / "lumarel" / "bsc.sqlite");
    }

    void saveSite(const observing::TObservingSite& site) {
        config::TFreeBase store;
        store.SetFileName((folder_.path() / "config" / "lumarel" / "bsc.ini").string());
        store.SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
        ASSERT_TRUE(store.Open());
        observing::SaveObservingSite(store, site);
        store.Close();
        ASSERT_EQ(store.LastError(), 0);
    }

    // The installed program with the computer in Los Angeles.
    CliRun run(const std::vector<std::string>& arguments) {
        const std::string root = folder_.path().string();
        std::string command = "XDG_CONFIG_HOME='" + root + "/config' XDG_CACHE_HOME='" + root + "/cache' HOME='" +
                              root + "' TZ=America/Los_Angeles '" + root + "/bin/lumarel-cli'";
        for (const std::string& argument : arguments) command += " '" + argument + "'";
        command += " 2>'" + root + "/stderr'";
        CliRun result{-1, {}, {}};
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, read);
        const int status = ::pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(root + "/stderr");
        result.err.assign(std::istreambuf_iterator<char>(err), {});
        return result;
    }

    testsupport::ScratchFolder folder_;
};

TEST_F(SavedSiteTest, WithoutLatAndLonTheCommandsTakeTheSavedSite) {
    // No site saved: as before.
    CliRun none = run({"night", "--date", "2026-12-13"});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("--lat is required"), std::string::npos) << none.err;
    EXPECT_TRUE(none.out.empty());
    EXPECT_NE(run({"paths"}).out.find(folder_.path().string() + "/config/lumarel/bsc.ini"), std::string::npos);

    saveSite({"Wien \xE2\x80\x93 Universit\xC3\xA4tssternwarte \xE2\x98\x85", 48.2317, 16.3344, 240, "Europe/Vienna"});
    const CliRun saved = run({"night", "--date", "2026-12-13"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const CliRun given = runCli({"night", "--lat", "48.2317", "--lon", "16.3344", "--height", "240", "--date",
                                 "2026-12-13"});
    EXPECT_EQ(saved.out, given.out) << "the saved site, in UTC as before";

    // The saved site's zone, not the computer's; --tz names another.
    expectSameInstantsOnTheClock(given.out, run({"night", "--date", "2026-12-13", "--local"}).out, "+01:00");
    expectSameInstantsOnTheClock(given.out, run({"night", "--date", "2026-12-13", "--tz", "Asia/Tokyo"}).out,
                                 "+09:00");
    const CliRun rigel = run({"riseset", "--after", "2026-12-13T12:00Z", "--local", "1713"});
    ASSERT_EQ(rigel.status, 0) << rigel.err;
    expectSameInstantsOnTheClock(
        runCli({"riseset", "--data", DataFolder.string(), "--lat", "48.2317", "--lon", "16.3344", "--height", "240",
                "--after", "2026-12-13T12:00Z", "1713"})
            .out,
        rigel.out, "+01:00");

    // A site given on the command line wins; half of one is still an error.
    EXPECT_EQ(run({"night", "--lat", "-33.87", "--lon", "151.21", "--date", "2026-12-13"}).out,
              runCli({"night", "--lat", "-33.87", "--lon", "151.21", "--date", "2026-12-13"}).out);
    const CliRun half = run({"night", "--lat", "52", "--date", "2026-12-13"});
    EXPECT_EQ(half.status, 2);
    EXPECT_NE(half.err.find("--lon is required"), std::string::npos) << half.err;
}

TEST_F(SavedSiteTest, TonightTakesTheSavedSiteAndItsClock) {
    fs::create_symlink(DataFolder / "deepsky.dat", folder_.path() / "share" / "lumarel" / "deepsky.dat");
    const CliRun none = run({"tonight", "--date", "2026-12-13"});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("--lat is required"), std::string::npos) << none.err;

    saveSite({"Wien", 48.2317, 16.3344, 240, "Europe/Vienna"});
    const CliRun saved = run({"tonight", "--date", "2026-12-13", "--mag", "2"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const CliRun given = runCli({"tonight", "--data", DataFolder.string(), "--lat", "48.2317", "--lon", "16.3344",
                                 "--height", "240", "--date", "2026-12-13", "--mag", "2"});
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_NE(given.out.find("Betelgeuse"), std::string::npos) << given.out;
    EXPECT_EQ(saved.out, given.out) << "the saved site, in UTC";
    // On the saved site's clock, not the computer's (Los Angeles).
    expectSameInstantsOnTheClock(given.out, run({"tonight", "--date", "2026-12-13", "--mag", "2", "--local"}).out,
                                 "+01:00");
}

}  // namespace
