/*
 * Saves a rendered star chart as a BMP, a JPEG or a one-page PDF. The format follows the
 * extension: ".pdf" in any letter case means PDF; otherwise ImageFileFormatFor decides, and
 * anything other than JPEG is taken as BMP. Raster formats go to SaveChartImage. A PDF is drawn on
 * a page as large as the pixel size and written through ReplaceFileContents.
 */
#include "datasheet/ChartFile.h"

#include "catalogue/TextCase.h"
#include "chart/render/ChartImageFile.h"
#include "chart/render/ChartRenderer.h"
#include "config/FileAccess.h"
#include "datasheet/DataSheetPdf.h"
#include "datasheet/PdfChartCanvas.h"
#include "datasheet/PdfCheck.h"

#include <hpdf.h>

#include <filesystem>
#include <stdexcept>

namespace datasheet {

TChartFileFormat ChartFileFormatFor(const std::string& fileName) {
    // Upper-casing the extension lets "chart.Pdf" count as a PDF too.
    if (catalogue::AsciiUpper(std::filesystem::path(fileName).extension().string()) == ".PDF")
        return TChartFileFormat::Pdf;
    return chart::ImageFileFormatFor(fileName) == chart::TImageFileFormat::Jpeg ? TChartFileFormat::Jpeg
                                                                              : TChartFileFormat::Bmp;
}

std::string ChartPdfBytes(chart::TChartRenderer& renderer, int width, int height, double viewAngle) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("A chart image needs at least one pixel in each direction.");
    TDataSheetDocument information;
    information.title = "Star chart";
    TSheetPdf pdf(information);
    HPDF_Doc doc = pdf.Doc();
    HPDF_Page page = RequirePdf(doc, HPDF_AddPage(doc));
    // The page is given one PDF unit per pixel, so an 800 by 600 chart gives an 800 by 600 page.
    CheckPdf(doc, HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(width)));
    CheckPdf(doc, HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(height)));
    PaintChartOnPage({doc, page, 0, 0, 1}, width, height, [&](chart::TChartCanvas& canvas) {
        renderer.RenderChart(canvas, chart::TSmoothing::AntiAlias, viewAngle);
    });
    return pdf.Bytes();
}

void SaveChartFile(chart::TChartRenderer& renderer, const std::string& fileName, TChartFileFormat format, int width,
                   int height, double viewAngle) {
    if (format != TChartFileFormat::Pdf) {
        chart::SaveChartImage(renderer, fileName,
                              format == TChartFileFormat::Jpeg ? chart::TImageFileFormat::Jpeg
                                                               : chart::TImageFileFormat::Bmp,
                              width, height, viewAngle);
        return;
    }
    const std::string bytes = ChartPdfBytes(renderer, width, height, viewAngle);
    const config::TWriteResult written = config::ReplaceFileContents(fileName, bytes);
    // A failed replace throws with the reason ReplaceFileContents gave.
    if (!written.ok)
        throw std::runtime_error("The chart image " + fileName + " cannot be written: " + written.reason + ".");
}

}  // namespace datasheet
