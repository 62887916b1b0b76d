#include "chart/render/ChartImageFile.h"

#include "catalogue/TextCase.h"
#include "chart/render/ChartCanvas.h"
#include "chart/render/ChartRenderer.h"
#include "config/FileAccess.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace chart {

namespace {

constexpr int JpegQuality = 100;

std::string upperExtension(const std::string& fileName) {
    return catalogue::AsciiUpper(std::filesystem::path(fileName).extension().string());
}

// The chart drawn onto an opaque bitmap, as the platform's image writers and
// clipboard take it. Drawn over black, a premultiplied pixel keeps its colour
// channels as they are, so the chart's own pixels are made opaque in place
// rather than copied into a second bitmap of the same size.
QImage opaqueChart(TChartRenderer& renderer, int width, int height, double viewAngle) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("A chart image needs at least one pixel in each direction.");
    QImage chart = CreateChartImage(width, height);
    renderer.RenderChart(chart, TSmoothing::AntiAlias, viewAngle);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(chart.scanLine(y));
        for (int x = 0; x < width; ++x) line[x] |= 0xFF000000u;
    }
    chart.reinterpretAsFormat(QImage::Format_RGB32);
    return chart;
}

}  // namespace

TImageFileFormat ImageFileFormatFor(const std::string& fileName) {
    const std::string extension = upperExtension(fileName);
    return extension == ".JPG" || extension == ".JPEG" ? TImageFileFormat::Jpeg : TImageFileFormat::Bmp;
}

QImage ChartImageWithOutline(TChartRenderer& renderer, int width, int height, double viewAngle) {
    QImage bitmap = opaqueChart(renderer, width, height, viewAngle);
    {
        QPainter painter(&bitmap);
        painter.setPen(ChartPen(0xFF000000));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, width - 2, height - 2);
    }
    return bitmap;
}

void CopyChartImageToClipboard(TChartRenderer& renderer, int width, int height, double viewAngle) {
    const QImage bitmap = opaqueChart(renderer, width, height, viewAngle);
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(bitmap);
}

void SaveChartImage(TChartRenderer& renderer, const std::string& fileName, int width, int height, double viewAngle) {
    SaveChartImage(renderer, fileName, ImageFileFormatFor(fileName), width, height, viewAngle);
}

void SaveChartImage(TChartRenderer& renderer, const std::string& fileName, TImageFileFormat format, int width,
                    int height, double viewAngle) {
    const QImage bitmap = ChartImageWithOutline(renderer, width, height, viewAngle);
    // Encoded in memory first, then written by the program's one writer: a
    // full disk or a folder without write permission leaves no half-written
    // image, and an older file of the name stays as it was.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    const bool encodedWhole = buffer.open(QIODevice::WriteOnly) &&
                              (format == TImageFileFormat::Jpeg ? bitmap.save(&buffer, "JPG", JpegQuality)
                                                                : bitmap.save(&buffer, "BMP"));
    const config::TWriteResult written =
        encodedWhole ? config::ReplaceFileContents(fileName, std::string_view(encoded.constData(), encoded.size()))
                     : config::TWriteResult{false, "the image could not be encoded"};
    if (!written.ok)
        throw std::runtime_error("The chart image " + fileName + " cannot be written: " + written.reason + ".");
}

}  // namespace chart
