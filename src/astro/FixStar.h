#pragma once

#include "astro/AngleMath.h"

#include <cstdint>
#include <string>

// One catalogue star carried from its catalogue place (equator and equinox
// J2000.0, epoch 2000.0) to its place at another date: linear proper motion,
// precession to the equator and equinox of the date and, optionally,
// nutation and annual aberration. A star whose parallax is known moves on a
// straight line in space instead (its proper motion and radial velocity) and
// is seen, with the aberration, from the Earth's place: annual parallax.

namespace astro {

// Catalogue proper motions count from 2000 January 1, 0h, in Julian years.
inline constexpr Extended ProperMotionEpoch = 2451544.5L;
inline constexpr Extended DaysPerYear = 365.25L;

class TFixStar {
public:
    // A star in Taurus (HR 1165) until the setters say otherwise.
    TFixStar();

    void SetCatalogRA(Extended ra);
    void SetCatalogDec(Extended dec);
    // Arcseconds per Julian year; the right-ascension rate is the catalogue's
    // projected motion cos δ · dα/dt, as catalogues give it.
    void SetProperMotionRA(Extended arcsecondsPerYear);
    void SetProperMotionDec(Extended arcsecondsPerYear);
    // Arcseconds; one ≤ 0 counts as unknown, and the star then keeps the
    // place of its proper motion alone.
    void SetParallax(Extended arcseconds);
    // Kilometres per second, positive receding; it moves the star only
    // together with a parallax, which gives its distance.
    void SetRadialVelocity(Extended kmPerSecond);
    void SetMagnitude(Extended magnitude);
    void SetHRNumber(std::int32_t number);
    void SetStarName(const std::string& name);
    // Looks the text up as abbreviation, name or genitive; a text that names
    // no constellation leaves both texts empty.
    void SetConstellation(const std::string& text);
    void SetNutation(bool apply);
    void SetAberration(bool apply);
    // Without precession neither nutation nor aberration is applied.
    void SetPrecession(bool apply);

    // Computes RAOfDate and DecOfDate for the Julian date, always starting
    // again from the catalogue values. Setters never recompute.
    void Calculate(Extended jd);

    Extended CatalogDec() const { return catalogDec_; }
    Extended CatalogRA() const { return catalogRA_; }
    Extended ProperMotionRA() const { return properMotionRA_; }
    Extended ProperMotionDec() const { return properMotionDec_; }
    Extended Parallax() const { return parallax_; }
    Extended RadialVelocity() const { return radialVelocity_; }
    Extended PositionDate() const { return positionDate_; }
    Extended Magnitude() const { return magnitude_; }
    const std::string& StarName() const { return starName_; }
    const std::string& ConstellationAbbr() const { return constellationAbbr_; }
    std::int32_t HRNumber() const { return hrNumber_; }
    bool ApplyNutationFlag() const { return applyNutation_; }
    // In [−π, π].
    Extended DecOfDate() const { return decOfDate_; }
    // In [0, 2π).
    Extended RAOfDate() const { return raOfDate_; }
    bool ApplyAberrationFlag() const { return applyAberration_; }
    bool ApplyPrecessionFlag() const { return applyPrecession_; }
    const std::string& ConstellationName() const { return constellationName_; }

private:
    // The place on the J2000 equator of a star with a parallax, that many
    // years after the catalogue epoch.
    void movedInSpace(Extended jd, Extended years, Extended& ra, Extended& dec) const;

    Extended catalogDec_ = 0.420712L;
    Extended catalogRA_ = 0.992591L;
    Extended properMotionRA_ = 0.0013L;
    Extended properMotionDec_ = -0.047L;
    Extended parallax_ = 0;
    Extended radialVelocity_ = 0;
    Extended positionDate_ = 2451544.5L;
    Extended magnitude_ = 2.87L;
    std::string starName_ = "Korvane";
    std::string constellationAbbr_ = "Tau";
    std::int32_t hrNumber_ = 1165;
    bool applyNutation_ = true;
    Extended decOfDate_ = 0.420712L;
    Extended raOfDate_ = 0.992591L;
    bool applyAberration_ = true;
    bool applyPrecession_ = true;
    std::string constellationName_ = "Taurus";
};

}  // namespace astro
