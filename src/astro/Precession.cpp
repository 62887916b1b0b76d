#include "astro/Precession.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace astro {

namespace {

constexpr Extended J2000 = 2451545.0L;

// Laskar's precession quantities, powers 0..10 of Julian millennia from
// J2000.0: the general precession in longitude (arcseconds, power 0 unused),
// the longitude of the node of the moving ecliptic and its inclination
// (both radians).
constexpr std::array<Extended, 11> GeneralPrecession = {
    0.0L,           50290.966L,  111.1971L,    0.07732L,      -0.235316L,      -0.0018055L,
    0.00017451L,    0.000013095L, 0.0000002424L, -0.00000004759L, -0.000000000866L};
constexpr std::array<Extended, 11> NodeLongitude = {
    3.052112654975L,           -0.042078604317L,           0.000074394531426L,
    0.0000000275036225L,       -0.0000001813065896L,       -0.00000000348388152L,
    0.00000000063190131L,      0.000000000007521313L,      -0.000000000001547021L,
    -0.00000000000000269151L,  0.00000000000000066402L};
constexpr std::array<Extended, 11> NodeInclination = {
    0.0L,                       0.002278495537L,            -0.000016242797091L,
    -0.0000005998737027L,       0.00000000132115526L,       -0.000000000054000441L,
    0.000000000024650839L,      0.000000000000250341L,      -0.0000000000000826287L,
    0.000000000000000073759L,   0.00000000000000012147L};

Extended horner(const std::array<Extended, 11>& c, Extended t) {
    Extended sum = 0;
    for (auto it = c.rbegin(); it != c.rend(); ++it) sum = sum * t + *it;
    return sum;
}

struct Rotation {
    Extended sine = 0;
    Extended cosine = 1;
};

Rotation rotation(Extended angle) { return {std::sin(angle), std::cos(angle)}; }

// Rows of a rotation matrix.
using Matrix = std::array<TVector, 3>;

TVector apply(const Matrix& m, const TVector& v) {
    return {m[0].x * v.x + m[0].y * v.y + m[0].z * v.z, m[1].x * v.x + m[1].y * v.y + m[1].z * v.z,
            m[2].x * v.x + m[2].y * v.y + m[2].z * v.z};
}

// The chain of rotations from J2000.0 to the equinox of the date: R1 by the
// obliquity of J2000.0 onto its ecliptic, R3 by ΠA, R1 by πA onto the ecliptic
// of the date, R3 by −(ΠA + pA), and R1 by minus the obliquity of the date
// back onto the equator.
TVector fromJ2000(TVector v, const Rotation& eps0, const Rotation& node,
                  const Rotation& inclination, const Rotation& nodePlusGeneral,
                  const Rotation& eps) {
    v = R1(v, eps0.sine, eps0.cosine);
    v = R3(v, node.sine, node.cosine);
    v = R1(v, inclination.sine, inclination.cosine);
    v = R3(v, -nodePlusGeneral.sine, nodePlusGeneral.cosine);
    return R1(v, -eps.sine, eps.cosine);
}

// The same chain backwards, from the equinox of the date to J2000.0.
TVector toJ2000(TVector v, const Rotation& eps0, const Rotation& node,
                const Rotation& inclination, const Rotation& nodePlusGeneral,
                const Rotation& eps) {
    v = R1(v, eps.sine, eps.cosine);
    v = R3(v, nodePlusGeneral.sine, nodePlusGeneral.cosine);
    v = R1(v, -inclination.sine, inclination.cosine);
    v = R3(v, -node.sine, node.cosine);
    return R1(v, -eps0.sine, eps0.cosine);
}

// Everything of a precession that depends on the date alone: the two
// rotation chains multiplied out into matrices. The chart precesses
// thousands of objects for one date (or, moving between two epochs,
// alternately for two dates), so the last two dates are kept.
struct PrecessionMatrices {
    Extended jd = 0;
    bool valid = false;
    Matrix fromJ2000;
    Matrix toJ2000;
};

// The matrix whose columns are the images of the unit vectors.
template <typename Chain>
Matrix matrixOf(Chain chain) {
    const TVector ex = chain(TVector{1, 0, 0});
    const TVector ey = chain(TVector{0, 1, 0});
    const TVector ez = chain(TVector{0, 0, 1});
    return {TVector{ex.x, ey.x, ez.x}, TVector{ex.y, ey.y, ez.y}, TVector{ex.z, ey.z, ez.z}};
}

PrecessionMatrices computeMatrices(Extended jd) {
    const Extended t = (jd - J2000) / 36525.0L / 10.0L;
    const Extended pA = horner(GeneralPrecession, t) * RadPerArcsec;
    const Extended nodeLongitude = horner(NodeLongitude, t);
    const Rotation eps0 = rotation(ObliquityOfDate(J2000));
    const Rotation node = rotation(nodeLongitude);
    const Rotation inclination = rotation(horner(NodeInclination, t));
    const Rotation nodePlusGeneral = rotation(nodeLongitude + pA);
    const Rotation eps = rotation(ObliquityOfDate(jd));
    PrecessionMatrices m;
    m.jd = jd;
    m.valid = true;
    m.fromJ2000 = matrixOf([&](const TVector& v) {
        return fromJ2000(v, eps0, node, inclination, nodePlusGeneral, eps);
    });
    m.toJ2000 = matrixOf([&](const TVector& v) {
        return toJ2000(v, eps0, node, inclination, nodePlusGeneral, eps);
    });
    return m;
}

struct MatrixCache {
    std::array<PrecessionMatrices, 2> slots;
    std::size_t next = 0;
};

MatrixCache matrixCache;

const PrecessionMatrices& matricesFor(Extended jd) {
    for (const PrecessionMatrices& slot : matrixCache.slots)
        if (slot.valid && slot.jd == jd) return slot;
    PrecessionMatrices& slot = matrixCache.slots[matrixCache.next];
    matrixCache.next = (matrixCache.next + 1) % matrixCache.slots.size();
    slot = computeMatrices(jd);
    return slot;
}

}  // namespace

TSpherical PrecessVector(TVector& v, int direction, Extended jd) {
    if (jd == J2000) return VecToSph(v);
    const PrecessionMatrices& m = matricesFor(jd);
    if (direction != PrecessToJ2000) {
        v = apply(m.fromJ2000, v);
        SetObliquity(jd);
    } else {
        v = apply(m.toJ2000, v);
        SetObliquity(J2000);
    }
    return VecToSph(v);
}

void PrecessPosition(int direction, Extended& ra, Extended& dec, Extended jd) {
    TVector v = SphToVec(ra, dec);
    const TSpherical result = PrecessVector(v, direction, jd);
    ra = result.longitude;
    dec = result.latitude;
}

}  // namespace astro
