// The desktop program's command line: its own options print and end without
// a display, Qt's own are left to Qt, anything else is a wrong command line.

#include "app/DesktopCommandLine.h"

#include "Version.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path Program = fs::path(LUMAREL_DATA_FOLDER) / "lumarel";

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// The real program with no display at all, as from a terminal without one.
Outcome runProgram(const std::string& arguments) {
    const fs::path errors = fs::temp_directory_path() / ("lumarel-command-line-" + std::to_string(::getpid()));
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 '" +
                                Program.string() + "' " + arguments + " 2>'" + errors.string() + "'";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) outcome.out.append(buffer, read);
    const int status = ::pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream file(errors);
    outcome.err.assign(std::istreambuf_iterator<char>(file), {});
    fs::remove(errors);
    return outcome;
}

struct ProgramCase {
    const char* arguments;
    int status;
    const char* out;  // the start of what goes to standard output; VERSION: the version line
    const char* err;  // part of what goes to standard error
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.arguments; }

class DesktopProgramOptions : public testing::TestWithParam<ProgramCase> {};

TEST_P(DesktopProgramOptions, PrintAndEndWithoutADisplay) {
    if (!fs::exists(Program)) GTEST_SKIP() << "no built program at " << Program;
    const ProgramCase& c = GetParam();
    const Outcome outcome = runProgram(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    const std::string expected =
        std::string(c.out) == "VERSION" ? std::string("lumarel ") + lumarel::kVersion + "\n" : c.out;
    EXPECT_EQ(outcome.out.substr(0, expected.size()), expected) << outcome.out;
    if (*c.err) {
        EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err;
    } else {
        EXPECT_EQ(outcome.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, DesktopProgramOptions,
    testing::Values(ProgramCase{"--help", 0, "Usage: lumarel [--help | --version] [Qt options]\n", ""},
                    ProgramCase{"-h", 0, "Usage: lumarel", ""},
                    ProgramCase{"--version", 0, "VERSION", ""},
                    ProgramCase{"-platform xcb --version", 0, "VERSION", ""},
                    ProgramCase{"--frobnicate", 2, "",
                                "lumarel: unknown option \"--frobnicate\". Run \"lumarel --help\""},
                    ProgramCase{"stars.txt", 2, "", "lumarel: unexpected argument \"stars.txt\""}));

TEST(DesktopCommandLine, HelpNamesTheOptionsTheCommandLineToolAndTheManualPage) {
    std::ostringstream out;
    std::ostringstream err;
    const char* argv[] = {"lumarel", "--help"};
    EXPECT_EQ(HandleDesktopCommandLine(2, argv, out, err), 0);
    for (const char* part : {"--version", "-platform", "lumarel-cli --help", "man lumarel", "Bright Star Catalogue"})
        EXPECT_NE(out.str().find(part), std::string::npos) << part;
    EXPECT_EQ(err.str(), "");
}

struct LineCase {
    std::vector<const char*> arguments;
    std::optional<int> status;
};

class DesktopCommandLineCases : public testing::TestWithParam<LineCase> {};

// Qt's options, with their values, start the program; a value is never
// taken for an option of ours.
TEST_P(DesktopCommandLineCases, QtOptionsAreLeftToQt) {
    std::vector<const char*> argv{"lumarel"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(HandleDesktopCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), GetParam().status)
        << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DesktopCommandLineCases,
    testing::Values(LineCase{{}, std::nullopt}, LineCase{{"-platform", "offscreen"}, std::nullopt},
                    LineCase{{"--platform", "xcb", "-reverse"}, std::nullopt},
                    LineCase{{"-style=fusion", "-display", ":1"}, std::nullopt},
                    LineCase{{"-qwindowtitle", "--help"}, std::nullopt},
                    LineCase{{"-qwindowtitle", "--version", "-v"}, 0},
                    LineCase{{"-reverse=yes"}, 2}, LineCase{{"-"}, 2}, LineCase{{"-platform"}, std::nullopt}));

}  // namespace
