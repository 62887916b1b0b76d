/*
 * Draws the Sun, the Moon and the planets. TBodyPlaces computes every body's place for one Julian
 * date and keeps the list until another date is asked for. DrawSolarSystemBodies walks that list
 * in order; for each body it uses BodySymbol to project it and size its disc, and skips it when
 * neither the disc nor the label touches the image. The Moon is drawn as a darkened disc with its
 * lit part painted over it. ScreenDirection turns the lit part to match the projection, finding
 * local north and east by projecting nearby points.
 */
#include "chart/render/SolarSystemLayer.h"

#include "chart/engine/ChartElements.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/render/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace chart {

namespace {

constexpr double MinSunDiameter = 10;
constexpr double MinMoonDiameter = 8;
// Magnitude sizing alone keeps a planet between 3 and 10 pixels; BodyDiameter lets a larger true
// size win over that.
constexpr double MinPlanetDiameter = 3;
constexpr double MaxPlanetDiameter = 10;
// A planet of magnitude 0 is drawn 7 pixels wide, a pixel less for each
// magnitude fainter.
constexpr double PlanetDiameterAtZero = 7;
constexpr int LabelGap = 3;
// The Moon's dark part: its colour this far towards the background, so
// that the whole disc still shows.
constexpr double DarkSideShade = 0.75;
// Points per half-circle, so LitPart emits LimbPoints+1 points on the limb and as many again on
// the terminator.
constexpr int LimbPoints = 24;
// How far from a body the projection is read for the north and east
// directions there, in pixels.
constexpr double DirectionReach = 40;

// Blends each RGB channel linearly and rounds the result, and forces alpha opaque; for example, a
// channel of 200 blended towards 0 with towardB 0.75 gives 50.
TArgb mix(TArgb a, TArgb b, double towardB) {
    auto channel = [&](int shift) {
        const double x = ((a >> shift) & 0xFF) * (1 - towardB) + ((b >> shift) & 0xFF) * towardB;
        return static_cast<TArgb>(std::lround(x)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// A zero-length vector comes back as the null point instead of being divided by zero.
QPointF unit(QPointF p) {
    const double length = std::hypot(p.x(), p.y());
    return length > 0 ? p / length : QPointF();
}

// Drops the visibility flag; the callers use only the projected position.
QPointF projected(TS2CTransformer& transformer, double ra, double dec) {
    const TProjected p = Project(transformer, ra, dec);
    return p.Point();
}

}  // namespace

const std::vector<astro::TBodyPlace>& TBodyPlaces::At(double jdUT) {
    // The cache hits only on an exactly equal date, so any other instant recomputes the whole
    // list.
    if (jd_ && *jd_ == jdUT) return places_;
    places_.clear();
    // The date is stored before the range check, so an out-of-range date is also remembered and
    // its empty list is returned later without checking again.
    jd_ = jdUT;
    try {
        astro::CheckSolarSystemRange(jdUT);
    } catch (const std::out_of_range&) {
        return places_;
    }
    const astro::TSolarSystemInstant instant(jdUT);
    for (const astro::TBody body : astro::AllBodies) places_.push_back(instant.Of(body));
    return places_;
}

bool SolarSystemShown(const TChartElements& elements) { return elements.GetOption(ceSolarSystem); }

double BodyDiameter(const astro::TBodyPlace& place, double pixelsPerDegree) {
    // The body's diameter is an angle in radians; converted to degrees and multiplied by pixels
    // per degree it gives pixels, so 0.5° at 20 px/deg is 10 px.
    const double trueSize = static_cast<double>(astro::RadToDeg(place.diameter)) * pixelsPerDegree;
    switch (place.body) {
        case astro::TBody::Sun: return std::max(trueSize, MinSunDiameter);
        case astro::TBody::Moon: return std::max(trueSize, MinMoonDiameter);
        default: break;
    }
    // Magnitude −2.3 gives round(9.3) = 9 px; magnitude 5 gives 2, clamped up to 3; magnitude −4
    // gives 11, clamped down to 10.
    const double byMagnitude = std::clamp(std::round(PlanetDiameterAtZero - static_cast<double>(place.magnitude)),
                                          MinPlanetDiameter, MaxPlanetDiameter);
    return std::max(byMagnitude, trueSize);
}

TBodySymbol BodySymbol(const astro::TBodyPlace& place, TS2CTransformer& transformer) {
    const double ra = static_cast<double>(astro::RadToDeg(place.rightAscension));
    const double dec = static_cast<double>(astro::RadToDeg(place.declination));
    const TProjected p = Project(transformer, ra, dec);
    // The transformer's scale is passed as pixels per degree.
    return {p.X, p.Y, p.Visible, BodyDiameter(place, transformer.Scale())};
}

QPolygonF LitPart(double x, double y, double r, double phaseAngle, QPointF toBright) {
    const QPointF u = unit(toBright);
    // v is u turned by 90°, so it runs from horn to horn.
    const QPointF v(-u.y(), u.x());
    // This is the terminator's offset along u as a fraction of r. Phase angle 0 gives −1: the
    // terminator lies on the far limb and the whole disc is lit. 90° gives 0, a straight line
    // through the centre. 180° gives +1, which lays the terminator on the bright limb and leaves
    // no area.
    const double terminator = -std::cos(phaseAngle);
    QPolygonF polygon;
    polygon.reserve(2 * LimbPoints + 2);
    // Round the bright limb from one horn to the other, then back along the
    // terminator.
    for (int i = 0; i <= LimbPoints; ++i) {
        // t runs from −π/2 to π/2, passing through the limb point that faces u at t = 0.
        const double t = std::numbers::pi * (static_cast<double>(i) / LimbPoints - 0.5);
        polygon << QPointF(x, y) + r * std::cos(t) * u + r * std::sin(t) * v;
    }
    // The terminator is walked in reverse so the outline closes without crossing itself.
    for (int i = LimbPoints; i >= 0; --i) {
        const double t = std::numbers::pi * (static_cast<double>(i) / LimbPoints - 0.5);
        polygon << QPointF(x, y) + terminator * r * std::cos(t) * u + r * std::sin(t) * v;
    }
    return polygon;
}

QPointF ScreenDirection(TS2CTransformer& transformer, double raDegrees, double decDegrees, double positionAngle) {
    const double scale = transformer.Scale() > 0 ? transformer.Scale() : 1;
    // Sets a step of about DirectionReach pixels, capped at 5°; at 4 px/deg that is 10°, capped to
    // 5°, and at 100 px/deg it is 0.4°.
    const double step = std::min(DirectionReach / scale, 5.0);
    // Right-ascension steps are widened by 1/cos(dec) so that east spans the same angle on the sky
    // as north; the 1e-3 floor keeps this finite at the poles.
    const double cosDec = std::max(std::cos(decDegrees * std::numbers::pi / 180), 1e-3);
    // A central difference across the body, with declination clamped to ±90° so the points stay
    // valid near the poles.
    const QPointF north = unit(projected(transformer, raDegrees, std::min(decDegrees + step, 90.0)) -
                               projected(transformer, raDegrees, std::max(decDegrees - step, -90.0)));
    const QPointF east = unit(projected(transformer, raDegrees + step / cosDec, decDegrees) -
                              projected(transformer, raDegrees - step / cosDec, decDegrees));
    return north * std::cos(positionAngle) + east * std::sin(positionAngle);
}

void DrawSolarSystemBodies(TRenderContext& context, const std::vector<astro::TBodyPlace>& places) {
    if (!SolarSystemShown(context.Elements)) return;
    const QRectF area = ImageArea(context);
    const TChartFont label = context.Canvas.Font({LabelFamily, 8, false});
    // The Sun first and the Moon over it (an eclipse), the planets on top.
    for (const astro::TBodyPlace& place : places) {
        const TBodySymbol symbol = BodySymbol(place, context.Transformer);
        if (!symbol.Visible) continue;
        const double r = symbol.Diameter / 2;
        const QRectF box(symbol.X - r, symbol.Y - r, symbol.Diameter, symbol.Diameter);
        const QString name = QString::fromUtf8(astro::BodyName(place.body).data(),
                                               static_cast<qsizetype>(astro::BodyName(place.body).size()));
        const QSizeF size = label.Measure(name);
        const QRectF labelBox(QPointF(symbol.X + r + LabelGap, symbol.Y - size.height() / 2), size);
        // A body is skipped only when both its disc and its label miss the image, so a label that
        // reaches in from a body off the image still shows.
        if (!box.intersects(area) && !labelBox.intersects(area)) continue;
        const TArgb colour = context.Elements.BodyColor(place.body);
        if (place.body == astro::TBody::Moon) {
            // The whole disc is first filled in the darkened colour, then the lit part is painted
            // over it.
            context.Canvas.FillEllipse(box, mix(colour, context.Elements.GetColor(ceBackground), DarkSideShade));
            const double ra = static_cast<double>(astro::RadToDeg(place.rightAscension));
            const double dec = static_cast<double>(astro::RadToDeg(place.declination));
            const QPointF toBright =
                ScreenDirection(context.Transformer, ra, dec, static_cast<double>(place.brightLimbAngle));
            context.Canvas.FillPolygon(
                LitPart(symbol.X, symbol.Y, r, static_cast<double>(place.phaseAngle), toBright), colour);
        } else {
            context.Canvas.FillEllipse(box, colour);
        }
        // The label is drawn only when its own box touches the image, even though the disc may
        // have been drawn.
        if (labelBox.intersects(area)) context.Canvas.DrawText(name, labelBox.topLeft(), label, colour);
    }
}

}  // namespace chart
