#pragma once

#include "astro/AngleMath.h"
#include "astro/SolarSystemBodies.h"
#include "chart/engine/ChartViewport.h"
#include "datasheet/Booklet.h"
#include "datasheet/DataSheetPdf.h"

#include <memory>
#include <optional>
#include <string>

// The chart picture of the data sheet without a chart window: the star's
// neighbourhood as selecting the star centres it, all chart options on, in
// the colours of a scheme file. Needs a QGuiApplication (any platform,
// offscreen included) for the text of the labels.

namespace datasheet {

inline constexpr int ChartPictureWidth = 800;
inline constexpr int ChartPictureHeight = 530;

// What a sheet's chart shows: a catalogue star as selecting it centres it,
// or any place of the sky (an object that is no catalogue star) in the
// middle of a field of its own.
struct TChartSubject {
    int hr = 0;                // the star; 0: the place
    chart::TSkyPoint place{};  // degrees, of the chart's epoch
    // A planet or the Moon: its place where the chart draws it at its
    // epoch instead, as the window centres a body.
    std::optional<astro::TBody> body{};
    double fieldOfView = 0;    // degrees across the chart's height around the place
    // Circled as the chart window marks the selected star, so the reader
    // tells the sheet's object among the others of its field.
    bool marked = false;
};

class TDataSheetChart {
public:
    // Loads the stars of the catalogue, the faint stars and the deep-sky
    // objects of the data folder (a path with a trailing separator) at the
    // epoch. Database and file errors propagate.
    TDataSheetChart(const std::string& dataFolder, double epochJD);
    ~TDataSheetChart();
    TDataSheetChart(const TDataSheetChart&) = delete;
    TDataSheetChart& operator=(const TDataSheetChart&) = delete;

    // The 800 × 530 picture centred on the star, into memory as the sheet
    // places it. An empty scheme path keeps the chart's default colours; a
    // scheme file lacking entries keeps them for those entries. False when
    // the star is not in the chart's star list.
    bool RenderImage(int hr, const std::string& schemePath, TRgbImage& image);
    bool RenderImage(const TChartSubject& subject, const std::string& schemePath, TRgbImage& image);

    // The same chart drawn onto the sheet's page as vector graphics; empty
    // when the star is not in the chart's star list. It draws with this
    // object, which must outlive it.
    TVectorChart VectorChart(int hr, const std::string& schemePath);
    TVectorChart VectorChart(const TChartSubject& subject, const std::string& schemePath);

private:
    struct TState;
    // Prepares the renderer for the subject's chart; false when its star is
    // not in the chart's star list.
    bool prepare(const TChartSubject& subject, const std::string& schemePath);

    std::unique_ptr<TState> state_;
};

// The charts of sheets, each put into its sheet as the sheet is written: a
// picture or vector graphics centred on the star, in the colours of the
// scheme file (empty: the chart's own).
class TSheetCharts {
public:
    // `markStar`: each chart circles its star (TChartSubject::marked).
    TSheetCharts(const std::string& dataFolder, astro::Extended epoch, std::string schemePath, bool vector,
                 bool markStar = false);

    // False, the chart area left blank and the star counted, when the star
    // is not in the chart's star list.
    bool Put(int hr, TDataSheetDocument& sheet);
    // The chart of any subject, its `marked` as given; false and counted as
    // Put counts when its star is missing.
    bool Put(const TChartSubject& subject, TDataSheetDocument& sheet);
    // The booklet's TBookletChart.
    void operator()(const TBookletStar& star, TDataSheetDocument& sheet) { Put(star.hr, sheet); }
    int Missing() const { return missing_; }
    bool Vector() const { return vector_; }

private:
    TDataSheetChart chart_;
    std::string scheme_;
    bool vector_;
    bool markStar_;
    TRgbImage picture_;  // the last star's, which its sheet points to
    int missing_ = 0;
};

}  // namespace datasheet
