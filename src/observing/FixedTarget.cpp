/*
 * Turns a chart's deep-sky object into a target, named and placed as the Tonight list gives it. It
 * then loads that place into a TFixStar, so the star code computes the target's place of the date.
 */
#include "observing/FixedTarget.h"

#include "astro/AngleMath.h"
#include "astro/CalendarDate.h"
#include "observing/TonightList.h"

namespace observing {

TFixedTarget FixedTargetOf(const chart::TDeepSkyObject& object) {
    // Only the designation, the name and the J2000 place of the listed entry are used.
    const TTonightDeepSky listed = TonightDeepSkyOf(object, -1);
    return {listed.designation, listed.name, listed.ra2000, listed.dec2000};
}

std::string FixedTargetTitle(const TFixedTarget& target) {
    // An empty name, or one equal to the designation, would only repeat the designation.
    if (target.name.empty() || target.name == target.designation) return target.designation;
    return target.designation + ", " + target.name;
}

void LoadFixedTarget(astro::TFixStar& star, const TFixedTarget& target) {
    star.SetCatalogRA(astro::DegToRad(static_cast<astro::Extended>(target.ra2000)));
    star.SetCatalogDec(astro::DegToRad(static_cast<astro::Extended>(target.dec2000)));
    // Every motion is zeroed, so the catalogue place holds at every epoch.
    star.SetProperMotionRA(0);
    star.SetProperMotionDec(0);
    star.SetParallax(0);
    star.SetRadialVelocity(0);
    star.SetConstellation(std::string());
    star.SetMagnitude(0);
    star.SetHRNumber(0);
    star.SetStarName(FixedTargetTitle(target));
    star.SetNutation(true);
    star.Calculate(astro::J2000);
}

}  // namespace observing
