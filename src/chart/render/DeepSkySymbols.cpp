#include "chart/render/DeepSkySymbols.h"

#include "astro/AngleMath.h"

#include <array>
#include <cmath>
#include <limits>

namespace chart {

namespace {

// Bands of R from the largest down: R ≥ 6000, 4000, 2000, 1200, 800, else.
constexpr std::array<int, 5> BandStarts = {6000, 4000, 2000, 1200, 800};

std::size_t band(int radius) {
    std::size_t b = 0;
    while (b < BandStarts.size() && radius < BandStarts[b]) ++b;
    return b;
}

// A magnitude bound per band: the object passes when m < limit, or
// m <= limit for an inclusive bound. Every object passes an All bound, none
// a None bound (unknown magnitudes, 99, pass only All).
struct TBound {
    double Limit;
    bool Inclusive = false;
};

constexpr double Infinite = std::numeric_limits<double>::infinity();
constexpr TBound All = {Infinite};
constexpr TBound None = {-Infinite};

using TBounds = std::array<TBound, 6>;

bool passes(const TBounds& bounds, std::size_t b, double magnitude) {
    const TBound& bound = bounds[b];
    if (bound.Limit == Infinite) return true;
    return bound.Inclusive ? magnitude <= bound.Limit : magnitude < bound.Limit;
}

constexpr TBounds NebulousDraw = {All, {7}, {5.5}, {5}, {3.5}, {2}};
constexpr TBounds NebulousLabel = {All, {6.5}, {4}, {3}, {2}, {1}};
constexpr TBounds GalaxyDraw = {All, {11}, {9.5}, {8.5}, {6.5}, {4}};
constexpr TBounds GalaxyLabel = {All, {8}, {7}, {6}, {4}, {1}};
constexpr TBounds Planetary = {All, TBound{10, true}, {7.5}, None, None, None};
constexpr TBounds Globular = {All, {10}, {7.5}, None, None, None};
constexpr TBounds GalaxyClusters = {All, None, None, None, None, None};

constexpr std::string_view NgcPrefix = "NGC ";

}  // namespace

TDeepSkyGate DeepSkyGate(TDeepSkyKind kind, int radius, double magnitude) {
    const std::size_t b = band(radius);
    TDeepSkyGate gate;
    switch (kind) {
        case TDeepSkyKind::OpenCluster:
        case TDeepSkyKind::OpenClusterNeb:
        case TDeepSkyKind::Nebula:
            gate = {passes(NebulousDraw, b, magnitude), passes(NebulousLabel, b, magnitude)};
            break;
        case TDeepSkyKind::Galaxy:
            gate = {passes(GalaxyDraw, b, magnitude), passes(GalaxyLabel, b, magnitude)};
            break;
        case TDeepSkyKind::PlanetaryNebula: {
            const bool shown = passes(Planetary, b, magnitude);
            gate = {shown, shown};
            break;
        }
        case TDeepSkyKind::GlobularCluster: {
            const bool shown = passes(Globular, b, magnitude);
            gate = {shown, shown};
            break;
        }
        case TDeepSkyKind::GalaxyCluster: {
            const bool shown = passes(GalaxyClusters, b, magnitude);
            gate = {shown, shown};
            break;
        }
    }
    gate.Label = gate.Label && gate.Draw;
    return gate;
}

std::string DeepSkyLabel(std::string_view name) {
    if (name.starts_with(NgcPrefix)) name.remove_prefix(NgcPrefix.size());
    return std::string(name);
}

int SymbolDiameter(double scale, double sizeArcmin, int minimum) {
    const double d = std::nearbyint(scale * sizeArcmin / 60);
    if (!(d >= minimum)) return minimum;
    if (d > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(d);
}

double NorthAngle(int x, int y, int poleX, int poleY) {
    if (poleY == y) return 0;
    return 180 - static_cast<double>(astro::ArcTan2(poleX - x, poleY - y) * astro::DegPerRad);
}

int GalaxyRotation(double northAngle, int positionAngle) {
    return static_cast<int>(std::nearbyint(northAngle - positionAngle));
}

unsigned int WithAlpha(unsigned int argb, unsigned int alpha) { return (argb & 0x00FFFFFFu) | (alpha << 24); }

}  // namespace chart
