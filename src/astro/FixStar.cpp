#include "astro/FixStar.h"

#include "astro/Aberration.h"
#include "astro/ApparentPlace.h"
#include "astro/Constellations.h"
#include "astro/Coordinates.h"
#include "astro/Nutation.h"
#include "astro/Precession.h"
#include "astro/SolarPosition.h"

#include <cmath>

namespace astro {

namespace {

// Below this |cos δ| the catalogue place is taken to be at a pole, where a
// rate in right ascension cannot be turned into a change of α.
constexpr Extended PoleCosine = 1e-12L;

}  // namespace

TFixStar::TFixStar() = default;

void TFixStar::SetCatalogRA(Extended ra) { catalogRA_ = ra; }

void TFixStar::SetCatalogDec(Extended dec) { catalogDec_ = dec; }

void TFixStar::SetProperMotionRA(Extended arcsecondsPerYear) { properMotionRA_ = arcsecondsPerYear; }

void TFixStar::SetProperMotionDec(Extended arcsecondsPerYear) {
    properMotionDec_ = arcsecondsPerYear;
}

void TFixStar::SetParallax(Extended arcseconds) { parallax_ = arcseconds; }

void TFixStar::SetRadialVelocity(Extended kmPerSecond) { radialVelocity_ = kmPerSecond; }

void TFixStar::SetMagnitude(Extended magnitude) { magnitude_ = magnitude; }

void TFixStar::SetHRNumber(std::int32_t number) { hrNumber_ = number; }

void TFixStar::SetStarName(const std::string& name) { starName_ = name; }

void TFixStar::SetConstellation(const std::string& text) {
    const auto index = static_cast<std::size_t>(ConstellationIndex(text));
    constellationAbbr_ = std::string(astro::ConstellationAbbr[index]);
    constellationName_ = std::string(astro::ConstellationName[index]);
}

void TFixStar::SetNutation(bool apply) { applyNutation_ = apply; }

void TFixStar::SetAberration(bool apply) { applyAberration_ = apply; }

void TFixStar::SetPrecession(bool apply) { applyPrecession_ = apply; }

void TFixStar::movedInSpace(Extended jd, Extended years, Extended& ra, Extended& dec) const {
    // The parallax and the aberration both come from where the Earth is
    // and how it moves: a mean place, without aberration, is seen from
    // the Sun.
    std::array<double, 3> earth{};
    if (applyPrecession_ && applyAberration_) {
        const TVector e = EarthHeliocentricJ2000(jd);
        earth = {static_cast<double>(e.x), static_cast<double>(e.y), static_cast<double>(e.z)};
    }
    const std::array<double, 3> p = StarDirectionAt(StarDirectionOf(*this), static_cast<double>(years), earth);
    const TSpherical place = VecToSph({p[0], p[1], p[2]});
    ra = place.longitude;
    dec = place.latitude;
}

void TFixStar::Calculate(Extended jd) {
    positionDate_ = jd;
    const Extended years = (jd - ProperMotionEpoch) / DaysPerYear;

    Extended ra = 0;
    Extended dec = 0;
    if (parallax_ > 0) [[unlikely]] {
        movedInSpace(jd, years, ra, dec);
    } else {
        // The catalogue's rate in right ascension is the projected motion
        // cos δ · dα/dt. Added to α as it stands it would put stars far from the
        // equator in the wrong place (Polaris several seconds of time off within
        // decades), so it is divided by cos δ first.
        Extended raRate = properMotionRA_;
        const Extended cosDec = std::cos(catalogDec_);
        if (std::fabs(cosDec) >= PoleCosine) raRate /= cosDec;

        ra = catalogRA_ + DegToRad(years * raRate / 3600);
        dec = catalogDec_ + DegToRad(years * properMotionDec_ / 3600);
    }

    if (applyPrecession_) {
        SetObliquity(jd);
        TVector v = SphToVec(ra, dec, 1);
        TSpherical place = PrecessVector(v, PrecessFromJ2000, jd);
        if (applyNutation_) {
            ApplyNutation(v, jd);
            place = VecToSph(v);
        }
        ra = place.longitude;
        dec = place.latitude;
        if (applyAberration_) ApplyAberration(ra, dec, jd);
    }

    raOfDate_ = NormalizePositive(ra);
    // A hair below zero plus 2π rounds to 2π itself, which belongs to 0h.
    if (raOfDate_ >= TwoPi) raOfDate_ = 0;
    decOfDate_ = NormalizeSigned(dec);
}

}  // namespace astro
