/*
 * Checks how a rendered chart becomes a file or clipboard image: the outlined image, the choice
 * between JPEG and BMP by extension, and the errors. The fixture renders a scene with one
 * catalogue star at its centre and a background of 0xFF406080, which sets chart pixels apart from
 * the black outline.
 */
#include "RenderScene.h"

#include "chart/render/ChartImageFile.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace chart;
using namespace chart::testing;

// Reads up to count bytes and shrinks the string to what was read, so a shorter file gives a
// shorter result.
std::string firstBytes(const std::filesystem::path& path, std::size_t count) {
    std::ifstream stream(path, std::ios::binary);
    std::string bytes(count, '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    return bytes;
}

class ChartImageFile : public ::testing::Test {
protected:
    ChartImageFile() : scene_({catalogueStar(1, 90, 20, 0)}) {
        scene_.Center(90, 20);
        scene_.Only({});
        scene_.Elements.SetColor(ceBackground, 0xFF406080);
    }
    RenderScene scene_;
    ScratchFolder folder_;
};

TEST_F(ChartImageFile, BlackOutlineLeavesTheLastRowAndColumnToTheChart) {
    // The outline is one pixel wide along row 0, column 0, row h−2 and column w−2. At 640x500, row
    // 499 and column 639 therefore still show the chart.
    const QImage image = ChartImageWithOutline(scene_.Renderer, 640, 500, 180);
    ASSERT_EQ(image.size(), QSize(640, 500));
    for (int x : {0, 100, 638}) {
        EXPECT_EQ(image.pixel(x, 0), 0xFF000000u) << x;
        EXPECT_EQ(image.pixel(x, 498), 0xFF000000u) << x;
        EXPECT_EQ(image.pixel(x, 499), 0xFF406080u) << x;
    }
    for (int y : {0, 250, 498}) {
        EXPECT_EQ(image.pixel(0, y), 0xFF000000u) << y;
        EXPECT_EQ(image.pixel(638, y), 0xFF000000u) << y;
        EXPECT_EQ(image.pixel(639, y), 0xFF406080u) << y;
    }
    EXPECT_EQ(image.pixel(1, 1), 0xFF406080u);
    EXPECT_EQ(image.pixel(637, 497), 0xFF406080u);
    EXPECT_EQ(image.pixel(639, 499), 0xFF406080u);
}

TEST_F(ChartImageFile, FormatByExtensionWithoutRegardToCase) {
    // Only the file name's extension counts, in any case. A .jpg folder name does not count, .png
    // falls back to BMP, and a bare "jpg" has no extension.
    EXPECT_EQ(ImageFileFormatFor("a.jpg"), TImageFileFormat::Jpeg);
    EXPECT_EQ(ImageFileFormatFor("a.JPEG"), TImageFileFormat::Jpeg);
    EXPECT_EQ(ImageFileFormatFor("dir.jpg/a.bmp"), TImageFileFormat::Bmp);
    EXPECT_EQ(ImageFileFormatFor("a.png"), TImageFileFormat::Bmp);
    EXPECT_EQ(ImageFileFormatFor("jpg"), TImageFileFormat::Bmp);

    const auto jpeg = folder_.path() / "chart.JPEG";
    SaveChartImage(scene_.Renderer, jpeg.string(), 80, 60, 180);
    // A JPEG starts with FF D8 FF. The .png file starts with BM, so it was written as BMP.
    EXPECT_EQ(firstBytes(jpeg, 3), "\xFF\xD8\xFF");
    const QImage read(QString::fromStdString(jpeg.string()));
    EXPECT_EQ(read.size(), QSize(80, 60));

    const auto png = folder_.path() / "chart.png";
    SaveChartImage(scene_.Renderer, png.string(), 80, 60, 180);
    EXPECT_EQ(firstBytes(png, 2), "BM");
    const QImage bitmap(QString::fromStdString(png.string()), "BMP");
    ASSERT_EQ(bitmap.size(), QSize(80, 60));
    // At 80x60 the outline's corner is at 78,58, one pixel in from the background corner.
    EXPECT_EQ(bitmap.pixel(79, 59), 0xFF406080u);
    EXPECT_EQ(bitmap.pixel(78, 58), 0xFF000000u);
}

TEST_F(ChartImageFile, ClipboardGetsTheChartWithoutOutline) {
    // There is no outline on the clipboard: 0,0 and 62,46, which would be outline pixels in a
    // saved 64x48 image, show the background.
    CopyChartImageToClipboard(scene_.Renderer, 64, 48, 180);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(64, 48));
    EXPECT_EQ(copied.pixel(0, 0), 0xFF406080u);
    EXPECT_EQ(copied.pixel(62, 46), 0xFF406080u);
}

TEST_F(ChartImageFile, FailuresAreReportedAsErrors) {
    // A missing folder raises std::runtime_error, and a zero width raises std::invalid_argument.
    EXPECT_THROW(SaveChartImage(scene_.Renderer, (folder_.path() / "missing" / "chart.bmp").string(), 80, 60, 180),
                 std::runtime_error);
    EXPECT_THROW(ChartImageWithOutline(scene_.Renderer, 0, 60, 180), std::invalid_argument);
}

}  // namespace
