/*
 * Draws the data sheet's chart without a chart window, either as a packed RGB picture or as vector
 * drawing that waits until the page is written. One TState holds the sky, loaded once at the
 * epoch, and one renderer wired to its elements, transformer and progress. prepare rewrites the
 * view, colours, transformer and mark for each subject, so every render depends on the preparation
 * that ran just before it. TSheetCharts puts the result into each sheet, reuses a single picture
 * buffer and counts the subjects whose star cannot be found.
 */
#include "datasheet/DataSheetChart.h"

#include "astro/CalendarDate.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/ChartViewport.h"
#include "chart/engine/ColorSchemeFile.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/engine/SkyObjects.h"
#include "chart/render/ChartImageFile.h"
#include "chart/render/ChartRenderer.h"
#include "astro/SolarSystem.h"
#include "chart/render/FrameLayers.h"
#include "datasheet/PdfChartCanvas.h"

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <optional>

namespace datasheet {

// The renderer holds references to sky, elements, transformer and progress, so these members must
// stay declared before it: they are built first and outlive it.
struct TDataSheetChart::TState {
    // Passed to the sky's loading in the constructor and afterwards only read, as the starting
    // point of each chart's colours.
    chart::TChartElements defaults;
    chart::TSkyObjects sky;
    // The epoch as a Julian date, needed again by CenterOnStar for each star.
    double jd = 0;
    // One renderer for every chart: what it prepares for the epoch (the
    // precessed boundaries, the faint stars' index) serves them all.
    chart::TChartElements elements;
    chart::TNoProgress progress;
    chart::TS2CTransformer transformer;
    chart::TChartView view;
    chart::TChartRenderer renderer{sky, elements, transformer, progress};
    std::optional<chart::TSkyPoint> mark;  // of the chart prepared last
};

// This local progress object serves only the loading; the renderer uses the state's own one.
TDataSheetChart::TDataSheetChart(const std::string& dataFolder, double epochJD) : state_(std::make_unique<TState>()) {
    chart::TNoProgress progress;
    state_->sky.LoadFromDataFolder(dataFolder, state_->defaults, progress);
    state_->sky.SetEpoch(epochJD);
    state_->jd = epochJD;
}

TDataSheetChart::~TDataSheetChart() = default;

// The view, mark, elements and transformer are all rebuilt here, so nothing of the previous
// subject survives; only the sky and its epoch carry over.
bool TDataSheetChart::prepare(const TChartSubject& subject, const std::string& schemePath) {
    TState& s = *state_;
    s.view = chart::TChartView();
    s.mark.reset();
    chart::TSkyPoint place = subject.place;
    // With hr set, the place comes from the star list and subject.place is ignored; CenterOnStar
    // also centres the view on it.
    if (subject.hr > 0) {
        const auto star = chart::CenterOnStar(s.view, s.sky.StarSlots(), subject.hr, s.jd);
        if (!star) return false;
        place = *star;
    } else {
        // The body's place is read from the renderer's body places in radians and turned into
        // degrees. With no match the subject's own place stays, and if several matched, the last
        // would win.
        if (subject.body)
            for (const astro::TBodyPlace& body : s.renderer.BodyPlaces())
                if (body.body == *subject.body)
                    place = {static_cast<double>(astro::RadToDeg(body.rightAscension)),
                             static_cast<double>(astro::RadToDeg(body.declination))};
        // Centres the view on the place with the subject's field of view; Dec precedes RA in the
        // arguments.
        chart::GoToPosition(s.view, subject.fieldOfView, place.Dec, place.RA);
    }
    if (subject.marked) s.mark = place;

    // Each chart starts from the chart's own colours, so one scheme's
    // entries never leak into the next chart.
    s.elements = s.defaults;
    // A path that is not a regular file, a missing one included, keeps the default colours without
    // an error.
    if (!schemePath.empty() && std::filesystem::is_regular_file(schemePath))
        chart::ApplyColorSchemeFile(schemePath, s.elements);

    // The transformer is rebuilt first and the view centre applied last, after the radius, since a
    // later reset would discard the centre.
    s.transformer = chart::TS2CTransformer();
    s.transformer.SetRadius(chart::InitialChartRadius);
    chart::ApplyViewCenter(s.view, s.transformer);
    return true;
}

// An hr of zero or below is refused here rather than taken as a place at the subject's zero
// coordinates.
bool TDataSheetChart::RenderImage(int hr, const std::string& schemePath, TRgbImage& image) {
    return hr > 0 && RenderImage(TChartSubject{.hr = hr}, schemePath, image);
}

bool TDataSheetChart::RenderImage(const TChartSubject& subject, const std::string& schemePath, TRgbImage& image) {
    if (!prepare(subject, schemePath)) return false;
    QImage picture = chart::ChartImageWithOutline(state_->renderer, ChartPictureWidth, ChartPictureHeight,
                                                  state_->view.ViewAngle);
    // The painter lives only in this block, so it has finished painting before the pixels are read
    // below.
    if (const auto& mark = state_->mark) {
        // Over the finished chart, as the window paints it over its image.
        QPainter painter(&picture);
        chart::PaintStarMark(painter, state_->transformer, picture.width(), picture.height(), mark->RA, mark->Dec);
    }
    image.width = picture.width();
    image.height = picture.height();
    // Three bytes per pixel, rows from top to bottom with no padding; the product is formed in
    // size_t, for example 800 × 530 × 3 = 1,272,000 bytes.
    image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    auto out = image.rgb.begin();
    for (int y = 0; y < image.height; ++y) {
        // Each scan line is read as 32-bit QRgb values, and only the red, green and blue parts are
        // kept; alpha is dropped.
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < image.width; ++x) {
            *out++ = static_cast<std::uint8_t>(qRed(line[x]));
            *out++ = static_cast<std::uint8_t>(qGreen(line[x]));
            *out++ = static_cast<std::uint8_t>(qBlue(line[x]));
        }
    }
    return true;
}

TVectorChart TDataSheetChart::VectorChart(int hr, const std::string& schemePath) {
    if (hr <= 0) return {};
    return VectorChart(TChartSubject{.hr = hr}, schemePath);
}

TVectorChart TDataSheetChart::VectorChart(const TChartSubject& subject, const std::string& schemePath) {
    chart::TChartView view;
    // The star is looked up now with a throwaway view, so a missing star gives an empty chart at
    // once; the real preparation waits until the page is drawn.
    if (subject.hr > 0 && !chart::CenterOnStar(view, state_->sky.StarSlots(), subject.hr, state_->jd)) return {};
    // The closure copies the subject and the scheme path but keeps this. Each drawing prepares
    // again, so charts prepared in between do not change what it draws.
    return {ChartPictureWidth, ChartPictureHeight, [this, subject, schemePath](const TPdfChartPlace& place) {
                PaintChartOnPage(place, ChartPictureWidth, ChartPictureHeight, [&](chart::TChartCanvas& canvas) {
                    if (prepare(subject, schemePath))
                        state_->renderer.RenderChart(canvas, chart::TSmoothing::AntiAlias, state_->view.ViewAngle);
                });
                // The mark read here is the one prepare set inside PaintChartOnPage just above; a
                // failed preparation has reset it, so nothing is drawn.
                const auto& mark = state_->mark;
                if (!mark) return;
                // On a canvas of its own with the origin at the corner, over
                // the chart and its outline, as the window paints it.
                TPdfChartCanvas over(place, ChartPictureWidth, ChartPictureHeight);
                over.SetSmoothing(true);
                chart::DrawStarMark(over, state_->transformer, mark->RA, mark->Dec);
            }};
}

// The epoch arrives as a decimal year and is turned into a Julian date for the chart.
TSheetCharts::TSheetCharts(const std::string& dataFolder, astro::Extended epoch, std::string schemePath, bool vector,
                           bool markStar)
    : chart_(dataFolder, static_cast<double>(astro::DecimalYearToJD(epoch))), scheme_(std::move(schemePath)),
      vector_(vector), markStar_(markStar) {}

// A non-positive hr counts as missing without any rendering; otherwise the star is marked as the
// constructor chose.
bool TSheetCharts::Put(int hr, TDataSheetDocument& sheet) {
    if (hr <= 0) {
        ++missing_;
        return false;
    }
    return Put(TChartSubject{.hr = hr, .marked = markStar_}, sheet);
}

// The sheet only points to picture_, so that pointer stays valid only until the next Put draws
// into it again.
bool TSheetCharts::Put(const TChartSubject& subject, TDataSheetDocument& sheet) {
    if (vector_)
        sheet.vectorChart = chart_.VectorChart(subject, scheme_);
    else if (chart_.RenderImage(subject, scheme_, picture_))
        sheet.pictureImage = &picture_;
    // Success is judged by what the sheet now holds: either a vector chart or a picture pointer.
    const bool drawn = sheet.vectorChart || sheet.pictureImage;
    if (!drawn) ++missing_;
    return drawn;
}

}  // namespace datasheet
