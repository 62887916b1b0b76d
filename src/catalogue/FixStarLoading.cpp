/*
 * Copies one catalogue row into a fixed star through its setters, treating each absent value as
 * zero or no text, and only then has the star compute its place.
 */
#include "catalogue/FixStarLoading.h"

#include "astro/FixStar.h"
#include "catalogue/StarTexts.h"

namespace catalogue {

void LoadFixStar(astro::TFixStar& star, const TStarRow& row, bool applyNutation, astro::Extended jd) {
    star.SetCatalogRA(row.FRA.value_or(0));
    star.SetCatalogDec(row.FDEC.value_or(0));
    star.SetProperMotionRA(row.pmRA.value_or(0));
    star.SetProperMotionDec(row.pmDEC.value_or(0));
    star.SetParallax(row.Parallax.value_or(0));
    star.SetRadialVelocity(row.RadVel.value_or(0));
    star.SetConstellation(row.Con.value_or(std::string()));
    star.SetMagnitude(row.Vmag.value_or(0));
    star.SetHRNumber(row.HR.value_or(0));
    star.SetStarName(StarDisplayName(row));
    star.SetNutation(applyNutation);
    // Called after every setter, so the place is computed from this row's values and the nutation
    // choice just given.
    star.Calculate(jd);
}

}  // namespace catalogue
