#include "astro/BodyRiseTransitSet.h"

#include "astro/SolarSystem.h"

namespace astro {

namespace {

// The place of the last instant asked, since the place and the horizon
// altitude are asked for the same instants.
class TBodyPlaceMemo {
public:
    TBodyPlaceMemo(TBody body, const TObserverSite& site) : body_(body), site_(site) {}

    const TBodyPlace& at(Extended jdUT) {
        if (!jd_ || *jd_ != jdUT) {
            place_ = TSolarSystemInstant(jdUT).Of(body_, site_);
            jd_ = jdUT;
        }
        return place_;
    }

private:
    TBody body_;
    TObserverSite site_;
    std::optional<Extended> jd_;
    TBodyPlace place_;
};

}  // namespace

Extended BodyHorizonAltitude(TBody body, Extended apparentDiameter) {
    if (body == TBody::Sun || body == TBody::Moon) return StarHorizonAltitude - apparentDiameter / 2;
    return StarHorizonAltitude;
}

TStarEvents BodyRiseTransitSet(TBody body, const TObserverSite& site, Extended afterJD) {
    TBodyPlaceMemo memo(body, site);
    const TPlaceAtInstant placeAt = [&memo](Extended jd) {
        const TBodyPlace& place = memo.at(jd);
        return TApparentPlace{.rightAscension = place.rightAscension, .declination = place.declination};
    };
    const THorizonAtInstant horizonAt = [&memo, body](Extended jd) {
        return BodyHorizonAltitude(body, memo.at(jd).diameter);
    };
    return StarRiseTransitSet(placeAt, site, afterJD, horizonAt);
}

}  // namespace astro
