#pragma once

#include <string>
#include <string_view>

// How deep-sky objects are shown: which of them the zoom lets through, how
// large their symbols are and what their labels say. The zoom is the chart
// radius R in pixels; sizes are in arcminutes, Scale in pixels per degree.

namespace chart {

class TDeepSkyObject;

// The kinds by the code they have in deepsky.dat.
enum class TDeepSkyKind {
    OpenCluster = 1,
    OpenClusterNeb = 2,
    GlobularCluster = 3,
    Galaxy = 4,
    GalaxyCluster = 5,
    PlanetaryNebula = 6,
    Nebula = 7,
};

struct TDeepSkyGate {
    bool Draw = false;
    bool Label = false;  // only together with Draw
};

// Whether an object of the kind and magnitude (99 = unknown) is drawn and
// labelled on a chart of radius R.
TDeepSkyGate DeepSkyGate(TDeepSkyKind kind, int radius, double magnitude);

// The label: the name without a leading "NGC ", and a Greek letter written
// out before a constellation ("omega Cen", as code page 1252 keeps it in
// deepsky.dat) as the letter itself ("ω Cen"). UTF-8.
std::string DeepSkyLabel(std::string_view name);

// Whether a nebula of the magnitude (99 = unknown) is drawn as an outline
// rather than as a filled disc.
bool NebulaDrawnAsOutline(double magnitude);

// round(Scale · size / 60), ties to even, at least `minimum` pixels.
int SymbolDiameter(double scale, double sizeArcmin, int minimum = 4);

// Galaxies at least this wide (pixels) with a known position angle are
// drawn turned; beyond the second width their label moves onto them.
inline constexpr int TurnedGalaxyWidth = 20;
inline constexpr int CentredLabelWidth = 60;

// Direction of north at a chart point (X, Y) towards the projected point
// (Px, Py) of the pole star, in degrees, as the chart turns galaxies by it.
double NorthAngle(int x, int y, int poleX, int poleY);

// Whole degrees by which the galaxy's ellipse is turned.
int GalaxyRotation(double northAngle, int positionAngle);

// The alpha byte replaced, red, green and blue kept.
unsigned int WithAlpha(unsigned int argb, unsigned int alpha);

}  // namespace chart
