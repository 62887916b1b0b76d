#include "astro/FastTrig.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace astro {

namespace {

// Nearest integer of a moderate value. Rounding through double and the
// integer conversion of SSE avoids switching the x87 rounding mode, which
// costs more than the whole series.
long long nearestInteger(Extended x) {
    const double d = static_cast<double>(x);
    return static_cast<long long>(d + (d >= 0 ? 0.5 : -0.5));
}

// c0·x2 + c1·x2² + … by Horner's rule, unrolled at compile time: the
// series are short and latency-bound, and a loop would add to the chain.
template <std::size_t N, std::size_t I = 0>
Extended horner(const std::array<Extended, N>& c, Extended x2) {
    if constexpr (I + 1 == N) {
        return c[I] * x2;
    } else {
        return (c[I] + horner<N, I + 1>(c, x2)) * x2;
    }
}

// --- sine and cosine -------------------------------------------------------

// π/32 split in two: the high part has 32 significant bits, so n times it is
// exact for every multiple n below the reduction limit, and the low part
// carries the next 64 bits.
constexpr Extended StepHigh = 0xc90fdaa2p-35L;
constexpr Extended StepLow = 0x85a308d313198a2ep-101L;
constexpr Extended StepsPerRadian = 10.1859163578813014892085608558409191L;  // 32/π
constexpr Extended ReductionLimit = 4096;

// sin(kπ/32), k = 0..16; cos(kπ/32) is the entry 16 − k.
constexpr std::array<Extended, 17> SineSteps = {
    0.000000000000000000000000L, 0.098017140329560601994196L, 0.195090322016128267848285L,
    0.290284677254462367636192L, 0.382683432365089771728460L, 0.471396736825997648556388L,
    0.555570233019602224742831L, 0.634393284163645498215172L, 0.707106781186547524400844L,
    0.773010453362736960810907L, 0.831469612302545237078788L, 0.881921264348355029712757L,
    0.923879532511286756128183L, 0.956940335732208864935798L, 0.980785280403230449126182L,
    0.995184726672196886244837L,
    1.000000000000000000000000L};

// Taylor coefficients of sin b / b − 1 and cos b − 1 in powers of b²; for
// |b| ≤ π/64 the first omitted terms are below 1e-22.
constexpr std::array<Extended, 4> SineSeries = {-1.0L / 6, 1.0L / 120, -1.0L / 5040,
                                                1.0L / 362880};
constexpr std::array<Extended, 5> CosineSeries = {-1.0L / 2, 1.0L / 24, -1.0L / 720,
                                                  1.0L / 40320, -1.0L / 3628800};

// --- arctangent --------------------------------------------------------------

// atan(k/64), k = 0..64: the anchors of the arctangent series.
constexpr int AtanSteps = 64;
constexpr std::array<Extended, AtanSteps + 1> AtanAnchors = {
    0.000000000000000000000000L, 0.015623728620476830802802L, 0.031239833430268276253712L,
    0.046840712915969653752224L, 0.062418809995957348473979L, 0.077966633831542306563329L,
    0.093476781158589463504527L, 0.108941956989865799841861L, 0.124354994546761435031355L,
    0.139708874289163645183368L, 0.154996741923940982303714L, 0.170211925285474404490497L,
    0.185347949995694764886026L, 0.200398553825878514653946L, 0.215357699697738048024460L,
    0.230219587276843730240171L, 0.244978663126864154172082L, 0.259629629408257531029946L,
    0.274167451119658797599372L, 0.288587361894077395623611L, 0.302884868374971405560556L,
    0.317055753209147009809016L, 0.331096076704132094944339L, 0.345002177207105108867681L,
    0.358770670270572220395920L, 0.372398446676754221923655L, 0.385882669398073775897695L,
    0.399220769575252565614717L, 0.412410441597387306899791L, 0.425449637370042289542264L,
    0.438336559857957805445616L, 0.451069655988523476375639L, 0.463647609000806116214256L,
    0.476069330322761234075100L, 0.488333951056405523867165L, 0.500440813147294114030001L,
    0.512389460310737706666601L, 0.524179628782913248321650L, 0.535811237960463700269085L,
    0.547284380987436973985221L, 0.558599315343562435971508L, 0.569756453482978443323835L,
    0.580756353567670399203274L, 0.591599710335111433145853L, 0.602287346134964181682123L,
    0.612820202165241325143385L, 0.623199329934065930992475L, 0.633425882969144566268695L,
    0.643501108793284386802809L, 0.653426341180761962863893L, 0.663202992706093255363254L,
    0.672832547593763189311401L, 0.682316554874748078256430L, 0.691656621853199862980066L,
    0.700854407884450172457951L, 0.709911618463524861191611L, 0.718829999621624505417014L,
    0.727611332626510678782953L, 0.736257428981428131742835L, 0.744770125716075185763931L,
    0.753151280962194389524739L, 0.761402769805578426423186L, 0.769526480405658260406820L,
    0.777524310373347766724931L, 0.785398163397448309615661L};

// (−1)^n / (2n + 1), n = 1..4; with the argument below 1/128 the first
// omitted term is below 1e-24.
constexpr std::array<Extended, 4> AtanSeries = {-1.0L / 3, 1.0L / 5, -1.0L / 7, 1.0L / 9};

// atan(a/b) for 0 ≤ a ≤ b, b > 0: atan c + atan((a − cb)/(b + ca)) with the
// nearest anchor c, so the series argument stays below 1/128.
Extended atanOfRatio(Extended a, Extended b) {
    const auto k = static_cast<std::size_t>(nearestInteger(a / b * AtanSteps));
    const Extended c = static_cast<Extended>(k) / AtanSteps;
    const Extended u = (a - c * b) / (b + c * a);
    return AtanAnchors[k] + (u + u * horner(AtanSeries, u * u));
}

}  // namespace

void FastSinCos(Extended x, Extended& sine, Extended& cosine) {
    if (!(std::fabs(x) <= ReductionLimit)) {
        sine = std::sin(x);
        cosine = std::cos(x);
        return;
    }
    // x = n·π/32 + b with |b| ≤ π/64; n splits into the quadrant and the
    // table step within it.
    const long long n = nearestInteger(x * StepsPerRadian);
    const auto steps = static_cast<Extended>(n);
    const Extended b = (x - steps * StepHigh) - steps * StepLow;
    const Extended b2 = b * b;
    const Extended sinB = b + b * horner(SineSeries, b2);
    const Extended cosB = 1 + horner(CosineSeries, b2);
    const auto step = static_cast<std::size_t>(n & 15);
    const Extended sinA = SineSteps[step];
    const Extended cosA = SineSteps[16 - step];
    const Extended s = sinA * cosB + cosA * sinB;
    const Extended c = cosA * cosB - sinA * sinB;
    switch ((n >> 4) & 3) {
        case 0: sine = s; cosine = c; break;
        case 1: sine = c; cosine = -s; break;
        case 2: sine = -s; cosine = -c; break;
        default: sine = -c; cosine = s; break;
    }
}

Extended FastArcTan2(Extended y, Extended x) {
    if (x == 0 || y == 0 || !std::isfinite(x) || !std::isfinite(y)) return ArcTan2(y, x);
    const Extended ax = std::fabs(x), ay = std::fabs(y);
    Extended a = ay > ax ? Pi / 2 - atanOfRatio(ax, ay) : atanOfRatio(ay, ax);
    if (x < 0) a = Pi - a;
    // A hair below the negative axis rounds to −π, which the half-open
    // range counts as +π.
    return y < 0 && a != Pi ? -a : a;
}

}  // namespace astro
