#include "observing/BodyTrack.h"

#include "astro/SiderealTime.h"
#include "astro/SolarSystem.h"

#include <algorithm>
#include <cmath>

namespace observing {

using astro::Extended;

namespace {

constexpr Extended NodeStep = 1.0L / 24;

// The weights of the four nodes around x (in steps from the second of them)
// in the cubic through them.
std::array<double, 4> cubicWeights(double x) {
    return {-x * (x - 1) * (x - 2) / 6, (x + 1) * (x - 1) * (x - 2) / 2, -(x + 1) * x * (x - 2) / 2,
            (x + 1) * x * (x - 1) / 6};
}

// The node before the instant and the instant's place after it, in steps,
// with a node either side to spare.
std::size_t nodeBefore(Extended jd, Extended firstNode, std::size_t nodes, double& x) {
    const Extended steps = (jd - firstNode) / NodeStep;
    const auto node = static_cast<std::size_t>(
        std::clamp<Extended>(std::floor(steps), 1, static_cast<Extended>(nodes) - 3));
    x = static_cast<double>(steps - static_cast<Extended>(node));
    return node;
}

}  // namespace

void TBodyTrack::placeAt(Extended jdUT, Extended& rightAscension, Extended& declination) const {
    double x = 0;
    const std::size_t node = nodeBefore(jdUT, firstNode_, directions_.size(), x);
    const std::array<double, 4> weights = cubicWeights(x);
    std::array<double, 3> direction{};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 3; ++i) direction[i] += weights[k] * directions_[node - 1 + k][i];
    rightAscension = astro::NormalizePositive(std::atan2(direction[1], direction[0]));
    declination = std::atan2(direction[2], std::hypot(direction[0], direction[1]));
}

astro::TObservedPlace TBodyTrack::horizontalAt(Extended jdUT) const {
    Extended ra = 0, dec = 0;
    placeAt(jdUT, ra, dec);
    const Extended sidereal = astro::GreenwichMeanSiderealTime(jdUT) + equationOfEquinoxes_;
    return astro::ObservedPlaceAt(ra, dec, sidereal, site_);
}

Extended TBodyTrack::diameterAt(Extended jdUT) const {
    double x = 0;
    const std::size_t node = nodeBefore(jdUT, firstNode_, diameters_.size(), x);
    const std::array<double, 4> weights = cubicWeights(x);
    double diameter = 0;
    for (int k = 0; k < 4; ++k) diameter += weights[k] * diameters_[node - 1 + k];
    return diameter;
}

std::vector<TBodyTrack> BodyTracks(const std::vector<astro::TBody>& bodies, const astro::TObserverSite& site,
                                   Extended fromJD, Extended toJD) {
    std::vector<TBodyTrack> tracks(bodies.size());
    // A node before the first instant and two after the last, for the cubic.
    const Extended firstNode = fromJD - NodeStep;
    const int nodes = static_cast<int>(std::ceil((toJD - fromJD) / NodeStep)) + 4;
    // The equation of the equinoxes changes by a millisecond of time a day.
    const Extended equationOfEquinoxes = astro::EquationOfEquinoxes((fromJD + toJD) / 2);
    for (std::size_t b = 0; b < bodies.size(); ++b) {
        tracks[b].body_ = bodies[b];
        tracks[b].site_ = site;
        tracks[b].firstNode_ = firstNode;
        tracks[b].equationOfEquinoxes_ = equationOfEquinoxes;
    }
    for (int n = 0; n < nodes; ++n) {
        const astro::TSolarSystemInstant instant(firstNode + n * NodeStep);
        for (TBodyTrack& track : tracks) {
            const astro::TBodyPlace place = instant.Of(track.body_, site);
            const double ra = static_cast<double>(place.rightAscension);
            const double dec = static_cast<double>(place.declination);
            track.directions_.push_back({std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)});
            track.diameters_.push_back(static_cast<double>(place.diameter));
        }
    }
    return tracks;
}

}  // namespace observing
