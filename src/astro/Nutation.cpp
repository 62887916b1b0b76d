#include "astro/Nutation.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace astro {

namespace {

// One term of the series: multipliers of the fundamental arguments
// (l, l′, F, D, Ω), then S and K in 0.0001″ and their rates S′ and K′ in
// 0.0001″ per Julian millennium.
struct NutationTerm {
    std::int32_t multiplier[5];
    std::int32_t s, sRate, k, kRate;
};

// The leading term (argument Ω) is applied on its own.
constexpr NutationTerm LeadingTerm = {{0, 0, 0, 0, 1}, -171996, -1742, 92025, 89};

// The remaining 105 terms of the 1980 IAU series, in the order of its table.
constexpr std::array<NutationTerm, 105> Terms = {{
    {{0, 0, 0, 0, 2}, 2062, 2, -895, 5},
    {{-2, 0, 2, 0, 1}, 46, 0, -24, 0},
    {{2, 0, -2, 0, 0}, 11, 0, 0, 0},
    {{-2, 0, 2, 0, 2}, -3, 0, 1, 0},
    {{1, -1, 0, -1, 0}, -3, 0, 0, 0},
    {{0, -2, 2, -2, 1}, -2, 0, 1, 0},
    {{2, 0, -2, 0, 1}, 1, 0, 0, 0},
    {{0, 0, 2, -2, 2}, -13187, -16, 5736, -31},
    {{0, 1, 0, 0, 0}, 1426, -34, 54, -1},
    {{0, 1, 2, -2, 2}, -517, 12, 224, -6},
    {{0, -1, 2, -2, 2}, 217, -5, -95, 3},
    {{0, 0, 2, -2, 1}, 129, 1, -70, 0},
    {{2, 0, 0, -2, 0}, 48, 0, 1, 0},
    {{0, 0, 2, -2, 0}, -22, 0, 0, 0},
    {{0, 2, 0, 0, 0}, 17, -1, 0, 0},
    {{0, 1, 0, 0, 1}, -15, 0, 9, 0},
    {{0, 2, 2, -2, 2}, -16, 1, 7, 0},
    {{0, -1, 0, 0, 1}, -12, 0, 6, 0},
    {{-2, 0, 0, 2, 1}, -6, 0, 3, 0},
    {{0, -1, 2, -2, 1}, -5, 0, 3, 0},
    {{2, 0, 0, -2, 1}, 4, 0, -2, 0},
    {{0, 1, 2, -2, 1}, 4, 0, -2, 0},
    {{1, 0, 0, -1, 0}, -4, 0, 0, 0},
    {{2, 1, 0, -2, 0}, 1, 0, 0, 0},
    {{0, 0, -2, 2, 1}, 1, 0, 0, 0},
    {{0, 1, -2, 2, 0}, -1, 0, 0, 0},
    {{0, 1, 0, 0, 2}, 1, 0, 0, 0},
    {{-1, 0, 0, 1, 1}, 1, 0, 0, 0},
    {{0, 1, 2, -2, 0}, -1, 0, 0, 0},
    {{0, 0, 2, 0, 2}, -2274, -2, 977, -5},
    {{1, 0, 0, 0, 0}, 712, 1, -7, 0},
    {{0, 0, 2, 0, 1}, -386, -4, 200, 0},
    {{1, 0, 2, 0, 2}, -301, 0, 129, -1},
    {{1, 0, 0, -2, 0}, -158, 0, -1, 0},
    {{-1, 0, 2, 0, 2}, 123, 0, -53, 0},
    {{0, 0, 0, 2, 0}, 63, 0, -2, 0},
    {{1, 0, 0, 0, 1}, 63, 1, -33, 0},
    {{-1, 0, 0, 0, 1}, -58, -1, 32, 0},
    {{-1, 0, 2, 2, 2}, -59, 0, 26, 0},
    {{1, 0, 2, 0, 1}, -51, 0, 27, 0},
    {{0, 0, 2, 2, 2}, -38, 0, 16, 0},
    {{2, 0, 0, 0, 0}, 29, 0, -1, 0},
    {{1, 0, 2, -2, 2}, 29, 0, -12, 0},
    {{2, 0, 2, 0, 2}, -31, 0, 13, 0},
    {{0, 0, 2, 0, 0}, 26, 0, -1, 0},
    {{-1, 0, 2, 0, 1}, 21, 0, -10, 0},
    {{-1, 0, 0, 2, 1}, 16, 0, -8, 0},
    {{1, 0, 0, -2, 1}, -13, 0, 7, 0},
    {{-1, 0, 2, 2, 1}, -10, 0, 5, 0},
    {{1, 1, 0, -2, 0}, -7, 0, 0, 0},
    {{0, 1, 2, 0, 2}, 7, 0, -3, 0},
    {{0, -1, 2, 0, 2}, -7, 0, 3, 0},
    {{1, 0, 2, 2, 2}, -8, 0, 3, 0},
    {{1, 0, 0, 2, 0}, 6, 0, 0, 0},
    {{2, 0, 2, -2, 2}, 6, 0, -3, 0},
    {{0, 0, 0, 2, 1}, -6, 0, 3, 0},
    {{0, 0, 2, 2, 1}, -7, 0, 3, 0},
    {{1, 0, 2, -2, 1}, 6, 0, -3, 0},
    {{0, 0, 0, -2, 1}, -5, 0, 3, 0},
    {{1, -1, 0, 0, 0}, 5, 0, 0, 0},
    {{2, 0, 2, 0, 1}, -5, 0, 3, 0},
    {{0, 1, 0, -2, 0}, -4, 0, 0, 0},
    {{1, 0, -2, 0, 0}, 4, 0, 0, 0},
    {{0, 0, 0, 1, 0}, -4, 0, 0, 0},
    {{1, 1, 0, 0, 0}, -3, 0, 0, 0},
    {{1, 0, 2, 0, 0}, 3, 0, 0, 0},
    {{1, -1, 2, 0, 2}, -3, 0, 1, 0},
    {{-1, -1, 2, 2, 2}, -3, 0, 1, 0},
    {{-2, 0, 0, 0, 1}, -2, 0, 1, 0},
    {{3, 0, 2, 0, 2}, -3, 0, 1, 0},
    {{0, -1, 2, 2, 2}, -3, 0, 1, 0},
    {{1, 1, 2, 0, 2}, 2, 0, -1, 0},
    {{-1, 0, 2, -2, 1}, -2, 0, 1, 0},
    {{2, 0, 0, 0, 1}, 2, 0, -1, 0},
    {{1, 0, 0, 0, 2}, -2, 0, 1, 0},
    {{3, 0, 0, 0, 0}, 2, 0, 0, 0},
    {{0, 0, 2, 1, 2}, 2, 0, -1, 0},
    {{-1, 0, 0, 0, 2}, 1, 0, -1, 0},
    {{1, 0, 0, -4, 0}, -1, 0, 0, 0},
    {{-2, 0, 2, 2, 2}, 1, 0, -1, 0},
    {{-1, 0, 2, 4, 2}, -2, 0, 1, 0},
    {{2, 0, 0, -4, 0}, -1, 0, 0, 0},
    {{1, 1, 2, -2, 2}, 1, 0, -1, 0},
    {{1, 0, 2, 2, 1}, -1, 0, 1, 0},
    {{-2, 0, 2, 4, 2}, -1, 0, 1, 0},
    {{-1, 0, 4, 0, 2}, 1, 0, 0, 0},
    {{1, -1, 0, -2, 0}, 1, 0, 0, 0},
    {{2, 0, 2, -2, 1}, 1, 0, -1, 0},
    {{2, 0, 2, 2, 2}, -1, 0, 0, 0},
    {{1, 0, 0, 2, 1}, -1, 0, 0, 0},
    {{0, 0, 4, -2, 2}, 1, 0, 0, 0},
    {{3, 0, 2, -2, 2}, 1, 0, 0, 0},
    {{1, 0, 2, -2, 0}, -1, 0, 0, 0},
    {{0, 1, 2, 0, 1}, 1, 0, 0, 0},
    {{-1, -1, 0, 2, 1}, 1, 0, 0, 0},
    {{0, 0, -2, 0, 1}, -1, 0, 0, 0},
    {{0, 0, 2, -1, 2}, -1, 0, 0, 0},
    {{0, 1, 0, 2, 0}, -1, 0, 0, 0},
    {{1, 0, -2, -2, 0}, -1, 0, 0, 0},
    {{0, -1, 2, 0, 1}, -1, 0, 0, 0},
    {{1, 1, 0, -2, 1}, -1, 0, 0, 0},
    {{1, 0, -2, 2, 0}, -1, 0, 0, 0},
    {{2, 0, 0, 2, 0}, 1, 0, 0, 0},
    {{0, 0, 2, 4, 2}, -1, 0, 0, 0},
    {{0, 1, 0, 1, 0}, 1, 0, 0, 0},
}};

// The largest multiplier of each argument in the series; the multiple-angle
// tables go up to these.
constexpr std::array<int, 5> MaxMultiplier = {3, 2, 4, 4, 2};

// Fundamental arguments in arcseconds: constant, linear, quadratic and cubic
// coefficients in Julian centuries.
struct FundamentalArgument {
    Extended c0, c1, c2, c3;
};

constexpr std::array<FundamentalArgument, 5> Arguments = {{
    {485866.733L, 1717915922.633L, 31.310L, 0.064L},    // l, the Moon's mean anomaly
    {1287099.804L, 129596581.224L, -0.577L, -0.012L},   // l′, the Sun's mean anomaly
    {335778.877L, 1739527263.137L, -13.257L, 0.011L},   // F, the Moon's argument of latitude
    {1072261.307L, 1602961601.328L, -6.891L, 0.019L},   // D, the Moon's elongation
    {450160.280L, -6962890.539L, 7.455L, 0.008L},       // Ω, the Moon's node
}};

constexpr Extended ArcsecondsPerTurn = 1296000.0L;
// 0.0001″ in radians.
constexpr Extended SeriesUnit = 4.84813681109536e-10L;

struct SinCosPair {
    Extended sine = 0;
    Extended cosine = 1;
};

// sin kx and cos kx of each fundamental argument, k = 0..4 (k = 0 is the
// identity, entries beyond the argument's largest multiplier stay unused).
using MultipleAngleTables = std::array<std::array<SinCosPair, 5>, 5>;

struct NutationCache {
    Extended date = std::numeric_limits<Extended>::quiet_NaN();
    TNutation values;
    MultipleAngleTables tables{};
};

NutationCache nutationCache;

// The trigonometry of the rotation from the mean to the true equator of
// one date: the true obliquity ε + Δε, Δψ and Δε.
struct NutationRotation {
    Extended date = std::numeric_limits<Extended>::quiet_NaN();
    Extended cosTrue = 1, sinTrue = 0, cosPsi = 1, sinPsi = 0, sinDeltaEps = 0;
};

NutationRotation nutationRotation;

Extended fundamentalArgument(const FundamentalArgument& a, Extended t) {
    // Reducing the large linear part by whole turns first keeps the
    // argument small before the sine sees it.
    Extended x = a.c0 + a.c1 * t;
    x -= std::trunc(x / ArcsecondsPerTurn) * ArcsecondsPerTurn;
    return (x + (a.c2 + a.c3 * t) * t * t) * RadPerArcsec;
}

void buildTables(Extended t, MultipleAngleTables& tables) {
    for (std::size_t i = 0; i < Arguments.size(); ++i) {
        const Extended x = fundamentalArgument(Arguments[i], t);
        const SinCosPair one{std::sin(x), std::cos(x)};
        tables[i][0] = SinCosPair{};
        tables[i][1] = one;
        for (int k = 1; k < MaxMultiplier[i]; ++k) {
            const SinCosPair& prev = tables[i][static_cast<std::size_t>(k)];
            tables[i][static_cast<std::size_t>(k) + 1] = {
                one.sine * prev.cosine + one.cosine * prev.sine,
                one.cosine * prev.cosine - one.sine * prev.sine};
        }
    }
}

// sin and cos of m1·l + m2·l′ + m3·F + m4·D + m5·Ω by the addition theorems.
SinCosPair termArgument(const NutationTerm& term, const MultipleAngleTables& tables) {
    SinCosPair sum;
    for (std::size_t i = 0; i < 5; ++i) {
        const int m = term.multiplier[i];
        if (m == 0) continue;
        SinCosPair part = tables[i][static_cast<std::size_t>(std::abs(m))];
        if (m < 0) part.sine = -part.sine;
        sum = {sum.sine * part.cosine + sum.cosine * part.sine,
               sum.cosine * part.cosine - sum.sine * part.sine};
    }
    return sum;
}

void addTerm(const NutationTerm& term, const MultipleAngleTables& tables, Extended t,
             Extended& longitude, Extended& obliquity) {
    const SinCosPair arg = termArgument(term, tables);
    longitude += (term.s + term.sRate * t / 10) * arg.sine;
    obliquity += (term.k + term.kRate * t / 10) * arg.cosine;
}

}  // namespace

TNutation Nutation(Extended jd) {
    NutationCache& cache = nutationCache;
    if (jd == cache.date) return cache.values;
    cache.date = jd;
    const Extended t = (jd - 2451545.0L) / 36525.0L;
    buildTables(t, cache.tables);
    Extended longitude = 0;
    Extended obliquity = 0;
    addTerm(LeadingTerm, cache.tables, t, longitude, obliquity);
    for (const NutationTerm& term : Terms) addTerm(term, cache.tables, t, longitude, obliquity);
    cache.values = {longitude * SeriesUnit, obliquity * SeriesUnit};
    return cache.values;
}

Extended NutationDate() { return nutationCache.date; }

Extended NutationInLongitude() { return nutationCache.values.longitude; }

Extended NutationInObliquity() { return nutationCache.values.obliquity; }

void ApplyNutation(TVector& v, Extended jd) {
    const TNutation n = Nutation(jd);
    SetObliquity(jd);
    const Extended cosEps = CosObliquity();
    const Extended sinEps = SinObliquity();
    // A whole catalogue is turned for one date: the five sines and cosines
    // of the rotation are taken once per date, not once per star.
    NutationRotation& r = nutationRotation;
    if (jd != r.date) {
        const Extended eps = MeanObliquity();
        r = {jd,
             std::cos(eps + n.obliquity),
             std::sin(eps + n.obliquity),
             std::cos(n.longitude),
             std::sin(n.longitude),
             std::sin(n.obliquity)};
    }
    const Extended cosTrue = r.cosTrue;
    const Extended sinTrue = r.sinTrue;
    const Extended cosPsi = r.cosPsi;
    const Extended sinPsi = r.sinPsi;
    const Extended sinDeltaEps = r.sinDeltaEps;
    // R1(−ε′) R3(−Δψ) R1(ε) written out; the (1 − cos Δψ) forms keep the
    // tiny off-diagonal elements free of cancellation.
    const TVector in = v;
    v.x = cosPsi * in.x - sinPsi * cosEps * in.y - sinPsi * sinEps * in.z;
    v.y = sinPsi * cosTrue * in.x + (cosPsi * cosEps * cosTrue + sinEps * sinTrue) * in.y -
          ((1 - cosPsi) * sinEps * cosTrue + sinDeltaEps) * in.z;
    v.z = sinPsi * sinTrue * in.x + ((cosPsi - 1) * sinTrue * cosEps + sinDeltaEps) * in.y +
          (cosPsi * sinEps * sinTrue + cosEps * cosTrue) * in.z;
}

}  // namespace astro
