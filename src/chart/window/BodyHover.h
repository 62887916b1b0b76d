#pragma once

#include "astro/SolarSystem.h"

#include <optional>
#include <string>
#include <vector>

// The Sun, the Moon or a planet under the mouse on the chart, and what the
// status bar says of it.

namespace chart {
class TChartElements;
}

// The body whose disc (at least 3 pixels round its centre) holds the place
// (degrees at the chart's epoch); the one drawn last, on top, when discs
// overlap. None while the layer is off.
std::optional<astro::TBodyPlace> BodyHitTest(const std::vector<astro::TBodyPlace>& places,
                                             const chart::TChartElements& elements, double pixelsPerDegree,
                                             double ra, double dec);

// "Jupiter | Vmag: -2.29 | diameter: 40.7″ | illuminated: 99% | distance:
// 4.841 au", the Moon's distance in kilometres; with a site, the altitude
// there at the instant.
std::string BodyHoverText(const astro::TBodyPlace& place, double jdUT,
                          const std::optional<astro::TObserverSite>& site);
