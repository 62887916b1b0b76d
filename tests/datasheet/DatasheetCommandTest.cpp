/*
 * Runs the command-line program's datasheet and booklet commands through runCli and checks their
 * exit status, their report lines, the PDF they write and their refusals. The fixture tests build
 * a small catalogue in a scratch data folder and put it after --data, ahead of the test's own
 * arguments. The real-data tests use the build's data folder and skip when one of its files is
 * missing. PDF bytes are searched as raw text, so escapes the PDF library writes are either turned
 * back into characters or matched in their escaped form.
 */
#include "support/CliRun.h"
#include "support/StandardOutputInto.h"
#include "catalogue/CatalogueFixture.h"

#include "cli/CliMain.h"
#include "datasheet/PdfContent.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using testsupport::CliRun;
using testsupport::runCli;

namespace fs = std::filesystem;

// Reads the first five bytes in binary, enough to compare with "%PDF-". A missing or shorter file
// leaves zero bytes in the string, so the comparison fails instead of throwing.
std::string head(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text(5, '\0');
    in.read(text.data(), 5);
    return text;
}

// A PDF string's octal escapes as the characters they stand for: the PDF
// library writes the slashes of an address as \057.
std::string withoutOctalEscapes(const std::string& pdf) {
    std::string text;
    for (std::size_t i = 0; i < pdf.size(); ++i) {
        // A backslash followed by three digits is read as one octal code; "\057" gives stoi("057",
        // 8) = 47, the slash. The test i + 3 < size keeps all three digits inside the string.
        if (pdf[i] == '\\' && i + 3 < pdf.size() && std::isdigit(static_cast<unsigned char>(pdf[i + 1])) &&
            std::isdigit(static_cast<unsigned char>(pdf[i + 2])) && std::isdigit(static_cast<unsigned char>(pdf[i + 3]))) {
            text += static_cast<char>(std::stoi(pdf.substr(i + 1, 3), nullptr, 8));
            // Lands on the last of the three digits, so the loop's ++i moves on to the character
            // after the escape.
            i += 3;
        } else {
            text += pdf[i];
        }
    }
    return text;
}

// Rigel is given a catalogue position so that its sheet has a place of date to print.
catalogue::TStarRow Rigel() {
    catalogue::TStarRow rigel = Star(1713, "Rigel", "*b", 19, "Ori", 0.12);
    rigel.FRA = 1.3724303;
    rigel.FDEC = -0.1431450;
    return rigel;
}

class DatasheetCommandTest : public testing::Test {
protected:
    // Each test gets a fresh catalogue holding only Rigel, and the output path lies inside that
    // data folder.
    void SetUp() override {
        fixture.create({Rigel()});
        out = (fs::path(fixture.dataFolder()) / "HR1713.pdf").string();
    }

    CliRun run(std::vector<std::string> arguments) const {
        // The command name and the fixture's --data go in front, so each test passes only its own
        // options and star.
        arguments.insert(arguments.begin(), {"datasheet", "--data", fixture.dataFolder()});
        return runCli(arguments);
    }

    CatalogueFixture fixture;
    std::string out;
};

TEST_F(DatasheetCommandTest, WritesTheSheetWithoutChart) {
    // The report must say "without chart", which confirms that --no-chart was taken.
    const CliRun result = run({"--no-chart", "--epoch", "2000", "1713", "--out", out});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("HR 1713 (Rigel), one A4 page, without chart"), std::string::npos) << result.out;
    EXPECT_EQ(head(out), "%PDF-");
}

// Notes too long for one page continue on a second, and the report counts it.
TEST(DatasheetCommandPagesTest, ReportsTheSecondPageOfLongNotes) {
    // Eighty notes of one category, each almost a line wide, are more than the notes box of one
    // page holds, so the report must count "2 A4 pages".
    std::vector<catalogue::TNoteRow> notes(80);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        notes[i].Category = "M";
        notes[i].Note = "A note line long enough to fill most of the width of the notes box.";
        notes[i].HR = 1713;
        notes[i].Count = static_cast<int>(i + 1);
    }
    CatalogueFixture fixture;
    fixture.create({Rigel()}, notes);
    const std::string out = (fs::path(fixture.dataFolder()) / "HR1713.pdf").string();
    const CliRun result =
        runCli({"datasheet", "--data", fixture.dataFolder(), "--no-chart", "--epoch", "2000", "1713", "--out", out});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("HR 1713 (Rigel), 2 A4 pages, without chart"), std::string::npos) << result.out;
}

struct TBadCall {
    const char* name;
    std::vector<std::string> arguments;
};

// Each call must end with a nonzero status, a message on standard error, and no file at the output
// path. "not a number" gives the star by name instead of by HR number, and "no chart as vectors"
// asks for --vector-chart together with --no-chart.
TEST_F(DatasheetCommandTest, RefusesBadCallsWithAMessageAndNoFile) {
    const TBadCall calls[] = {
        {"no --out", {"--no-chart", "1713"}},
        {"unknown star", {"--no-chart", "42", "--out", out}},
        {"missing scheme", {"--scheme", "/no/such.csf", "1713", "--out", out}},
        {"bad epoch", {"--no-chart", "--epoch", "99999", "1713", "--out", out}},
        {"missing folder", {"--no-chart", "1713", "--out", "/no/such/folder/x.pdf"}},
        {"not a number", {"--no-chart", "Rigel", "--out", out}},
        {"no chart as vectors", {"--no-chart", "--vector-chart", "1713", "--out", out}},
    };
    for (const TBadCall& call : calls) {
        const CliRun result = run(call.arguments);
        EXPECT_NE(result.status, 0) << call.name;
        EXPECT_FALSE(result.err.empty()) << call.name;
        EXPECT_FALSE(fs::exists(out)) << call.name;
    }
}

// libharu refuses texts of 65,535 bytes and more; far before that a title is
// no title. Both commands refuse it as a usage error, and write nothing.
TEST_F(DatasheetCommandTest, RefusesATitleBeyondTheLimit) {
    // 1001 is one above the title limit and 65536 is beyond the PDF library's own limit. Both must
    // give status 2 and a message quoting the length, while 1000 characters, the longest allowed,
    // is accepted below.
    for (const std::size_t length : {std::size_t{1001}, std::size_t{65536}}) {
        const CliRun result = run({"--no-chart", "--title", std::string(length, 'x'), "1713", "--out", out});
        EXPECT_EQ(result.status, 2) << length;
        EXPECT_NE(result.err.find("--title: The document title has " + std::to_string(length) +
                                  " characters; a title may have at most 1000."),
                  std::string::npos)
            << result.err.substr(0, 200);
        EXPECT_FALSE(fs::exists(out)) << length;
    }
    const CliRun longest = run({"--no-chart", "--title", std::string(1000, 'x'), "1713", "--out", out});
    EXPECT_EQ(longest.status, 0) << longest.err;
}

class BookletCommandTest : public testing::Test {
protected:
    void SetUp() override {
        // Betelgeuse joins Rigel in Ori with a position, and Polaris in UMi is a star that a
        // search for Orion must leave out.
        catalogue::TStarRow betelgeuse = Star(2061, "Betelgeuse", "*a", 58, "Ori", 0.5);
        betelgeuse.FRA = 1.5497291;
        betelgeuse.FDEC = 0.1292784;
        fixture.create({Rigel(), betelgeuse, Star(424, "Polaris", "*a", 1, "UMi", 2.0)});
        out = (fs::path(fixture.dataFolder()) / "booklet.pdf").string();
    }

    CliRun run(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"booklet", "--data", fixture.dataFolder()});
        return runCli(arguments);
    }

    CatalogueFixture fixture;
    std::string out;
};

TEST_F(BookletCommandTest, WritesTheStarsOfTheSearchInItsOrder) {
    const CliRun result = run({"--no-chart", "--epoch", "2000", "Orion", "--out", out});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("booklet of 2 stars"), std::string::npos) << result.out;
    // Three pages for two stars: the list page that opens the booklet and one sheet per star.
    EXPECT_NE(result.out.find("3 A4 pages, without charts"), std::string::npos) << result.out;
    const std::string pdf = testsupport::ReadAll(out);
    // Each sheet is found by its /Title entry, with two spaces between the HR number and the name.
    // Rigel, at magnitude 0.12, must come before Betelgeuse, at 0.5.
    const std::size_t rigel = pdf.find("/Title (HR 1713  Rigel)");
    const std::size_t betelgeuse = pdf.find("/Title (HR 2061  Betelgeuse)");
    ASSERT_NE(rigel, std::string::npos);
    ASSERT_NE(betelgeuse, std::string::npos);
    EXPECT_LT(rigel, betelgeuse);  // by magnitude, as the search lists them
    EXPECT_EQ(pdf.find("Polaris"), std::string::npos);
    // Run with its output captured rather than on a terminal, the command must write nothing to
    // standard error.
    EXPECT_TRUE(result.err.empty()) << "no progress bar off a terminal: " << result.err;
}

// A sheet is read on other machines than the one that wrote it: its
// documentation link leads to the help where the package installs it and
// names no folder of the writing machine, on its own or in a booklet.
TEST_F(BookletCommandTest, SheetsLinkTheDocumentationWithoutAFolderOfTheWritingMachine) {
    // The parent of the data folder stands for a folder of the writing machine; neither command
    // may write it anywhere in the PDF.
    const std::string folder = fs::path(fixture.dataFolder()).lexically_normal().parent_path().string();
    const std::vector<std::vector<std::string>> commands = {
        {"datasheet", "--data", fixture.dataFolder(), "--no-chart", "2061", "--out", out},
        {"booklet", "--data", fixture.dataFolder(), "--no-chart", "Orion", "--out", out},
    };
    for (const std::vector<std::string>& command : commands) {
        const CliRun result = runCli(command);
        ASSERT_EQ(result.status, 0) << command.front() << ": " << result.err;
        // Escapes are undone first, since the library writes the slashes of a path as \057 and a
        // raw search would miss both the link and the folder.
        const std::string pdf = withoutOctalEscapes(testsupport::ReadAll(out));
        EXPECT_NE(pdf.find("/URI (file:///usr/share/lumarel/help/index.html)"), std::string::npos) << command.front();
        EXPECT_EQ(pdf.find(folder), std::string::npos) << command.front() << " names " << folder;
    }
}

TEST_F(BookletCommandTest, RefusesBadCallsWithAMessageAndNoFile) {
    const TBadCall calls[] = {
        {"no --out", {"--no-chart", "Orion"}},
        {"nothing found", {"--no-chart", "Andromeda", "--out", out}},
        {"no chart as vectors", {"--no-chart", "--vector-chart", "Orion", "--out", out}},
        {"missing scheme", {"--scheme", "/no/such.csf", "Orion", "--out", out}},
        {"missing folder", {"--no-chart", "Orion", "--out", "/no/such/folder/x.pdf"}},
    };
    for (const TBadCall& call : calls) {
        const CliRun result = run(call.arguments);
        EXPECT_NE(result.status, 0) << call.name;
        EXPECT_FALSE(result.err.empty()) << call.name;
        EXPECT_FALSE(fs::exists(out)) << call.name;
    }
}

TEST_F(BookletCommandTest, RefusesATitleBeyondTheLimitAndFitsTheLongestOnItsList) {
    const CliRun refused = run({"--no-chart", "--title", std::string(65536, 'x'), "Orion", "--out", out});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("a title may have at most 1000."), std::string::npos) << refused.err.substr(0, 200);
    EXPECT_FALSE(fs::exists(out));

    // W is a wide letter, so 1000 of them cannot fit the list page whole and must be cut before ")
    // Tj".
    const std::string longest(1000, 'W');
    const CliRun taken = run({"--no-chart", "--title", longest, "Orion", "--out", out});
    ASSERT_EQ(taken.status, 0) << taken.err;
    // The list page shows the title shortened to the page's width, with an
    // ellipsis (0x85 in the page's encoding, written as an octal escape), not
    // running off its edge.
    const std::vector<std::string> pages = testsupport::PageContents(testsupport::ReadAll(out));
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front().find(longest), std::string::npos);
    EXPECT_NE(pages.front().find("WWWWW\\205) Tj"), std::string::npos) << pages.front().substr(0, 400);
}

// "--out -" writes the same document to standard output as into a file, and
// the line reporting it goes to standard error so that the two do not mix.
TEST_F(BookletCommandTest, OutDashWritesTheDocumentToStandardOutput) {
    // Each command first writes into a file, then to standard output redirected into a second
    // file, and the two files must match byte for byte.
    const struct {
        const char* command;
        std::vector<std::string> arguments;
        const char* report;
    } cases[] = {
        {"datasheet", {"--no-chart", "--epoch", "2000", "1713"}, "-: data sheet of HR 1713 (Rigel), one A4 page"},
        {"booklet", {"--no-chart", "--epoch", "2000", "Orion"}, "-: booklet of 2 stars"},
    };
    const fs::path folder = fixture.dataFolder();
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {c.command, "--data", fixture.dataFolder()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::vector<std::string> intoFile = arguments;
        intoFile.insert(intoFile.end(), {"--out", (folder / "file.pdf").string()});
        ASSERT_EQ(runCli(intoFile).status, 0) << c.command;
        arguments.insert(arguments.end(), {"--out", "-"});
        // The redirection lives only inside the lambda, for the one runCli call that writes to
        // "-".
        const CliRun result = [&] {
            const testsupport::StandardOutputInto redirected((folder / "stdout.pdf").string());
            return runCli(arguments);
        }();
        EXPECT_EQ(result.status, 0) << c.command << ": " << result.err;
        const std::string document = testsupport::ReadAll((folder / "file.pdf").string());
        EXPECT_EQ(testsupport::ReadAll((folder / "stdout.pdf").string()), document) << c.command;
        // Standard output carries the document, so the report goes to standard error, with the
        // byte count of the same document as the file.
        EXPECT_TRUE(result.out.empty()) << result.out;
        EXPECT_NE(result.err.find(c.report), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(std::to_string(document.size()) + " bytes"), std::string::npos) << result.err;
        // "-" must not be taken as a file name in the working directory.
        EXPECT_FALSE(fs::exists("-")) << c.command;
    }
}

// With the chart data of the build's data folder the sheet carries the picture.
TEST(DatasheetCommandRealDataTest, IncludesTheChartPicture) {
    const std::string folder = std::string(LUMAREL_DATA_FOLDER) + "/";
    // The chart needs all three files; if any one is missing the test is skipped.
    for (const char* file : {"bsc.sqlite", "faint.dat", "deepsky.dat"})
        if (!fs::exists(folder + file)) GTEST_SKIP() << "no " << file << " in " << folder;
    const std::string out = (fs::temp_directory_path() / "lumarel-datasheet-cli-2061.pdf").string();
    const CliRun result = runCli({"datasheet", "--data", folder, "--epoch", "2025.5", "2061", "--out", out});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("with chart"), std::string::npos) << result.out;
    EXPECT_GT(fs::file_size(out), 20000u);  // the 800 × 530 picture, compressed
    fs::remove(out);
}

// The vector chart: no picture, the labels as text, Greek letters in Symbol.
TEST(DatasheetCommandRealDataTest, DrawsTheChartAsVectorGraphics) {
    const std::string folder = std::string(LUMAREL_DATA_FOLDER) + "/";
    for (const char* file : {"bsc.sqlite", "faint.dat", "deepsky.dat"})
        if (!fs::exists(folder + file)) GTEST_SKIP() << "no " << file << " in " << folder;
    const std::string out = (fs::temp_directory_path() / "lumarel-datasheet-cli-vector-2061.pdf").string();
    const CliRun result =
        runCli({"datasheet", "--data", folder, "--epoch", "2025.5", "--vector-chart", "2061", "--out", out});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("with vector chart"), std::string::npos) << result.out;
    const std::string pdf = testsupport::ReadAll(out);
    // A vector chart holds no image object, uses the Symbol font for Greek letters and stays on
    // one page. Its labels, the Bayer letter "a" among them, must be text drawn with Tj, and the
    // file must stay under 300000 bytes.
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
    EXPECT_NE(pdf.find("/BaseFont /Symbol"), std::string::npos);
    const std::vector<std::string> pages = testsupport::PageContents(pdf);
    ASSERT_EQ(pages.size(), 1u);
    for (const char* label : {"(Rigel) Tj", "(Bellatrix) Tj", "(Ori) Tj", "(a) Tj"})
        EXPECT_NE(pages[0].find(label), std::string::npos) << label;
    EXPECT_LT(fs::file_size(out), 300000u);
    fs::remove(out);
}

}  // namespace
