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

// Everything of a precession that depends on the date alone. The chart
// precesses thousands of objects for one date (or, moving between two
// epochs, alternately for two dates), so the last two dates are kept.
struct PrecessionAngles {
    Extended jd = 0;
    bool valid = false;
    Rotation node;            // ΠA
    Rotation inclination;     // πA
    Rotation nodePlusGeneral; // ΠA + pA
    Rotation obliquity;       // ε of the date
};

PrecessionAngles computeAngles(Extended jd) {
    const Extended t = (jd - J2000) / 36525.0L / 10.0L;
    const Extended pA = horner(GeneralPrecession, t) * RadPerArcsec;
    const Extended nodeLongitude = horner(NodeLongitude, t);
    const Extended inclination = horner(NodeInclination, t);
    return {jd, true, rotation(nodeLongitude), rotation(inclination),
            rotation(nodeLongitude + pA), rotation(ObliquityOfDate(jd))};
}

struct AngleCache {
    std::array<PrecessionAngles, 2> slots;
    std::size_t next = 0;
};

AngleCache angleCache;

const PrecessionAngles& anglesFor(Extended jd) {
    for (const PrecessionAngles& slot : angleCache.slots)
        if (slot.valid && slot.jd == jd) return slot;
    PrecessionAngles& slot = angleCache.slots[angleCache.next];
    angleCache.next = (angleCache.next + 1) % angleCache.slots.size();
    slot = computeAngles(jd);
    return slot;
}

const Rotation& j2000Obliquity() {
    static const Rotation value = rotation(ObliquityOfDate(J2000));
    return value;
}

}  // namespace

TSpherical PrecessVector(TVector& v, int direction, Extended jd) {
    if (jd == J2000) return VecToSph(v);
    const PrecessionAngles& a = anglesFor(jd);
    const Rotation& eps0 = j2000Obliquity();
    // The obliquity of J2000.0 is needed on the way but only the target
    // equinox's stays cached, so the cache does not flip between two dates
    // on every call.
    if (direction != PrecessToJ2000) {
        v = R1(v, eps0.sine, eps0.cosine);
        v = R3(v, a.node.sine, a.node.cosine);
        v = R1(v, a.inclination.sine, a.inclination.cosine);
        v = R3(v, -a.nodePlusGeneral.sine, a.nodePlusGeneral.cosine);
        SetObliquity(jd);
        v = R1(v, -a.obliquity.sine, a.obliquity.cosine);
    } else {
        v = R1(v, a.obliquity.sine, a.obliquity.cosine);
        v = R3(v, a.nodePlusGeneral.sine, a.nodePlusGeneral.cosine);
        v = R1(v, -a.inclination.sine, a.inclination.cosine);
        v = R3(v, -a.node.sine, a.node.cosine);
        SetObliquity(J2000);
        v = R1(v, -eps0.sine, eps0.cosine);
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
