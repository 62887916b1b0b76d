#pragma once

#include "chart/engine/ChartViewport.h"
#include "chart/render/SkyWindow.h"

#include "astro/ConstellationBoundaries.h"

#include <cstddef>
#include <vector>

// The constellation boundaries as the chart draws them: every edge of every
// polygon cut into steps of about a degree along its arc of constant right
// ascension or declination of the equinox B1875.0, each point precessed to
// the chart epoch. The precessed points are kept until the epoch changes,
// since precessing them costs far more than drawing them.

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
    // Every edge of polygons 1..89 in drawing order, at the epoch; computed
    // again only when the epoch differs from the last call's.
    void SetEpoch(double epochJD);

    const std::vector<TBoundaryEdge>& Edges() const { return edges_; }
    const std::vector<TBoundaryPoint>& Points() const { return points_; }

private:
    void buildJ2000();

    bool built_ = false;
    bool haveEpoch_ = false;
    double epoch_ = 0;
    std::vector<TBoundaryEdge> edges_;
    // The points carried to J2000.0 once; the epoch's points from them.
    std::vector<long double> j2000RA_;
    std::vector<long double> j2000Dec_;
    std::vector<TBoundaryPoint> points_;
};

}  // namespace chart
