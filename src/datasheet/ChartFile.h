#pragma once

#include <string>

// The chart written to a file in any of its formats: JPEG and BMP as the
// picture export writes them, or PDF, the chart as vector graphics on one
// page (labels as text), drawn through the data sheet's vector surface. The
// window's export and the command line write through here alike.

namespace chart {
class TChartRenderer;
}

namespace datasheet {

enum class TChartFileFormat { Jpeg, Bmp, Pdf };

// By the extension, without regard to letter case: .pdf, .jpg/.jpeg, else BMP.
TChartFileFormat ChartFileFormatFor(const std::string& fileName);

// The chart of width × height pixels as a one-page PDF document, a point per
// pixel.
std::string ChartPdfBytes(chart::TChartRenderer& renderer, int width, int height, double viewAngle);

// Renders and writes the file through the program's one writer; a file that
// cannot be written throws std::runtime_error naming it and the reason.
void SaveChartFile(chart::TChartRenderer& renderer, const std::string& fileName, TChartFileFormat format, int width,
                   int height, double viewAngle);

}  // namespace datasheet
