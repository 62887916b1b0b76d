/*
 * Decides whether a deep-sky object is drawn and labelled, and supplies the symbol and label
 * details used when it is. The chart radius picks one of six bands, and a per-kind table of
 * magnitude bounds is checked at that band. Names are turned into labels by dropping a leading
 * "NGC " and replacing a spelled-out Greek letter with the letter itself. The remaining helpers
 * size symbols, compute the angle a galaxy is turned by and swap a colour's alpha byte. The
 * functions share no state and can be called in any order.
 */
#include "chart/render/DeepSkySymbols.h"

#include "astro/AngleMath.h"

#include <array>
#include <cmath>
#include <limits>

namespace chart {

namespace {

// Bands of R from the largest down: R ≥ 6000, 4000, 2000, 1200, 800, else.
constexpr std::array<int, 5> BandStarts = {6000, 4000, 2000, 1200, 800};

// Counts the band starts that lie above the radius. For R = 2500 that is 6000 and 4000, so the
// band is 2. Any R of 6000 or more gives band 0, and any R below 800 gives band 5.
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

// All is recognised by this exact value in passes, which returns true before any comparison, so an
// All bound lets every magnitude through. None's −∞ limit fails both < and <= for any finite
// magnitude.
constexpr double Infinite = std::numeric_limits<double>::infinity();
constexpr TBound All = {Infinite};
constexpr TBound None = {-Infinite};

using TBounds = std::array<TBound, 6>;

bool passes(const TBounds& bounds, std::size_t b, double magnitude) {
    const TBound& bound = bounds[b];
    if (bound.Limit == Infinite) return true;
    return bound.Inclusive ? magnitude <= bound.Limit : magnitude < bound.Limit;
}

// Indexed by band. Example: a galaxy of magnitude 9 at R = 2500 falls in band 2. It is drawn,
// since 9 < 9.5, but not labelled, since 9 is not below 7.
constexpr TBounds NebulousDraw = {All, {7}, {5.5}, {5}, {3.5}, {2}};
constexpr TBounds NebulousLabel = {All, {6.5}, {4}, {3}, {2}, {1}};
constexpr TBounds GalaxyDraw = {All, {11}, {9.5}, {8.5}, {6.5}, {4}};
constexpr TBounds GalaxyLabel = {All, {8}, {7}, {6}, {4}, {1}};
// Only band 1 is inclusive here, so a planetary nebula of magnitude exactly 10 still shows there.
// From band 3 down none shows.
constexpr TBounds Planetary = {All, TBound{10, true}, {7.5}, None, None, None};
constexpr TBounds Globular = {All, {10}, {7.5}, None, None, None};
// Galaxy clusters show only in band 0, that is at R ≥ 6000, whatever their magnitude.
constexpr TBounds GalaxyClusters = {All, None, None, None, None, None};

constexpr std::string_view NgcPrefix = "NGC ";
constexpr double UnknownMagnitude = 99;

constexpr std::array<std::string_view, 24> GreekNames = {
    "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta",     "theta", "iota", "kappa", "lambda", "mu",
    "nu",    "xi",   "omicron", "pi",  "rho",     "sigma", "tau",   "upsilon", "phi", "chi",   "psi",    "omega"};
constexpr std::array<std::string_view, 24> GreekLettersUtf8 = {
    "\u03B1", "\u03B2", "\u03B3", "\u03B4", "\u03B5", "\u03B6", "\u03B7", "\u03B8",
    "\u03B9", "\u03BA", "\u03BB", "\u03BC", "\u03BD", "\u03BE", "\u03BF", "\u03C0",
    "\u03C1", "\u03C3", "\u03C4", "\u03C5", "\u03C6", "\u03C7", "\u03C8", "\u03C9"};

}  // namespace

// Every kind shows its label under the same bound as its symbol, except the nebulous kinds and
// galaxies, which have separate label tables. A kind value outside the switch leaves the gate at
// its default of not drawn and not labelled.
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
    // Keeps the header's rule that a label comes only with its symbol, whatever the tables hold.
    gate.Label = gate.Label && gate.Draw;
    return gate;
}

// The Greek-letter swap needs exactly three characters after the first blank, the first of them an
// uppercase letter, and a lowercase letter name before it. Example: "omega Cen" has its blank at
// index 5 and size 9 = 5 + 4, so it becomes "ω Cen". "NGC 104" has no blank once the prefix is
// removed, so the result is "104".
std::string DeepSkyLabel(std::string_view name) {
    if (name.starts_with(NgcPrefix)) name.remove_prefix(NgcPrefix.size());
    const std::size_t blank = name.find(' ');
    if (blank != std::string_view::npos && name.size() == blank + 4 && name[blank + 1] >= 'A' &&
        name[blank + 1] <= 'Z') {
        const std::string_view word = name.substr(0, blank);
        for (std::size_t i = 0; i < GreekNames.size(); ++i)
            if (word == GreekNames[i]) return std::string(GreekLettersUtf8[i]) + std::string(name.substr(blank));
    }
    return std::string(name);
}

// Only the unknown marker of 99, or anything above it, counts.
bool NebulaDrawnAsOutline(double magnitude) { return magnitude >= UnknownMagnitude; }

// Example: scale 120 px/deg and size 10′ give 120·10/60 = 20 px. A size of 1′ gives 2, which is
// raised to the minimum of 4. The negated test also returns the minimum when d is NaN, and very
// large results are clamped to INT_MAX before the cast.
int SymbolDiameter(double scale, double sizeArcmin, int minimum) {
    const double d = std::nearbyint(scale * sizeArcmin / 60);
    if (!(d >= minimum)) return minimum;
    if (d > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(d);
}

// When the pole star lies on the same row as the point, the result is 0 even if the columns
// differ. Otherwise the angle that astro::ArcTan2 gives for the offset towards the pole is
// converted to degrees and subtracted from 180.
double NorthAngle(int x, int y, int poleX, int poleY) {
    if (poleY == y) return 0;
    return 180 - static_cast<double>(astro::ArcTan2(poleX - x, poleY - y) * astro::DegPerRad);
}

// Rounded to the nearest whole degree, ties to even in the default rounding mode.
int GalaxyRotation(double northAngle, int positionAngle) {
    return static_cast<int>(std::nearbyint(northAngle - positionAngle));
}

// Example: 0x80FF0000 with alpha 0x40 gives 0x40FF0000. Only the low 8 bits of alpha survive the
// shift, so it should be 0 to 255.
unsigned int WithAlpha(unsigned int argb, unsigned int alpha) { return (argb & 0x00FFFFFFu) | (alpha << 24); }

}  // namespace chart
