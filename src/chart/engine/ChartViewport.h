#pragma once

#include "chart/engine/SlotTables.h"

#include <optional>

// What the chart shows: its centre and the field of view that the height of
// the paint area spans, and the operations that move it. The chart window
// and the command-line tool share them, so a view chosen by either looks
// the same. Angles in degrees; epochs as Julian dates.

namespace chart {

class TS2CTransformer;

inline constexpr double MinViewAngle = 2;
// The projection's radius before the first view is drawn; the renderer then
// takes the scale from the image height.
inline constexpr int InitialChartRadius = 800;
inline constexpr double MaxViewAngle = 180;
// One zoom step, by a button, a menu entry, a key or a wheel notch, divides
// or multiplies the field of view by this.
inline constexpr double ZoomStep = 1.2;

struct TChartView {
    // Not reduced to 0..360: repeated panning may leave it outside.
    double ViewCenterRA = 90;
    double ViewCenterDec = 0;
    double ViewAngle = 180;
};

// A sky position, degrees.
struct TSkyPoint {
    double RA = 0;
    double Dec = 0;
};

// round(4x) / 4, halves to even.
double RoundToQuarter(double x);

// The angle limited to 2..180; a NaN gives 2.
double LimitViewAngle(double degrees);

// Declination limited to −90..90, a magnitude below 0.25 made +0.25: the
// projection needs the centre off the equator.
double LimitCenterDec(double degrees);

// Declination limited (LimitCenterDec), the right ascension as given, the
// field of view rounded to a quarter degree and limited.
void GoToPosition(TChartView& view, double fieldOfView, double dec, double ra);

// The constellation's centre (1..88) carried from J2000.0 to the epoch, with
// its field of view. False, and the view unchanged, for any other index.
bool GoToConstellation(TChartView& view, int index, double epochJD);

// Shows the star with its constellation, or a faint star of a large
// constellation in a 20° field around it. Returns the star's place at the
// epoch of its slot (where the window puts its mark), or nullopt when no
// star has that HR number; the view is then unchanged.
std::optional<TSkyPoint> CenterOnStar(TChartView& view, const TStarSlots& stars, int hr, double epochJD);

// The view's centre given to the projection; the scale is the renderer's,
// which takes it from the image height.
void ApplyViewCenter(const TChartView& view, TS2CTransformer& transformer);

}  // namespace chart
