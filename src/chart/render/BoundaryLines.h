#pragma once

#include "chart/engine/ChartViewport.h"
#include "chart/render/SkyWindow.h"

#include "astro/ConstellationBoundaries.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The constellation boundaries as the chart draws them: every edge of every
// polygon cut into steps of about a degree along its arc of constant right
// ascension or declination of the equinox B1875.0, each point precessed to
// the chart epoch. The precessed points are kept until the epoch changes,
// since precessing them costs far more than drawing them; only the edges a
// view can reach are precessed.

namespace chart {

// round(hi − lo + 1.5), ties to even: an edge of length hi − lo (degrees)
// gets that many steps, at least two.
int BoundaryEdgeSteps(double lo, double hi);

// The n + 1 points (degrees, B1875.0) of the edge from `from` to `to`, in
// drawing order. An edge along a parallel crossing 0h is taken the short
// way, with right ascensions below 0 on the western side.
std::vector<TSkyPoint> BoundaryEdgePoints(const astro::BoundaryVertex& from, const astro::BoundaryVertex& to);

// A point of the B1875.0 frame carried to the chart epoch, degrees.
TSkyPoint PrecessBoundaryPoint(const TSkyPoint& b1875, double epochJD);

struct TBoundaryPoint {
    double RA = 0;
    double Dec = 0;
    TUnitVector Direction;
};

// One edge: points [First, First + Count) of the point list.
struct TBoundaryEdge {
    std::size_t First = 0;
    std::size_t Count = 0;
};

class TBoundaryLines {
public:
    // Every edge of polygons 1..89 in drawing order, at the epoch. A point
    // is precessed when its edge is first asked for at the epoch.
    void SetEpoch(double epochJD);

    const std::vector<TBoundaryEdge>& Edges() const { return edges_; }
    // Whether any point of the edge at the epoch can lie within the angle
    // whose cosine is `limit` from `center` (a limit of −1 or less: the whole
    // sky); found from the edge's B1875.0 points and the precession.
    bool EdgeMayReach(std::size_t edge, const TUnitVector& center, double limit) const;
    // The edge's points at the epoch.
    const TBoundaryPoint* EdgePoints(std::size_t edge);
    // Every point at the epoch.
    const std::vector<TBoundaryPoint>& Points();

    // The circle on the sky around an edge's B1875.0 points.
    struct TEdgeCap {
        TUnitVector Center;
        double Radius = 0;  // degrees
    };

private:
    void buildEdges();

    bool built_ = false;
    bool haveEpoch_ = false;
    double epoch_ = 0;
    double motion_ = 0;  // the precession to the epoch, degrees, rounded up
    std::uint32_t generation_ = 0;
    std::vector<TBoundaryEdge> edges_;
    std::vector<TEdgeCap> caps_;
    // The generation of the epoch each edge's points were precessed for.
    std::vector<std::uint32_t> placed_;
    double fromB1875_ = 0;  // the precession from B1875.0 to J2000.0, degrees
    // Every point in B1875.0; carried to J2000.0 once, when its edge is
    // first asked for; the epoch's points from those.
    std::vector<TSkyPoint> b1875_;
    std::vector<bool> inJ2000_;
    std::vector<long double> j2000RA_;
    std::vector<long double> j2000Dec_;
    std::vector<TBoundaryPoint> points_;
};

}  // namespace chart
