#include "chart/engine/FaintStar.h"

#include "chart/engine/EpochPlace.h"
#include "chart/engine/TypedValueReader.h"

namespace chart {

TFaintStar::TFaintStar(std::int32_t id, double dec, double ra)
    : dec_(dec), ra_(ra), dec2000_(dec), ra2000_(ra), id_(id) {}

// The record gives the declination before the right ascension. Reads are
// sequenced by the statements, not left to the order of initialisers.
TFaintStar::TFaintStar(TTypedValueReader& reader) : TFaintStar(0, 0, 0) {
    id_ = reader.ReadInteger();
    dec2000_ = reader.ReadFloat();
    ra2000_ = reader.ReadFloat();
    magnitude_ = reader.ReadFloat();
    pmDec_ = reader.ReadFloat();
    pmRA_ = reader.ReadFloat();
    dec_ = dec2000_;
    ra_ = ra2000_;
}

void TFaintStar::UpdateToEpoch(double jd) {
    const TSkyPlace place = MovedAndPrecessed(ra2000_, dec2000_, pmRA_, pmDec_, jd);
    ra_ = place.RA;
    dec_ = place.Dec;
}

}  // namespace chart
