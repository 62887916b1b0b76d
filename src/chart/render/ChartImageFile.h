#pragma once

#include <QImage>

#include <string>

// Chart images for files: the chart rendered at a size of its own, with a
// one-pixel black outline, written as JPEG (quality 100) when the name ends
// in .jpg or .jpeg and as a Windows bitmap otherwise.

namespace chart {

class TChartRenderer;

enum class TImageFileFormat { Jpeg, Bmp };

// By the extension, without regard to letter case.
TImageFileFormat ImageFileFormatFor(const std::string& fileName);

// The rendered chart (antialiased) on an opaque bitmap, outlined by a black
// rectangle with corners (0, 0) and (width − 2, height − 2): the last column
// and row keep the chart. Throws std::invalid_argument for a size below
// 1 × 1.
QImage ChartImageWithOutline(TChartRenderer& renderer, int width, int height, double viewAngle);

// The rendered chart (antialiased) on an opaque bitmap, without outline, put
// on the system clipboard as a bitmap.
void CopyChartImageToClipboard(TChartRenderer& renderer, int width, int height, double viewAngle);

// Renders and writes the file (as config/FileAccess.h writes every file: a
// regular file replaced whole, a FIFO or device written into) in the format
// its name asks for, or the one given; a file that cannot be written throws
// std::runtime_error naming it and the reason.
void SaveChartImage(TChartRenderer& renderer, const std::string& fileName, int width, int height, double viewAngle);
void SaveChartImage(TChartRenderer& renderer, const std::string& fileName, TImageFileFormat format, int width,
                    int height, double viewAngle);

}  // namespace chart
