#include "datasheet/DataSheetPdf.h"
#include "datasheet/PdfStreamSpool.h"

#include "datasheet/PdfContent.h"

#include <hpdf_pages.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using datasheet::TDataSheetDocument;
using datasheet::TDataSheetValues;
using datasheet::TSheetPdf;
using testsupport::ReadAll;

class PdfStreamSpoolTest : public testing::Test {
protected:
    PdfStreamSpoolTest() : folder_(fs::temp_directory_path() / ("lumarel-spool-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // A picture with some structure, so its compressed bytes are not trivial.
        picture_.width = 120;
        picture_.height = 80;
        picture_.rgb.resize(120 * 80 * 3);
        for (std::size_t i = 0; i < picture_.rgb.size(); ++i) picture_.rgb[i] = static_cast<std::uint8_t>(i * 7 % 251);
        document_.title = "Spool";
        document_.pictureImage = &picture_;
    }
    ~PdfStreamSpoolTest() override { fs::remove_all(folder_); }

    std::string file(const std::string& name) const { return (folder_ / name).string(); }

    static TDataSheetValues star(int i) {
        TDataSheetValues values;
        values.Name = "Star " + std::to_string(i);
        values.HR = "HR " + std::to_string(i);
        values.Notes = "<b>C</b> Note of star " + std::to_string(i) + ".\r\n";
        if (i == 2)
            for (int line = 0; line < 80; ++line) values.Notes += "<b>M</b> Line " + std::to_string(line) + "\r\n";
        return values;
    }

    // Three sheets (four pages, three pictures), spooled after each sheet
    // into the folder of `target` when it is given.
    void addSheets(TSheetPdf& pdf, const std::string& target) const {
        for (int i = 1; i <= 3; ++i) {
            pdf.AddSheet(star(i), document_);
            if (!target.empty()) pdf.SpoolFinishedPages(target);
        }
    }

    fs::path folder_;
    datasheet::TRgbImage picture_;
    TDataSheetDocument document_;
};

// The pages and pictures leave memory, and the saved document is byte for
// byte the one whose finished streams were compressed in memory; saving
// twice reads the spooled streams again from their beginning.
TEST_F(PdfStreamSpoolTest, SpooledDocumentSavesTheSameBytesAsOneInMemory) {
    TSheetPdf compressed(document_);
    addSheets(compressed, file("no/such/folder/sheets.pdf"));
    EXPECT_EQ(compressed.SpooledBytes(), 0);
    const std::string expected = compressed.Bytes();

    TSheetPdf spooled(document_);
    addSheets(spooled, file("sheets.pdf"));
    EXPECT_GT(spooled.SpooledBytes(), 0);
    for (int i = 0; i < spooled.PageCount(); ++i) {
        const auto* attr = static_cast<HPDF_PageAttr>(spooled.Page(i)->attr);
        EXPECT_NE(attr->contents->stream->type, HPDF_STREAM_MEMORY) << "page " << i;
        EXPECT_EQ(attr->stream, attr->contents->stream) << "page " << i;
    }
    spooled.SaveLargeAs(file("sheets.pdf"));
    EXPECT_EQ(ReadAll(file("sheets.pdf")), expected);
    EXPECT_EQ(spooled.Bytes(), expected);
    // The spool's file has no name: only the document is in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// Compressed early, the streams hold what the library compresses when
// saving: every page and picture is the same.
TEST_F(PdfStreamSpoolTest, EarlyCompressedStreamsHoldWhatTheLibraryWrites) {
    TSheetPdf kept(document_);
    addSheets(kept, "");
    TSheetPdf spooled(document_);
    addSheets(spooled, file("sheets.pdf"));
    const std::string keptBytes = kept.Bytes();
    const std::vector<std::string> expected = testsupport::InflatedStreams(keptBytes);
    EXPECT_EQ(testsupport::PageContents(keptBytes).size(), 4u);
    EXPECT_EQ(expected.size(), 4u + 3u);
    EXPECT_EQ(testsupport::InflatedStreams(spooled.Bytes()), expected);
}

// Streams the library would not compress, and empty ones, stay as they are.
TEST_F(PdfStreamSpoolTest, LeavesStreamsItCannotCompressAlone) {
    datasheet::TPdfStreamSpool spool(folder_.string());
    ASSERT_TRUE(spool.HasFile());
    EXPECT_FALSE(datasheet::TPdfStreamSpool(file("no/such/folder")).HasFile());
    HPDF_Doc doc = HPDF_New(nullptr, nullptr);
    ASSERT_NE(doc, nullptr);
    HPDF_Page plain = HPDF_AddPage(doc);
    HPDF_Page_MoveTo(plain, 10, 10);
    HPDF_Page_LineTo(plain, 100, 100);
    HPDF_Page_Stroke(plain);
    HPDF_Dict contents = static_cast<HPDF_PageAttr>(plain->attr)->contents;
    HPDF_Stream stream = contents->stream;
    EXPECT_EQ(spool.Spool(contents), stream) << "not compressed by the library";
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    HPDF_Dict empty = static_cast<HPDF_PageAttr>(HPDF_AddPage(doc)->attr)->contents;
    stream = empty->stream;
    EXPECT_EQ(spool.Spool(empty), stream) << "empty";
    EXPECT_EQ(spool.Spool(nullptr), nullptr);
    EXPECT_EQ(spool.SpooledBytes(), 0);
    HPDF_Free(doc);
}

}  // namespace
