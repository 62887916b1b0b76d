#pragma once

#include "astro/SolarSystem.h"

#include <QPolygonF>

#include <optional>
#include <vector>

// The Sun, the Moon and the planets on the chart at the instant the
// renderer is given (a Julian date in UT): each a disc in its own colour
// with its name beside it, the Moon with its phase.

namespace chart {

class TChartElements;
class TS2CTransformer;
struct TRenderContext;

// The places of one instant, computed once: a drag redraws the same instant
// many times a second.
class TBodyPlaces {
public:
    // None outside the years the theories serve (astro::CheckSolarSystemRange).
    const std::vector<astro::TBodyPlace>& At(double jdUT);

private:
    std::optional<double> jd_;
    std::vector<astro::TBodyPlace> places_;
};

bool SolarSystemShown(const TChartElements& elements);

// Where and how large a body is drawn: the projected centre and the disc's
// diameter in pixels.
struct TBodySymbol {
    int X = 0;
    int Y = 0;
    bool Visible = false;
    double Diameter = 0;
};

// The disc's diameter in pixels at the scale (pixels per degree): planets
// by brightness like the stars, larger than their true size until the zoom
// shows it; the Sun and the Moon at their true size, never smaller than a
// few pixels so that the Moon's phase shows.
double BodyDiameter(const astro::TBodyPlace& place, double pixelsPerDegree);

TBodySymbol BodySymbol(const astro::TBodyPlace& place, TS2CTransformer& transformer);

// The lit part of a disc of radius r round (x, y): bounded by the limb on
// the side of `toBright` (a screen direction, need not be unit) and by the
// terminator, an ellipse whose half-width is r·cos(phase angle).
QPolygonF LitPart(double x, double y, double r, double phaseAngle, QPointF toBright);

// The screen direction of the position angle (radians from north through
// east) at the body's place, as the projection turns and mirrors the sky
// there.
QPointF ScreenDirection(TS2CTransformer& transformer, double raDegrees, double decDegrees, double positionAngle);

void DrawSolarSystemBodies(TRenderContext& context, const std::vector<astro::TBodyPlace>& places);

}  // namespace chart
