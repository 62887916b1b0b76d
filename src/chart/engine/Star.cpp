/*
 * Carries a star from its fixed J2000.0 place to the place for a chart epoch.
 */
#include "chart/engine/Star.h"

#include "chart/engine/EpochPlace.h"

namespace chart {

TStar::TStar(std::string name, double dec, double ra)
    : name_(std::move(name)), dec_(dec), ra_(ra), dec2000_(dec), ra2000_(ra) {}

void TStar::UpdateToEpoch(double jd) {
    // Always starts from the J2000.0 values, so successive epochs never compound.
    const TSkyPlace place = MovedAndPrecessed(ra2000_, dec2000_, pmRA_, pmDec_, jd);
    ra_ = place.RA;
    dec_ = place.Dec;
}

}  // namespace chart
