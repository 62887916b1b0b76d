/*
 * Tests the single data sheet PDF and the bitmap reader it uses for the chart picture. The PDF is
 * checked as raw bytes, as written to disk through a temporary file, for its title encoding, and
 * for how it reports errors from the PDF library. Layout tests run the pdftotext and pdfinfo
 * command-line tools and read word boxes, while picture placements are parsed from the inflated
 * content streams. All positions are converted to millimetres from the page's top-left corner.
 * Tests skip when those tools, or the built catalogue for the real-data test, are not available.
 */
#include "datasheet/DataSheetPdf.h"

#include "astro/FixStar.h"
#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/StarDetails.h"
#include "datasheet/BitmapFile.h"
#include "datasheet/PdfContent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testsupport::InflatedStreams;
using testsupport::ReadAll;
using datasheet::TDataSheetDocument;
using datasheet::TDataSheetValues;

// A point is 1/72 inch, so one point is 25.4 / 72 ≈ 0.353 mm.
constexpr double MmPerPoint = 25.4 / 72.0;

// A complete set of sheet values. The `Design` table below expects these exact words at their
// places.
TDataSheetValues Sample() {
    TDataSheetValues v;
    v.Cns = "Ori";
    v.Constellation = "Orion";
    v.Name = "Betelgeuse";
    v.OtherNames = "alpha Ori, 58 Ori, FK5: 224, SAO 113271, HR 2061, HD 39801";
    v.HR = "HR 2061";
    v.RA2000 = "5h 55m 10.3s";
    v.DEC2000 = "7° 24' 25''";
    v.RACaption = "Right ascension (2025.50):";
    v.DECCaption = "Declination (2025.50):";
    v.RA = "5h 56m 34.1s";
    v.DEC = "7° 24' 32''";
    v.pmRA = "0.027";
    v.pmDEC = "0.011";
    v.Parallax = "0.005";
    v.RadVel = "21";
    v.RotVel = "5";
    v.GLON = "199.79";
    v.GLAT = "-8.96";
    v.VMag = "0.50";
    v.Spectral = "M1-M2Ia-Iab";
    v.BV = "1.85";
    v.UB = "2.06";
    v.RI = "1.28";
    v.Components = "2";
    v.CompID = "AB";
    v.MagDiff = "11.0";
    v.Separation = "175.0";
    v.Notes = "<b>C</b> Red supergiant.\r\n\r\n<b>N</b> Betelgeuse: the armpit of the giant.\r\n";
    return v;
}

class TempFolder {
public:
    // Named by process id like the booklet fixture. Each test makes its own instance, and tests in
    // one process run one after another.
    TempFolder() : path_(fs::temp_directory_path() / ("lumarel-datasheet-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A 24-bit bitmap, bottom-up: the top row red, the rows below blue.
void WriteBitmap(const std::string& file, bool truncated = false, int w = 3, int h = 2) {
    // Bitmap rows are padded to a multiple of 4 bytes. Width 3 gives 9 bytes, padded to 12; width
    // 80 gives 240, already a multiple.
    const int stride = (w * 3 + 3) / 4 * 4;
    // 54 bytes of headers: the 14-byte file header, then the 40-byte information header, then the
    // pixel rows.
    std::string b(54 + static_cast<std::size_t>(stride * h), '\0');
    auto put32 = [&b](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    // Writes the file size, the pixel data offset, the information header size, the width, and the
    // height. A positive height marks the rows as stored bottom-up.
    put32(2, static_cast<std::uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    // One colour plane, 24 bits per pixel.
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)  // rows from the bottom up: blue, the top one red
            b[54 + static_cast<std::size_t>(y * stride + x * 3 + (y == h - 1 ? 2 : 0))] = static_cast<char>(255);
    // Cut to 60 bytes: the headers stay whole but most pixel data is gone.
    if (truncated) b.resize(60);
    std::ofstream(file, std::ios::binary) << b;
}

TEST(BitmapFileTest, ReadsTopRowFirstAsRgb) {
    TempFolder folder;
    WriteBitmap(folder.file("a.bmp"));
    const auto image = datasheet::ReadBitmapFile(folder.file("a.bmp"));
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    // The result is top row first, in RGB order. With width 3 a row takes 9 bytes, so byte 0 is
    // the top-left red and bytes 9 to 11 are the second row's first pixel, whose blue is byte 11.
    EXPECT_EQ(image.rgb[0], 255);
    EXPECT_EQ(image.rgb[2], 0);
    EXPECT_EQ(image.rgb[9 + 2], 255);
    EXPECT_EQ(image.rgb[9], 0);
}

TEST(BitmapFileTest, RejectsMissingTruncatedAndForeignFiles) {
    TempFolder folder;
    WriteBitmap(folder.file("cut.bmp"), true);
    // Long enough to hold a header, but it does not start with the bitmap signature.
    std::ofstream(folder.file("text.bmp")) << "hello, this is not a bitmap at all, it is only some text....";
    for (const char* name : {"missing.bmp", "cut.bmp", "text.bmp"})
        EXPECT_THROW(datasheet::ReadBitmapFile(folder.file(name)), std::runtime_error) << name;
}

TEST(DataSheetPdfTest, UsesBaseFontsCompressedContentAndDocumentInformation) {
    const std::string pdf = datasheet::DataSheetBytes(Sample(), {.title = "Bright Star Catalogue - Betelgeuse"});
    // `rfind` at position 0 tests whether the bytes begin with the PDF header.
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    // The newline keeps this from matching Helvetica-Bold. No /FontFile shows that the standard
    // fonts are referenced, not embedded.
    EXPECT_NE(pdf.find("/BaseFont /Helvetica\n"), std::string::npos);
    EXPECT_NE(pdf.find("/BaseFont /Helvetica-Bold"), std::string::npos);
    EXPECT_NE(pdf.find("/WinAnsiEncoding"), std::string::npos);
    EXPECT_EQ(pdf.find("/FontFile"), std::string::npos);
    EXPECT_NE(pdf.find("/FlateDecode"), std::string::npos);
    EXPECT_NE(pdf.find("(Korvane Software)"), std::string::npos);
    EXPECT_NE(pdf.find("(Bright Star Catalogue - Betelgeuse)"), std::string::npos);
    EXPECT_NE(pdf.find("/PrintScaling /None"), std::string::npos);
}

TEST(DataSheetPdfTest, WritesThroughATemporaryFileAndReplacesAnOldOne) {
    TempFolder folder;
    const std::string target = folder.file("HR2061.pdf");
    std::ofstream(target) << "old";
    datasheet::WriteDataSheet(Sample(), {.title = "t"}, target);
    EXPECT_EQ(ReadAll(target).rfind("%PDF-", 0), 0u);
    // A single entry: the target, now a PDF, with no temporary file left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(DataSheetPdfTest, RefusesUnusableNamesWithoutLeavingFiles) {
    TempFolder folder;
    // An empty name is an invalid argument. A missing folder, a folder given as the name, and a
    // missing picture each fail as runtime errors, and none of them leaves a file.
    EXPECT_THROW(datasheet::WriteDataSheet(Sample(), {}, ""), std::invalid_argument);
    EXPECT_THROW(datasheet::WriteDataSheet(Sample(), {}, folder.file("no/such/folder.pdf")), std::runtime_error);
    EXPECT_THROW(datasheet::WriteDataSheet(Sample(), {}, folder.path().string()), std::runtime_error);
    EXPECT_THROW(datasheet::WriteDataSheet(Sample(), {.picturePath = folder.file("none.bmp")}, folder.file("x.pdf")),
                 std::runtime_error);
    EXPECT_FALSE(fs::exists(folder.file("x.pdf")));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 0);
}

TEST(DataSheetPdfTest, ReadOnlyFolderGivesAMessage) {
    TempFolder folder;
    fs::create_directory(folder.file("ro"));
    // Leaves the folder readable and enterable but not writable.
    fs::permissions(folder.file("ro"), fs::perms::owner_read | fs::perms::owner_exec);
    // If the probe file can still be created, as it can for a user allowed to write anywhere,
    // refusal cannot be tested.
    if (std::ofstream(folder.file("ro/probe"))) GTEST_SKIP() << "running with rights to write anywhere";
    EXPECT_THROW(datasheet::WriteDataSheet(Sample(), {}, folder.file("ro/x.pdf")), std::runtime_error);
    // Gives the owner full rights on the folder again after the refused write.
    fs::permissions(folder.file("ro"), fs::perms::owner_all);
}

std::string Unescaped(std::string text) {
    // `&amp;` is replaced last, so an escaped "&amp;lt;" becomes the text "&lt;" and not "<".
    for (const auto& [entity, c] : {std::pair{"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::strlen(entity), c);
    return text;
}

// The title as a PDF reader shows it, by pdfinfo; empty without the tool.
std::string TitleByPdfinfo(const std::string& pdf, const std::string& textFile) {
    // A nonzero exit status, whether the tool is missing or it failed, yields an empty result, and
    // the caller skips.
    const std::string command = "pdfinfo -enc UTF-8 \"" + pdf + "\" > \"" + textFile + "\" 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    std::istringstream lines(ReadAll(textFile));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Title:", 0) != 0) continue;
        // Skips the spaces that pdfinfo puts after the six characters of "Title:" to align its
        // values.
        const auto start = line.find_first_not_of(' ', 6);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

struct TTitleCase {
    const char* name;
    std::string title;
    bool literal;  // every character has a PDFDocEncoding byte: written as a literal string
};

// Every character of the title reaches the reader: PDFDocEncoding where it
// holds them all, UTF-16 otherwise.
TEST(DataSheetPdfTest, TitleKeepsEveryCharacter) {
    const TTitleCase cases[] = {
        {"plain", "Bright Star Catalogue - Betelgeuse", true},
        {"accents, dashes, quotes", "Bright Star Catalogue \u2013 \u201cD\u00fcrer\u201d 5\u00b0 \u20ac Caf\u00e9", true},
        {"Greek", "\u03b1 Ori", false},
        {"Greek after Latin-1", "Caf\u00e9 \u03b1 Ori", false},
        {"CJK", "\u53c2\u5bbf\u56db (Betelgeuse)", false},
        {"emoji beyond the 16-bit plane", "Betelgeuse \U0001F31F", false},
        {"soft hyphen, which PDFDocEncoding lacks", "Betel\u00adgeuse", false},
    };
    for (const TTitleCase& c : cases) {
        TempFolder folder;
        datasheet::WriteDataSheet(Sample(), {.title = c.title}, folder.file("t.pdf"));
        const std::string pdf = ReadAll(folder.file("t.pdf"));
        // A literal string `(...)` is used when every character fits PDFDocEncoding; otherwise the
        // title is a hex string starting with the UTF-16 byte order mark FEFF.
        EXPECT_EQ(pdf.find("/Title (") != std::string::npos, c.literal) << c.name;
        EXPECT_EQ(pdf.find("/Title <FEFF") != std::string::npos, !c.literal) << c.name;
        const std::string shown = TitleByPdfinfo(folder.file("t.pdf"), folder.file("info.txt"));
        if (shown.empty()) GTEST_SKIP() << "pdfinfo is not available";
        EXPECT_EQ(shown, c.title) << c.name;
    }
}

// A title beyond the limit is refused before the library sees it; a
// Greek one at the limit (UTF-16 in the document) is written whole.
TEST(DataSheetPdfTest, TitleBeyondTheLimitIsRefusedWithItsLength) {
    try {
        // 65536 characters is far past the limit of 1000 named in the message.
        datasheet::DataSheetBytes(Sample(), {.title = std::string(65536, 'x')});
        ADD_FAILURE() << "took the title";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "The document title has 65536 characters; a title may have at most 1000.");
    }
    std::string greek;
    // Each α is two bytes in UTF-8, so this 1000-character title is 2000 bytes long. It is still
    // accepted, because the limit counts characters, not bytes.
    for (int i = 0; i < 1000; ++i) greek += "\u03b1";
    EXPECT_NE(datasheet::DataSheetBytes(Sample(), {.title = greek}).find("/Title <FEFF"), std::string::npos);
}

// A call the PDF library refused leaves the document failing; what comes
// next raises the library's error instead of drawing on a page it did not
// make.
TEST(DataSheetPdfTest, ARefusedLibraryCallStopsTheDrawingWithItsError) {
    datasheet::TSheetPdf pdf({.title = "Refused"});
    const std::string tooLong(70000, 'x');  // the library's texts end at 65,535 bytes
    // Calls the library directly so it records an error on the document handle, which `pdf.Doc()`
    // exposes.
    EXPECT_NE(HPDF_SetInfoAttr(pdf.Doc(), HPDF_INFO_KEYWORDS, tooLong.c_str()), HPDF_OK);
    const std::vector<std::function<void()>> next = {[&] { pdf.AddPage(); },
                                                     [&] { pdf.AddSheet(Sample(), {.title = "Refused"}); }};
    for (const auto& step : next) {
        try {
            step();
            ADD_FAILURE() << "went on";
        } catch (const std::runtime_error& error) {
            const std::string text = error.what();
            // Both the next page and the next sheet throw, and the message begins with the
            // library's error code in hex.
            EXPECT_EQ(text.rfind("The PDF document could not be produced (libharu error 0x", 0), 0u) << text;
        }
    }
}

// Word boxes as pdftotext reports them, in millimetres from the top-left
// corner of their page (counted from 1).
struct TWordBox {
    std::string text;
    double xMin, yMin, xMax, yMax;
    int page;
};

// Writes pdftotext's bounding-box HTML beside the PDF. Returns no boxes if the tool fails, and
// callers take that as the tool being missing.
std::vector<TWordBox> WordBoxes(const std::string& pdf, const std::string& html) {
    const std::string command = "pdftotext -bbox \"" + pdf + "\" \"" + html + "\"";
    if (std::system(command.c_str()) != 0) return {};
    const std::string text = ReadAll(html);
    // The `<page ` branch captures no groups, so an unmatched group 1 marks a new page and
    // advances the 1-based page count. A word match captures its four coordinates in points and
    // its text.
    const std::regex word(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<TWordBox> boxes;
    int page = 0;
    for (std::sregex_iterator i(text.begin(), text.end(), word), end; i != end; ++i) {
        if (!(*i)[1].matched) {
            ++page;
            continue;
        }
        const auto mm = [&i](int n) { return std::stod((*i)[n].str()) * MmPerPoint; };
        // pdftotext already measures y downward from the page top, so only the unit changes, and
        // entities in the text are turned back into characters.
        boxes.push_back({Unescaped((*i)[5].str()), mm(1), mm(2), mm(3), mm(4), page});
    }
    return boxes;
}

// A picture as the page content places it ("w 0 0 h x y cm /Name Do"), in
// millimetres from the top-left corner of its page (counted from 1).
struct TPlacedPicture {
    int page;
    double left, top, width, height;
};

std::vector<TPlacedPicture> PicturesDrawn(const std::string& pdfFile) {
    // Matches an image drawn with a scaling-and-translation matrix "w 0 0 h x y cm" followed by a
    // named XObject `Do`, capturing the width, height and lower-left corner in points.
    const std::regex placement(R"re(([0-9.]+) 0 0 ([0-9.]+) ([-0-9.]+) ([-0-9.]+) cm\s+/\w+ Do)re");
    std::vector<TPlacedPicture> pictures;
    int page = 0;
    for (const std::string& content : InflatedStreams(ReadAll(pdfFile))) {
        // Counting pages this way assumes each page's content stream holds text and that streams
        // appear in page order.
        if (content.find("BT\n") == std::string::npos) continue;  // not a page: every page has text
        ++page;
        for (std::sregex_iterator i(content.begin(), content.end(), placement), end; i != end; ++i) {
            const double w = std::stod((*i)[1].str()), h = std::stod((*i)[2].str());
            const double x = std::stod((*i)[3].str()), y = std::stod((*i)[4].str());
            // PDF y runs up from the bottom, so the picture's top is 297 mm, the A4 height, minus
            // its upper edge (y + h) in millimetres.
            pictures.push_back({page, x * MmPerPoint, 297.0 - (y + h) * MmPerPoint, w * MmPerPoint, h * MmPerPoint});
        }
    }
    return pictures;
}

struct TPlaced {
    const char* word;  // the first word of a left-aligned text, the last of a right-aligned one
    double x;          // left edge, or right edge when right-aligned
    double y;          // top edge
    bool right;
};

// Where the design puts each caption and value of the sample.
const TPlaced Design[] = {
    {"Betelgeuse", 18.0, 13.0, false},   {"2061", 193.0, 13.0, true},      {"alpha", 18.0, 23.5, false},
    {"Ori", 193.0, 21.8, true},          {"Orion", 193.0, 27.0, true},     {"Position,", 18.0, 33.0, false},
    {"Right", 20.0, 40.9, false},        {"10.3s", 87.5, 40.9, true},      {"Declination", 20.0, 45.9, false},
    {"25''", 87.5, 45.9, true},          {"Right", 20.0, 50.8, false},     {"34.1s", 87.5, 50.8, true},
    {"Declination", 20.0, 55.9, false},  {"32''", 87.5, 55.8, true},       {"Proper", 20.0, 60.9, false},
    {"0.027", 87.5, 60.9, true},         {"Proper", 20.0, 65.9, false},    {"0.011", 87.5, 65.9, true},
    {"Trigonometric", 20.0, 70.9, false}, {"0.005", 87.5, 70.9, true},     {"Radial", 20.0, 75.9, false},
    {"21", 87.5, 75.8, true},            {"Rotational", 20.0, 80.7, false}, {"5", 87.5, 80.8, true},
    {"Galactic", 20.0, 85.7, false},     {"199.79", 87.5, 85.8, true},     {"Galactic", 20.0, 90.7, false},
    {"-8.96", 87.5, 90.7, true},         {"Magnitude,", 18.0, 98.9, false}, {"Visual", 20.0, 106.8, false},
    {"0.50", 87.5, 106.8, true},         {"Spectral", 20.0, 111.6, false}, {"M1-M2Ia-Iab", 87.5, 111.6, true},
    {"B-V:", 20.0, 116.6, false},        {"1.85", 87.5, 116.6, true},      {"U-B:", 20.0, 121.6, false},
    {"2.06", 87.5, 121.8, true},         {"R-I:", 20.0, 126.6, false},     {"1.28", 87.5, 126.7, true},
    {"Double", 18.0, 134.1, false},      {"Components:", 20.1, 141.4, false}, {"2", 87.5, 141.4, true},
    {"Component", 20.1, 146.4, false},   {"AB", 87.5, 146.4, true},        {"Mag.", 20.1, 151.4, false},
    {"11.0", 87.5, 151.4, true},         {"Separation:", 20.1, 156.4, false}, {"175.0", 87.5, 156.4, true},
    {"Notes", 93.1, 33.0, false},        {"C", 93.2 + 1.85, 39.2 + 1.32, false},
    {"Data", 18.0, 277.0, false},        {"documentation", 197.0, 284.0, true},
};

TEST(DataSheetPdfTest, PutsEveryCaptionAndValueWhereTheDesignHasIt) {
    TempFolder folder;
    const std::string pdf = folder.file("sheet.pdf");
    datasheet::WriteDataSheet(Sample(), {.title = "t"}, pdf);
    const auto boxes = WordBoxes(pdf, folder.file("words.html"));
    if (boxes.empty()) GTEST_SKIP() << "pdftotext is not available";
    for (const TPlaced& placed : Design) {
        bool found = false;
        for (const TWordBox& box : boxes) {
            if (box.text != placed.word) continue;
            const double x = placed.right ? box.xMax : box.xMin;
            // A word counts as placed if any box with that text lies within 0.5 mm of the expected
            // edge on both axes. This lets repeated words each find their own box.
            if (std::abs(box.yMin - placed.y) <= 0.5 && std::abs(x - placed.x) <= 0.5) found = true;
        }
        EXPECT_TRUE(found) << placed.word << " at " << placed.x << ", " << placed.y;
    }
    // The second paragraph of the notes follows an empty line: three lines below the first.
    const auto notesN = std::find_if(boxes.begin(), boxes.end(), [](const TWordBox& b) { return b.text == "N"; });
    ASSERT_NE(notesN, boxes.end());
    // A notes line is 8 × 1.117 + 0.75 = 9.686 pt ≈ 3.42 mm. "C" starts at 39.2 + 1.32 mm, and "N"
    // comes after an empty line, two line heights lower: about 40.52 + 6.83 ≈ 47.35 mm.
    EXPECT_NEAR(notesN->yMin, 39.2 + 1.32 + 2 * (8 * 1.117 + 0.75) * MmPerPoint, 0.5);
}

struct TNotesCase {
    const char* name;
    std::string notes;
    int lines;  // lines of the notes box's text
};

// The legend keeps its gap below the notes box, which grows with its text
// but never below its designed height.
TEST(DataSheetPdfTest, LegendFollowsTheNotesBox) {
    std::string paragraphs;
    for (int i = 0; i < 6; ++i) paragraphs += "<b>M</b> Line " + std::to_string(i) + "\r\n";
    const TNotesCase cases[] = {
        {"no notes", "", 0},
        {"one line", "<b>N</b> Betelgeuse\r\n", 1},
        {"six paragraphs", paragraphs, 6},
    };
    for (const TNotesCase& c : cases) {
        TempFolder folder;
        TDataSheetValues values = Sample();
        values.Notes = c.notes;
        const std::string pdf = folder.file("sheet.pdf");
        datasheet::WriteDataSheet(values, {.title = "t"}, pdf);
        const auto boxes = WordBoxes(pdf, folder.file("words.html"));
        if (boxes.empty()) GTEST_SKIP() << "pdftotext is not available";
        const auto legend =
            std::find_if(boxes.begin(), boxes.end(), [](const TWordBox& b) { return b.text == "Abbreviations:"; });
        ASSERT_NE(legend, boxes.end()) << c.name;
        // No notes gives a text height of 0 and one line about 3.42 mm; both stay below the 7 mm
        // minimum once 2 × 1.32 mm of padding is added. Six lines give 20.5 + 2.64 ≈ 23.14 mm.
        const double textHeight = c.lines * (8 * 1.117 + 0.75) * MmPerPoint;
        const double boxHeight = std::max(7.0, textHeight + 2 * 1.32);
        // The legend starts 1.8 mm below the notes box. That is 39.2 + 7 + 1.8 = 48.0 mm for the
        // first two cases and about 64.1 mm for six lines.
        EXPECT_NEAR(legend->yMin, 39.2 + boxHeight + 1.8, 0.5) << c.name;
        EXPECT_NEAR(legend->xMin, 93.0, 0.5) << c.name;
    }
}

// Notes too long for the page continue on a second one, under the star's name
// and a heading that says so, with the legend and the picture after them;
// no line goes missing or shows twice.
TEST(DataSheetPdfTest, LongNotesContinueOnASecondPage) {
    TempFolder folder;
    // An 80 × 53 picture, the chart's shape.
    WriteBitmap(folder.file("chart.bmp"), false, 80, 53);
    TDataSheetValues values = Sample();
    constexpr int Lines = 80;
    values.Notes.clear();
    // "Line" and the number with no space make each note line a single word, such as "Line12",
    // that the loop below can find.
    for (int i = 0; i < Lines; ++i) values.Notes += "<b>M</b> Line" + std::to_string(i) + "\r\n";
    const std::string pdf = folder.file("sheet.pdf");
    EXPECT_EQ(datasheet::WriteDataSheet(values, {.title = "t", .picturePath = folder.file("chart.bmp")}, pdf).pages, 2);
    const auto boxes = WordBoxes(pdf, folder.file("words.html"));
    if (boxes.empty()) GTEST_SKIP() << "pdftotext is not available";

    std::vector<const TWordBox*> lines(Lines, nullptr);
    const TWordBox* legendEnd = nullptr;
    bool continued = false, named = false;
    for (const TWordBox& box : boxes) {
        if (box.text.rfind("Line", 0) == 0) {
            // The four letters of "Line" are dropped; the rest is the line's number.
            const int i = std::stoi(box.text.substr(4));
            EXPECT_EQ(lines[static_cast<std::size_t>(i)], nullptr) << box.text << " twice";
            lines[static_cast<std::size_t>(i)] = &box;
            // No note line reaches down to 276 mm, where the credit line at 277 mm begins.
            EXPECT_LE(box.yMax, 276.0) << box.text;
        }
        if (box.text == "Variability") legendEnd = &box;
        continued = continued || (box.page == 2 && box.text == "(continued)");
        // The star's name is repeated on page 2 at the same 13 mm top edge as on page 1.
        named = named || (box.page == 2 && box.text == "Betelgeuse" && std::abs(box.yMin - 13.0) < 0.5);
    }
    EXPECT_TRUE(continued);
    EXPECT_TRUE(named);
    for (int i = 0; i < Lines; ++i) ASSERT_NE(lines[static_cast<std::size_t>(i)], nullptr) << "Line" << i;
    EXPECT_EQ(lines.front()->page, 1);
    EXPECT_EQ(lines.back()->page, 2);
    for (int i = 1; i < Lines; ++i) {
        const TWordBox& before = *lines[static_cast<std::size_t>(i - 1)];
        const TWordBox& line = *lines[static_cast<std::size_t>(i)];
        // Each line lies on a later page, or lower on the same page, than the line before it, so
        // lines keep their order across the page break.
        EXPECT_TRUE(line.page > before.page || (line.page == before.page && line.yMin > before.yMin)) << i;
    }
    ASSERT_NE(legendEnd, nullptr);
    EXPECT_EQ(legendEnd->page, 2);
    EXPECT_GT(legendEnd->yMin, lines.back()->yMax);
    const auto pictures = PicturesDrawn(pdf);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures.front().page, 2);
    // The picture comes after the legend, and its bottom stays above the credit line.
    EXPECT_GT(pictures.front().top, legendEnd->yMax);
    EXPECT_LE(pictures.front().top + pictures.front().height, 277.0);
}

// The values of a star of the built catalogue at an epoch; nothing when the
// data folder has no catalogue.
std::optional<TDataSheetValues> RealValues(int hr, double epoch) {
    // The data folder is a compile-time setting of the test build.
    const std::string folder = std::string(LUMAREL_DATA_FOLDER) + "/";
    if (!fs::exists(folder + catalogue::CatalogueFileName)) return std::nullopt;
    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(folder);
    // The search sets the current row when the HR number exists; without a row there is nothing to
    // test.
    catalogue::SearchHR(queries, hr);
    if (!queries.currentRow()) return std::nullopt;
    const catalogue::TStarRow row = *queries.currentRow();
    astro::TFixStar star;
    catalogue::LoadCurrentStar(star, row, epoch);
    // The notes query must run before `notes()` is read for the sheet values.
    queries.RunNotesQuery(hr);
    return datasheet::DataSheetValues(row, star, epoch, queries.notes());
}

// Algol's notes are the longest of the bright stars': with the legend they
// reach far below where the chart picture stands on other sheets.
TEST(DataSheetPdfRealDataTest, AlgolsNotesAndLegendEndAboveThePicture) {
    const auto values = RealValues(936, 2026.5);
    if (!values) GTEST_SKIP() << "no catalogue in " << LUMAREL_DATA_FOLDER;
    TempFolder folder;
    WriteBitmap(folder.file("chart.bmp"), false, 80, 53);  // the chart picture's shape
    const std::string pdf = folder.file("HR936.pdf");
    datasheet::WriteDataSheet(*values, {.title = "t", .picturePath = folder.file("chart.bmp")}, pdf);
    const auto boxes = WordBoxes(pdf, folder.file("words.html"));
    if (boxes.empty()) GTEST_SKIP() << "pdftotext is not available";
    const auto pictures = PicturesDrawn(pdf);
    ASSERT_EQ(pictures.size(), 1u);
    const TPlacedPicture& picture = pictures.front();
    EXPECT_EQ(picture.page, 1);

    // The notes column: everything right of the left column between the
    // notes heading and the credit line.
    double lowest = 0;
    bool legendEnd = false;
    for (const TWordBox& box : boxes) {
        // Keeps words on page 1 to the right of the left column, whose values end at 87.5 mm, from
        // the top of the notes box at about 39.2 mm down to the credit line.
        if (box.page != 1 || box.xMin < 92.5 || box.yMin < 39.0 || box.yMin > 276.0) continue;
        lowest = std::max(lowest, box.yMax);
        legendEnd = legendEnd || box.text == "Variability";
    }
    EXPECT_TRUE(legendEnd);
    // The notes reach below 166 mm, yet the picture is placed below them.
    EXPECT_GT(lowest, 166.0);  // past the designed picture's top
    EXPECT_LT(lowest, picture.top);
    EXPECT_LE(picture.top + picture.height, 277.0);  // above the credit line
    // The picture keeps the bitmap's 80 : 53 ratio, about 1.509.
    EXPECT_NEAR(picture.width / picture.height, 80.0 / 53.0, 0.01);
}

}  // namespace
