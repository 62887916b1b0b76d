#include "chart/window/BodyHover.h"

#include "astro/AngleMath.h"
#include "chart/render/SolarSystemLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double MinReachPixels = 3;
constexpr double KilometresPerAu = 149597870.7;

std::string formatted(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::optional<astro::TBodyPlace> BodyHitTest(const std::vector<astro::TBodyPlace>& places,
                                             const chart::TChartElements& elements, double pixelsPerDegree,
                                             double ra, double dec) {
    if (!chart::SolarSystemShown(elements) || pixelsPerDegree <= 0) return std::nullopt;
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        const double reach =
            std::max(chart::BodyDiameter(*place, pixelsPerDegree) / 2, MinReachPixels) / pixelsPerDegree;
        const double separation = static_cast<double>(astro::RadToDeg(astro::AngularSeparation(
            astro::DegToRad(ra), astro::DegToRad(dec), place->rightAscension, place->declination)));
        if (separation <= reach) return *place;
    }
    return std::nullopt;
}

std::string BodyHoverText(const astro::TBodyPlace& place, double jdUT,
                          const std::optional<astro::TObserverSite>& site) {
    std::string text(astro::BodyName(place.body));
    text += " | Vmag: " + formatted("%.2f", static_cast<double>(place.magnitude));
    const double arcseconds = static_cast<double>(place.diameter / astro::RadPerArcsec);
    text += " | diameter: " + (arcseconds >= 60 ? formatted("%.1f\u2032", arcseconds / 60)
                                                : formatted("%.1f\u2033", arcseconds));
    if (place.body != astro::TBody::Sun)
        text += " | illuminated: " + formatted("%.0f%%", static_cast<double>(place.illuminatedFraction) * 100);
    text += " | distance: " + (place.body == astro::TBody::Moon
                                   ? formatted("%.0f km", static_cast<double>(place.distance) * KilometresPerAu)
                                   : formatted("%.3f au", static_cast<double>(place.distance)));
    if (site) {
        const astro::TBodyPlace there = astro::TSolarSystemInstant(jdUT).Of(place.body, *site);
        if (there.horizontal)
            text += " | altitude: " +
                    formatted("%.1f\u00B0", static_cast<double>(astro::RadToDeg(there.horizontal->altitude)));
    }
    return text;
}
