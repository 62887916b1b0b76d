#include "chart/render/ChartImageFile.h"

#include "catalogue/TextCase.h"
#include "chart/render/ChartCanvas.h"
#include "chart/render/ChartRenderer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>

#include <filesystem>
#include <stdexcept>

namespace chart {

namespace {

constexpr int JpegQuality = 100;

std::string upperExtension(const std::string& fileName) {
    return catalogue::AsciiUpper(std::filesystem::path(fileName).extension().string());
}

// The chart drawn onto an opaque bitmap, as the platform's image writers and
// clipboard take it.
QImage opaqueChart(TChartRenderer& renderer, int width, int height, double viewAngle) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("A chart image needs at least one pixel in each direction.");
    QImage chart = CreateChartImage(width, height);
    renderer.RenderChart(chart, TSmoothing::AntiAlias, viewAngle);
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    QPainter(&bitmap).drawImage(0, 0, chart);
    return bitmap;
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
    const QImage bitmap = ChartImageWithOutline(renderer, width, height, viewAngle);
    // Written beside its place and renamed when complete: a full disk or a
    // folder without write permission leaves no half-written image, and an
    // older file of the name stays as it was.
    QSaveFile file(QString::fromStdString(fileName));
    const bool written = file.open(QIODevice::WriteOnly) &&
                         (ImageFileFormatFor(fileName) == TImageFileFormat::Jpeg ? bitmap.save(&file, "JPG", JpegQuality)
                                                                                 : bitmap.save(&file, "BMP")) &&
                         file.commit();
    if (!written)
        throw std::runtime_error("The chart image " + fileName + " cannot be written: " +
                                 file.errorString().toStdString() + ".");
}

}  // namespace chart
