// The commands that print one star or a few (star, place, search) against the
// catalogue the build makes: what they print must stay byte for byte what
// the file beside this test holds, whatever way the rows are read. The file
// holds, per command line, the exit status, standard output and standard
// error the program gave (each stream as its length in bytes, then exactly
// those bytes). Skipped when the data folder has no catalogue.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Printed {
    int status = -1;
    std::string out;
    std::string err;
};

const fs::path DataFolder = LUMAREL_DATA_FOLDER;
const fs::path Expected = fs::path(LUMAREL_FIXTURES) / "cli" / "single-star-output.txt";

// "out 12\n" then 12 bytes; the label must be the one asked for.
std::string readStream(std::istream& in, const std::string& label) {
    std::string word;
    std::size_t size = 0;
    in >> word >> size;
    in.ignore(1);
    if (word != label) throw std::runtime_error("expected \"" + label + "\", found \"" + word + "\"");
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    return bytes;
}

// Command line (without the data folder) → what it printed.
std::map<std::string, Printed> expectedOutputs() {
    std::ifstream in(Expected, std::ios::binary);
    std::map<std::string, Printed> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("=== ", 0) != 0) throw std::runtime_error("a case must begin with \"=== \": " + line);
        Printed printed;
        std::string word;
        in >> word >> printed.status;
        in.ignore(1);
        printed.out = readStream(in, "out");
        printed.err = readStream(in, "err");
        cases[line.substr(4)] = printed;
    }
    return cases;
}

// The built program, its first word the command, then the data folder.
Printed runProgram(const std::string& commandLine, const fs::path& errorFile) {
    std::istringstream words(commandLine);
    std::string command, word;
    words >> command;
    std::string shell = "'" + std::string(LUMAREL_CLI_PROGRAM) + "' " + command + " --data '" + DataFolder.string() + "'";
    while (words >> word) shell += " '" + word + "'";
    shell += " 2>'" + errorFile.string() + "'";
    Printed printed;
    FILE* pipe = ::popen(shell.c_str(), "r");
    if (!pipe) return printed;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.out.append(buffer, read);
    const int status = ::pclose(pipe);
    printed.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errorFile, std::ios::binary);
    printed.err.assign(std::istreambuf_iterator<char>(err), {});
    return printed;
}

TEST(SingleStarOutput, EveryCommandLinePrintsWhatItPrintedBefore) {
    if (!fs::exists(DataFolder / "bsc.sqlite")) GTEST_SKIP() << "no built bsc.sqlite in " << DataFolder;
    const std::map<std::string, Printed> cases = expectedOutputs();
    // The first and last HR, stars without a position, numbers the catalogue
    // lacks, several epochs and dates, searches of one star and of many.
    ASSERT_FALSE(cases.empty()) << Expected;
    const fs::path errorFile = fs::temp_directory_path() / ("single-star-err-" + std::to_string(::getpid()));
    for (const auto& [commandLine, expected] : cases) {
        const Printed printed = runProgram(commandLine, errorFile);
        EXPECT_EQ(printed.status, expected.status) << commandLine;
        EXPECT_EQ(printed.out, expected.out) << commandLine;
        EXPECT_EQ(printed.err, expected.err) << commandLine;
    }
    fs::remove(errorFile);
}

}  // namespace
