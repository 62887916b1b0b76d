#include "chart/window/ChartHitTest.h"

#include "astro/AngleMath.h"
#include "astro/Constellations.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/FaintStarTable.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/engine/SkyObjects.h"
#include "chart/engine/Star.h"
#include "chart/render/ShownObjects.h"
#include "chart/render/StarSymbols.h"

#include <cmath>
#include <cstdio>

namespace {

double separationDegrees(double ra1, double dec1, double ra2, double dec2) {
    using namespace astro;
    return static_cast<double>(
        RadToDeg(AngularSeparation(DegToRad(ra1), DegToRad(dec1), DegToRad(ra2), DegToRad(dec2))));
}

// Whether a place lies within `reach` degrees of (ra, dec) on the sky. The
// declinations alone rule out nearly every object cheaply; the margin
// leaves the places at the very edge to the exact test.
bool within(double ra, double dec, double objectRA, double objectDec, double reach) {
    return std::fabs(dec - objectDec) <= reach + 1e-9 && separationDegrees(ra, dec, objectRA, objectDec) < reach;
}

std::string magnitudeText(double vmag) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", vmag);
    return text;
}

std::string starText(const chart::TStar& star) {
    std::string text = star.Flamsteed() > 0 ? std::to_string(star.Flamsteed()) + " " + star.Con()
                                            : "HR " + std::to_string(star.HR());
    if (!star.Bayer().empty()) text += " | " + astro::ExpandBayer(star.Bayer()) + " " + star.Con();
    if (!star.Name().empty()) text += " | " + star.Name();
    text += " | Vmag: " + magnitudeText(star.Vmag());
    text += " | " + star.Spectral();
    return text;
}

// A faint star as faint.dat has it: its number there and its magnitude.
std::string faintStarText(const chart::TFaintStar& star) {
    return "Faint star " + std::to_string(star.ID()) + " | Vmag: " + magnitudeText(star.Magnitude());
}

std::string deepSkyText(const chart::TDeepSkyObject& object) {
    std::string text = object.AltName().empty() ? object.Name() : object.AltName();
    text += " | " + std::string(object.KindText()) + " | " + object.Details();
    if (object.Magnitude() < 20) text += " | Vmag: " + magnitudeText(object.Magnitude());
    return text;
}

}  // namespace

THitResult HitTest(const chart::TSkyObjects& sky, const chart::TChartElements& elements,
                   const chart::TS2CTransformer& projection, double ra, double dec) {
    const double pixelsPerDegree = projection.Scale();
    const int chartRadius = projection.Radius();
    const double pixelRadius = pixelsPerDegree > 0 ? 3 / pixelsPerDegree : 0;
    if (chart::BrightStarsShown(elements)) {
        for (const auto& star : sky.StarSlots()) {
            if (!star || chart::StarDiameter(star->Vmag(), chartRadius) == 0) continue;
            if (within(ra, dec, star->RA(), star->Dec(), pixelRadius)) return {star->HR(), starText(*star)};
        }
    }
    if (chart::FaintStarsShown(elements, sky, chartRadius)) {
        const chart::TFaintStarTable& stars = sky.FaintStars();
        for (int slot : stars.Near(ra, dec, pixelRadius)) {
            const chart::TFaintStar& star = stars.At(static_cast<std::size_t>(slot));
            if (within(ra, dec, star.RA(), star.Dec(), pixelRadius)) return {-1, faintStarText(star)};
        }
    }
    if (!chart::DeepSkyShown(elements, sky)) return {};
    for (const auto& object : sky.DeepSkySlots()) {
        if (!object || !chart::DeepSkyObjectGate(*object, chartRadius, elements).Draw) continue;
        const double radius = object->Size() > 0 ? object->Size() * 0.5 / 60 : pixelRadius;
        if (within(ra, dec, object->RA(), object->Dec(), radius)) return {-1, deepSkyText(*object), object.get()};
    }
    return {};
}
