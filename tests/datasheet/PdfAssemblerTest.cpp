/*
 * Tests TPdfAssembler, which joins whole PDF documents given to Append and writes the output
 * through a sink callback. Finish completes the output. Sheets come from DataSheetBytes. The
 * joined bytes are checked against their inputs page by page and stream by stream, and also for
 * bookmarks, fonts shared between pages, an optional pdfinfo check and joining the output again.
 * Malformed input and a failing sink are covered too.
 */
#include "datasheet/PdfAssembler.h"

#include "datasheet/DataSheetPdf.h"
#include "datasheet/PdfContent.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using datasheet::TPdfAssembler;
using testsupport::InflatedStreams;
using testsupport::PageContents;

// A sheet with a picture; star 2 has notes for a second page.
std::string sheet(int star, const std::string& title = "Sheet") {
    // The picture is built once for every call. Its bytes follow i*7%251, so they are not all
    // alike.
    static datasheet::TRgbImage picture = [] {
        datasheet::TRgbImage image{60, 40, std::vector<std::uint8_t>(60 * 40 * 3)};
        for (std::size_t i = 0; i < image.rgb.size(); ++i) image.rgb[i] = static_cast<std::uint8_t>(i * 7 % 251);
        return image;
    }();
    datasheet::TDataSheetValues values;
    values.Name = "Star " + std::to_string(star);
    values.Notes = "<b>C</b> Note of star " + std::to_string(star) + ".\r\n";
    // 80 extra note lines make star 2's sheet run to a second page.
    if (star == 2)
        for (int line = 0; line < 80; ++line) values.Notes += "<b>M</b> Line " + std::to_string(line) + "\r\n";
    return datasheet::DataSheetBytes(values, {.title = title, .linkAddress = "file:///help/index.html",
                                              .pictureImage = &picture});
}

struct TJoined {
    std::string bytes;
    std::vector<std::vector<int>> pages;  // what each Append returned
    bool finished = false;
};

// Appends the documents in order. Only the first is marked as the source of the document
// information. Each part gets a bookmark to its first page, and the bytes, the page lists and
// Finish's result are returned.
TJoined join(const std::vector<std::string>& documents) {
    TJoined joined;
    // The sink collects everything written and reports success.
    TPdfAssembler assembler([&](const char* data, std::size_t size) {
        joined.bytes.append(data, size);
        return true;
    });
    for (std::size_t i = 0; i < documents.size(); ++i) {
        joined.pages.push_back(assembler.Append(documents[i], i == 0));
        // Append returns the page object numbers, so front() is the part's first page.
        assembler.AddOutline("Part " + std::to_string(i + 1), joined.pages.back().front());
    }
    joined.finished = assembler.Finish();
    return joined;
}

std::vector<std::string> titles(const std::string& pdf) {
    // Captures the raw text of each literal /Title string, escapes included, up to the closing
    // parenthesis.
    const std::regex title(R"re(/Title \(((?:[^)\\]|\\.)*)\))re");
    std::vector<std::string> found;
    for (std::sregex_iterator i(pdf.begin(), pdf.end(), title), end; i != end; ++i) found.push_back((*i)[1]);
    return found;
}

// What pdfinfo says of the document; empty without the tool.
std::string pdfinfo(const std::string& pdf) {
    const fs::path file = fs::temp_directory_path() / ("lumarel-join-" + std::to_string(::getpid()) + ".pdf");
    std::ofstream(file, std::ios::binary) << pdf;
    const std::string command = "pdfinfo \"" + file.string() + "\" 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        // A non-zero exit is marked in the output so that the assertions show it.
        if (::pclose(pipe) != 0) out = "pdfinfo failed:\n" + out;
    }
    fs::remove(file);
    // "not found" comes from the shell when pdfinfo is missing, and the empty result lets the test
    // skip.
    return out.find("not found") != std::string::npos ? std::string() : out;
}

// Every page of every document in order, its content, pictures and
// links intact; the first document's information; a bookmark each.
TEST(PdfAssemblerTest, JoinsTheDocumentsPageByPage) {
    // The title looks like a reference and has parentheses: strings are
    // copied as they are.
    const std::vector<std::string> documents = {sheet(1, "Joined 5 0 R (one)"), sheet(2), sheet(3)};
    const TJoined joined = join(documents);
    ASSERT_TRUE(joined.finished);

    std::vector<std::string> expected, expectedStreams;
    for (const std::string& document : documents) {
        for (std::string& page : PageContents(document)) expected.push_back(page);
        for (std::string& stream : InflatedStreams(document)) expectedStreams.push_back(stream);
    }
    EXPECT_EQ(PageContents(joined.bytes), expected);
    EXPECT_EQ(InflatedStreams(joined.bytes), expectedStreams);
    ASSERT_EQ(joined.pages.size(), 3u);
    EXPECT_EQ(joined.pages[0].size(), 1u);
    EXPECT_EQ(joined.pages[1].size(), 2u);
    EXPECT_EQ(joined.pages[2].size(), 1u);

    // The information title comes first, with its parentheses written as octal escapes, followed
    // by one bookmark title per part.
    const std::vector<std::string> expectedTitles = {"Joined 5 0 R \\050one\\051", "Part 1", "Part 2", "Part 3"};
    EXPECT_EQ(titles(joined.bytes), expectedTitles);
    // Part 2's bookmark points at its first page object with /Fit.
    EXPECT_NE(joined.bytes.find("/Dest [ " + std::to_string(joined.pages[1][0]) + " 0 R /Fit ]"), std::string::npos);
    // The sheets' fonts are one object each, which every page uses.
    for (const std::string font : {"/BaseFont /Helvetica\n", "/BaseFont /Helvetica-Bold\n"}) {
        std::size_t count = 0;
        for (std::size_t at = 0; (at = joined.bytes.find(font, at)) != std::string::npos; ++at) ++count;
        EXPECT_EQ(count, 1u) << font;
    }
    const std::string info = pdfinfo(joined.bytes);
    if (info.empty()) GTEST_SKIP() << "pdfinfo is not available";
    // The parts have 1, 2 and 1 pages, which makes 4 in all.
    EXPECT_NE(info.find("Pages:           4"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Joined 5 0 R (one)"), std::string::npos) << info;
    EXPECT_EQ(info.find("Syntax"), std::string::npos) << info;
}

// The joined document reads back through its own cross-reference table:
// every object is where the table says.
TEST(PdfAssemblerTest, TheJoinedDocumentCanBeJoinedAgain) {
    const TJoined once = join({sheet(1), sheet(2)});
    const TJoined twice = join({once.bytes, sheet(3)});
    ASSERT_TRUE(twice.finished);
    // The first input was itself joined from one page and two, so it yields 3 pages.
    EXPECT_EQ(twice.pages[0].size(), 3u);
    EXPECT_EQ(PageContents(twice.bytes).size(), 4u);
}

// Each input must be refused with a runtime_error: empty, plain text, half a document, a wrong
// table offset and a wrong object offset.
TEST(PdfAssemblerTest, RefusesWhatIsNoDocumentOfOurs) {
    const std::string good = sheet(1);
    std::string movedTable = good;
    // The tenth character after "startxref" is the first digit of the offset, and changing it
    // points at the wrong place.
    movedTable.replace(movedTable.rfind("startxref\n") + 10, 1, "1");
    std::string wrongOffset = good;
    const std::size_t entry = wrongOffset.find("0000000015 00000 n");
    ASSERT_NE(entry, std::string::npos);
    // Shifting the entry from 15 to 20 leaves the table pointing past the start of its object.
    wrongOffset.replace(entry, 10, "0000000020");
    for (const std::string& bytes :
         {std::string(), std::string("not a PDF document"), good.substr(0, good.size() / 2), movedTable, wrongOffset}) {
        TPdfAssembler assembler([](const char*, std::size_t) { return true; });
        try {
            assembler.Append(bytes);
            ADD_FAILURE() << "accepted " << bytes.substr(0, 40);
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("could not be read back"), std::string::npos) << error.what();
        }
    }
}

// A sink that fails ends the writing, and Finish says so.
TEST(PdfAssemblerTest, AFailedWriteEndsTheWriting) {
    int calls = 0;
    TPdfAssembler assembler([&](const char*, std::size_t) {
        ++calls;
        return false;
    });
    const std::string document = sheet(1);
    while (!assembler.Failed() && calls == 0) assembler.Append(document);
    EXPECT_TRUE(assembler.Failed());
    assembler.Append(document);
    EXPECT_FALSE(assembler.Finish());
    EXPECT_EQ(calls, 1);
}

}  // namespace
