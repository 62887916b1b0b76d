/*
 * Tests the config subcommands dump, get and set against store files in a temporary folder.
 * Fixtures either write known store bytes or build a store through TFreeBase, then run the CLI and
 * check status, output and the file's bytes afterwards. Table-driven cases cover path forms, type
 * choice and open failures. A forked child with a file-size limit makes the save fail.
 */
#include "support/CliRun.h"
#include "cli/CliMain.h"
#include "config/FreeBase.h"

#include "config/StoreFixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::CliRun;
using testsupport::runCli;

using storetest::Bytes;
using storetest::ReadFile;
using storetest::WriteFile;

class ConfigCommand : public testing::Test {
protected:
    // Each test gets a fresh temporary folder, and file is the store path inside it.
    storetest::TempFolder folder;
    std::string file = folder.File("bsc.ini");
};

// FixedClock fixes the created and modified times, so the dump header can be compared exactly.
TEST_F(ConfigCommand, DumpPrintsHeaderAndOneLinePerEntry) {
    // Description "Lumarel Settings"; Main (node) holding Left = 100, then a
    // string, a float 1/3, a binary and a nested node, all in version 1.
    config::TFreeBase store(storetest::FixedClock);
    WriteFile(file, storetest::MainLeftStoreV2);
    store.SetFileName(file);
    ASSERT_TRUE(store.Open());
    // Backslashes separate path levels. The value holds a backslash, quotes and a tab, so the dump
    // must escape them.
    store.WriteString("Main\\Folder", "C:\\Export \"new\"\t\u00E9");
    auto* third =
        static_cast<config::TFBFloat*>(store.FindEntry("Third", config::FBTypeFloat, true));
    third->SetValue(1.0L / 3.0L);
    auto* blob =
        static_cast<config::TFBBinary*>(store.FindEntry("Blob", config::FBTypeBinary, true));
    blob->Data = {0x00, 0xAB, 0x10};
    store.FindEntry("Star Chart\\Empty", config::FBTypeNode, true);
    // Set before Close, so the save writes the version 1 format that the dump header reports.
    store.SetSaveAsVersion(config::TSaveAsVersion::Version1);
    store.Close();

    const CliRun run = runCli({"config", "dump", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "version: 1\n"
              "description: Lumarel Settings\n"
              "created: 2024-01-01 12:00:00\n"
              "modified: 2024-01-01 12:00:00\n"
              "\\Main\tnode\t\n"
              "\\Main\\Left\tinteger\t100\n"
              "\\Main\\Folder\tstring\t\"C:\\\\Export \\\"new\\\"\\t\u00E9\"\n"
              "\\Third\tfloat\t0.333333333333333333342\n"
              "\\Blob\tbinary\t00ab10\n"
              "\\Star Chart\tnode\t\n"
              "\\Star Chart\\Empty\tnode\t\n");
}

// A byte-for-byte comparison shows dump opens without rewriting.
TEST_F(ConfigCommand, DumpNeverChangesTheFile) {
    WriteFile(file, storetest::MainLeftStoreV2);
    EXPECT_EQ(runCli({"config", "dump", file}).status, 0);
    EXPECT_EQ(ReadFile(file), storetest::MainLeftStoreV2);
}

struct GetCase {
    std::vector<std::string> options;
    int status;
    std::string out;
};

class ConfigGet : public ConfigCommand, public testing::WithParamInterface<GetCase> {};

// One name holds both an integer and a string. By default get prints the integer; --type string
// selects the text.
TEST_P(ConfigGet, PrintsTheValueOrFails) {
    config::TFreeBase store;
    store.SetFileName(file);
    store.SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
    store.Open();
    store.WriteInteger("Main\\Left", 100);
    store.WriteString("Main\\Left", "a string");
    store.WriteString("Main\\Name", "Caf\u00E9");
    store.Close();

    std::vector<std::string> arguments{"config", "get", file};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_EQ(run.out, GetParam().out);
    if (run.status != 0) {
        EXPECT_FALSE(run.err.empty());
    }
}

// The leading backslash is optional, names ignore case and doubled separators are accepted. A
// node, a missing entry or a type mismatch fails with 1. An empty name, float type or missing path
// is a usage error.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigGet,
    testing::Values(GetCase{{"\\Main\\Left"}, 0, "100\n"},
                    GetCase{{"main\\\\LEFT", "--type", "int"}, 0, "100\n"},
                    GetCase{{"Main\\Left", "--type", "string"}, 0, "a string\n"},
                    GetCase{{"Main\\Name"}, 0, "Caf\u00E9\n"},
                    GetCase{{"Main\\Name", "--type=int"}, 1, ""},
                    GetCase{{"Main\\Missing"}, 1, ""},
                    GetCase{{"Main"}, 1, ""},
                    GetCase{{"Main\\"}, 2, ""},
                    GetCase{{"\\\\"}, 2, ""},
                    GetCase{{"Main\\Left", "--type", "float"}, 2, ""},
                    GetCase{{}, 2, ""}));

// A missing file is created with the default description and format version 2. -42 is inferred as
// an integer and a path as a string.
TEST_F(ConfigCommand, SetCreatesTheFileAndKeepsOrInfersTheType) {
    CliRun run = runCli({"config", "set", file, "\\Main\\Left", "-42"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "\\Main\\Left = -42 (integer)\n");
    EXPECT_EQ(runCli({"config", "set", file, "Main\\Title", "007", "--type", "string"}).status, 0);
    EXPECT_EQ(runCli({"config", "set", file, "Main\\Folder", "/home/me"}).status, 0);
    // Without --type the existing string stays a string.
    EXPECT_EQ(runCli({"config", "set", file, "MAIN\\title", "8"}).status, 0);

    config::TFreeBase store;
    store.SetFileName(file);
    store.SetOpenFlag(config::TFBOpenFlag::ReadOnly);
    ASSERT_TRUE(store.Open());
    EXPECT_EQ(store.Description(), "unbenannt");
    EXPECT_EQ(store.ReadInteger("Main\\Left", 0), -42);
    EXPECT_EQ(store.ReadString("Main\\Title", ""), "8");
    // The title entry stays a string only; reading it as an integer gives the default.
    EXPECT_EQ(store.ReadInteger("Main\\Title", -1), -1);
    EXPECT_EQ(store.ReadString("Main\\Folder", ""), "/home/me");
    EXPECT_EQ(store.Header().FormatVersion, 2);
}

// 2147483648 is one past the int32 maximum. Every case must exit 2 with usage text and leave the
// file's bytes unchanged.
TEST_F(ConfigCommand, SetRefusesBadValuesWithoutTouchingTheFile) {
    WriteFile(file, storetest::MainLeftStoreV2);
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"config", "set", file, "Main\\Left", "ten"},
             {"config", "set", file, "Main\\Other", "2147483648", "--type", "int"},
             {"config", "set", file, "Main\\", "1"},
             {"config", "set", file, "Main\\Left"}}) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 2) << arguments[3];
        EXPECT_NE(run.err.find("Usage:"), std::string::npos);
    }
    EXPECT_EQ(ReadFile(file), storetest::MainLeftStoreV2);
}

// α cannot be stored in the code page, so it becomes '?' with a warning, but the command still
// succeeds.
TEST_F(ConfigCommand, SetWarnsWhenTextLosesCharacters) {
    const CliRun run = runCli({"config", "set", file, "Name", "\u03B1 Ori"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("Windows-1252"), std::string::npos) << run.err;
    EXPECT_EQ(runCli({"config", "get", file, "Name"}).out, "? Ori\n");
}

struct OpenFailureCase {
    std::string action;
    Bytes content;  // empty: no file
    std::string report;
};

class ConfigOpenFailure : public ConfigCommand,
                          public testing::WithParamInterface<OpenFailureCase> {};

// dump takes only the file, get adds a path and set a path and value. A failed open must leave
// existing content untouched.
TEST_P(ConfigOpenFailure, ReportsCodeAndMeaning) {
    if (!GetParam().content.empty()) WriteFile(file, GetParam().content);
    std::vector<std::string> arguments{"config", GetParam().action, file};
    if (GetParam().action != "dump") arguments.push_back("Main\\Left");
    if (GetParam().action == "set") arguments.push_back("1");
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(GetParam().report), std::string::npos) << run.err;
    if (!GetParam().content.empty()) {
        EXPECT_EQ(ReadFile(file), GetParam().content);
    }
}

// Flipping one bit inside the header makes its stored checksum disagree.
Bytes WithHeaderByteChanged() {
    Bytes file = storetest::MainLeftStoreV2;
    file[30] ^= 1;
    return file;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConfigOpenFailure,
    testing::Values(OpenFailureCase{"dump", {}, "error 3: the file does not exist"},
                    OpenFailureCase{"get", {}, "error 3: the file does not exist"},
                    OpenFailureCase{"set", storetest::FromHex("00112233445566778899"),
                                    "error 5: the file could not be read"},
                    OpenFailureCase{"set", WithHeaderByteChanged(),
                                    "error 7: the header checksum does not match"}));

// The message names the reason the file could not be written.
TEST_F(ConfigCommand, SetReportsAFailedSaveAndKeepsThePreviousFile) {
    // The limit is set in a forked child, so it does not constrain the test process.
    WriteFile(file, storetest::MainLeftStoreV2);
    // The child may not write files beyond 200 bytes, so the save fails.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Ignoring SIGXFSZ makes an oversized write fail with an error instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{200, 200};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // A 500-byte value pushes the saved file past the 200-byte limit.
        const CliRun run = runCli({"config", "set", file, "Main\\Text", std::string(500, 'x')});
        const bool reported =
            run.err.find("error 4: the file could not be written") != std::string::npos &&
            run.err.find("(the file would be larger than the system allows)") != std::string::npos;
        ::_exit(run.status * 10 + (reported ? 1 : 0));
    }
    // The child's exit code is status times 10 plus 1 if both messages appeared, so 11 means
    // status 1 and a full report.
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 11);
    // The file keeps its previous bytes after the failed save.
    EXPECT_EQ(ReadFile(file), storetest::MainLeftStoreV2);
}

}  // namespace
