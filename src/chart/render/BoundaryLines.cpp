/*
 * Turns the constellation boundary polygons into drawable points at the chart epoch. buildEdges
 * runs once, on the first SetEpoch. It cuts every polygon edge into one-degree steps and records
 * each edge's span in one flat point list. It also records a circle on the sky around each edge.
 * EdgeMayReach uses that circle and a bound on precession to skip edges a view cannot show.
 * EdgePoints precesses an edge only when asked: once from B1875.0 to J2000.0 for good, then to the
 * epoch once per epoch generation.
 */
#include "chart/render/BoundaryLines.h"

#include "astro/AngleMath.h"
#include "astro/Precession.h"
#include "chart/engine/EpochPlace.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// Corners closer than this in right ascension (degrees) lie on one meridian.
constexpr double MeridianTolerance = 1e-5;
constexpr double DegreesPerHour = 15;

// The B1875.0 frame to J2000.0, long double throughout as the precession
// works.
void toJ2000(const TSkyPoint& point, long double& ra, long double& dec) {
    // Precesses from the B1875.0 Julian date to J2000.0, in radians.
    ra = astro::DegToRad(point.RA);
    dec = astro::DegToRad(point.Dec);
    astro::PrecessPosition(astro::PrecessToJ2000, ra, dec, astro::B1875JD);
}

// Precesses from J2000.0 to the given epoch, then back to degrees.
TSkyPoint fromJ2000(long double ra, long double dec, double epochJD) {
    astro::PrecessPosition(astro::PrecessFromJ2000, ra, dec, epochJD);
    return {static_cast<double>(astro::RadToDeg(ra)), static_cast<double>(astro::RadToDeg(dec))};
}

constexpr double RadPerDeg = 3.14159265358979323846 / 180;
// Degrees of slack on the circles around the edges, for the rounding of
// their directions.
constexpr double ReachSlack = 0.01;

double angleBetween(const TUnitVector& a, const TUnitVector& b) {
    // The half chord's arcsine keeps its accuracy at small angles.
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // The clamp keeps rounding from giving asin a value above 1 for opposite directions.
    return 2 * std::asin(std::min(1.0, std::sqrt(dx * dx + dy * dy + dz * dz) / 2)) / RadPerDeg;
}

// A circle holding every direction: around their normalised mean, out to
// the farthest.
TBoundaryLines::TEdgeCap capAround(const std::vector<TUnitVector>& directions) {
    // Each edge has at least three points, so directions is never empty and front() is valid.
    TUnitVector mean{0, 0, 0};
    for (const TUnitVector& d : directions) {
        mean.x += d.x;
        mean.y += d.y;
        mean.z += d.z;
    }
    const double length = std::sqrt(Dot(mean, mean));
    // Directions that cancel out have no useful mean, so the cap becomes the whole sky (radius
    // 180) and the edge is never skipped.
    if (length < 1e-9) return {directions.front(), 180};
    mean = {mean.x / length, mean.y / length, mean.z / length};
    double radius = 0;
    for (const TUnitVector& d : directions) radius = std::max(radius, angleBetween(mean, d));
    return {mean, radius};
}

}  // namespace

// An edge 10° long gives round(11.5) = 12 steps, and a zero-length edge gives round(1.5) = 2.
int BoundaryEdgeSteps(double lo, double hi) { return static_cast<int>(std::nearbyint(hi - lo + 1.5)); }

std::vector<TSkyPoint> BoundaryEdgePoints(const astro::BoundaryVertex& from, const astro::BoundaryVertex& to) {
    // Vertex right ascensions are in hours.
    double a1 = DegreesPerHour * static_cast<double>(from.RA);
    double a2 = DegreesPerHour * static_cast<double>(to.RA);
    const double d1 = from.Dec, d2 = to.Dec;
    std::vector<TSkyPoint> points;
    // Along a meridian the points run from the lower declination up, whichever end is `from`.
    if (std::fabs(a2 - a1) <= MeridianTolerance) {
        const double lo = std::min(d1, d2), hi = std::max(d1, d2);
        const int n = BoundaryEdgeSteps(lo, hi);
        const float step = static_cast<float>((hi - lo) / n);
        points.reserve(static_cast<std::size_t>(n) + 1);
        for (int t = 0; t <= n; ++t) points.push_back({a1, lo + t * static_cast<double>(step)});
        return points;
    }
    // 350° to 10° becomes −10° to 10°: 20° long, round(21.5) = 22 steps, instead of 340° the long
    // way.
    if (std::fabs(a1 - a2) >= 180) {
        if (a1 > 180) a1 -= 360;
        else a2 -= 360;
    }
    const double lo = std::min(a1, a2), hi = std::max(a1, a2);
    const int n = BoundaryEdgeSteps(lo, hi);
    const float step = static_cast<float>((hi - lo) / n);
    points.reserve(static_cast<std::size_t>(n) + 1);
    // A parallel keeps the declination of `from` at every point.
    for (int t = 0; t <= n; ++t) points.push_back({lo + t * static_cast<double>(step), d1});
    return points;
}

TSkyPoint PrecessBoundaryPoint(const TSkyPoint& b1875, double epochJD) {
    long double ra, dec;
    toJ2000(b1875, ra, dec);
    return fromJ2000(ra, dec, epochJD);
}

void TBoundaryLines::buildEdges() {
    // In `start`, polygon k's vertices run from start[k] up to start[k + 1] − 1, with k counting
    // from 1.
    const auto vertices = astro::ConstellationBoundaries();
    const auto start = astro::BoundaryStart();
    for (int k = 1; k <= astro::BoundaryPolygonCount; ++k) {
        const int first = start[static_cast<std::size_t>(k)];
        const int last = start[static_cast<std::size_t>(k) + 1] - 1;
        for (int i = first; i <= last; ++i) {
            // The last vertex joins back to the first, which closes the polygon.
            const int j = i == last ? first : i + 1;
            const std::vector<TSkyPoint> edge =
                BoundaryEdgePoints(vertices[static_cast<std::size_t>(i)], vertices[static_cast<std::size_t>(j)]);
            // Records the offset before the insert, so First indexes this edge's first point in
            // b1875_.
            edges_.push_back({b1875_.size(), edge.size()});
            std::vector<TUnitVector> directions;
            for (const TSkyPoint& point : edge) directions.push_back(UnitVector(point.RA, point.Dec));
            b1875_.insert(b1875_.end(), edge.begin(), edge.end());
            caps_.push_back(capAround(directions));
        }
    }
    j2000RA_.resize(b1875_.size());
    j2000Dec_.resize(b1875_.size());
    // caps_, inJ2000_ and placed_ have one entry per edge, in step with edges_.
    inJ2000_.assign(edges_.size(), false);
    points_.resize(b1875_.size());
    placed_.assign(edges_.size(), 0);
    // The turn from B1875.0 to J2000.0 is that from J2000.0 to B1875.0 backwards.
    fromB1875_ = PrecessionAngle(static_cast<double>(astro::B1875JD));
    built_ = true;
}

void TBoundaryLines::SetEpoch(double epochJD) {
    // Building in SetEpoch means every other method relies on SetEpoch having been called first.
    if (!built_) buildEdges();
    // The same epoch keeps every precessed point.
    if (haveEpoch_ && epoch_ == epochJD) return;
    epoch_ = epochJD;
    haveEpoch_ = true;
    // Bumping the generation marks every edge stale at once, without touching placed_.
    ++generation_;
    // Bounds how far any point can move: B1875.0 to J2000.0 plus J2000.0 to the epoch, with 1% and
    // 0.001° to spare.
    motion_ = (fromB1875_ + PrecessionAngle(epochJD)) * 1.01 + 0.001;
}

bool TBoundaryLines::EdgeMayReach(std::size_t edge, const TUnitVector& center, double limit) const {
    // A limit of −1 or below means the whole sky.
    if (limit <= -1) return true;
    const TEdgeCap& cap = caps_[edge];
    const double distance = angleBetween(center, cap.Center);
    // With a 30° limit, a 2° cap whose centre lies 40° away and 0.5° of motion: 40 − 2 − 0.5 −
    // 0.01 = 37.49 > 30, so the edge is skipped.
    return distance - cap.Radius - motion_ - ReachSlack <= std::acos(std::min(limit, 1.0)) / RadPerDeg;
}

// As fromJ2000, keeping the precessed vector for the direction: it only
// decides which segments lie too far out to be tried, with pixels to spare,
// and saves two sines and cosines a point.
const TBoundaryPoint* TBoundaryLines::EdgePoints(std::size_t edge) {
    const TBoundaryEdge& e = edges_[edge];
    // The J2000.0 form does not depend on the epoch, so it is computed only once per edge.
    if (!inJ2000_[edge]) {
        for (std::size_t i = e.First; i < e.First + e.Count; ++i) toJ2000(b1875_[i], j2000RA_[i], j2000Dec_[i]);
        inJ2000_[edge] = true;
    }
    // An edge last placed under an older generation is precessed again for the current epoch.
    if (placed_[edge] != generation_) {
        for (std::size_t i = e.First; i < e.First + e.Count; ++i) {
            astro::TVector v = astro::SphToVec(j2000RA_[i], j2000Dec_[i]);
            const astro::TSpherical place = astro::PrecessVector(v, astro::PrecessFromJ2000, epoch_);
            points_[i] = {static_cast<double>(astro::RadToDeg(place.longitude)),
                          static_cast<double>(astro::RadToDeg(place.latitude)),
                          {static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)}};
        }
        placed_[edge] = generation_;
    }
    // points_ is sized once in buildEdges, so the returned pointer stays put when other edges are
    // placed.
    return points_.data() + e.First;
}

const std::vector<TBoundaryPoint>& TBoundaryLines::Points() {
    // Places every edge that is not yet current before handing back the whole list.
    for (std::size_t edge = 0; edge < edges_.size(); ++edge) EdgePoints(edge);
    return points_;
}

}  // namespace chart
