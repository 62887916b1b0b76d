#pragma once

#include "chart/engine/FaintStar.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The faint stars of faint.dat in one flat array, in file order, with an
// index on their J2000.0 places: cells of one degree in declination by one
// in right ascension. A chart draws a few hundred of the 117,000
// stars, so a star is carried to the chart epoch only when a query or At
// asks for it; a change of epoch costs nothing until then. Not for use from
// two threads at once (the places are filled in on demand).

namespace chart {

class TFaintStarTable {
public:
    // The stars of the file in its order; their places at the epoch follow
    // on demand.
    void Assign(std::vector<TFaintStar> stars);

    // The bounds on proper motion that LargestMotion works from.
    struct TMotionRates {
        double Linear = 0;  // degrees per year
        double Square = 0;  // degrees per year squared, before the factor π/180
    };
    // Widens `rates` to bound the star's motion too.
    static void AddMotion(TMotionRates& rates, const TFaintStar& star);
    // Only some of a file's stars, in its order (their numbers here are
    // their places in `stars`), with the motion rates of all its stars: the
    // stars a chart of one part of the sky can show, without the memory of
    // the others. Near answers for that part only.
    void Assign(std::vector<TFaintStar> stars, TMotionRates ratesOfAll);
    void Clear() { Assign({}); }

    std::size_t Size() const { return stars_.size(); }
    bool Empty() const { return stars_.empty(); }

    double Epoch() const { return epoch_; }
    void SetEpoch(double jd);

    // Star i with its place at the epoch.
    const TFaintStar& At(std::size_t i) const {
        if (placed_[i] != generation_) place(i);
        return stars_[i];
    }

    // Numbers, ascending, of every star whose place at the epoch may lie
    // within `radius` degrees of (ra, dec) of the epoch, each brought to the
    // epoch; a few beyond it may come too, never one within it left out. A
    // radius of 180 or more gives every star.
    std::vector<int> Near(double ra, double dec, double radius) const;

    // The farthest any star moves between its J2000.0 place and its place at
    // the epoch (proper motion and precession), in degrees, generously
    // rounded up.
    double LargestMotion() const;

private:
    // Cells of one degree in declination by one in right ascension.
    static constexpr int ZoneCount = 180;
    static constexpr int CellsPerZone = 360;

    static int cellOf(const TFaintStar& star);
    void place(std::size_t i) const;
    double largestProperMotion(double years) const;

    mutable std::vector<TFaintStar> stars_;
    // The generation of the epoch each star's place was computed for.
    mutable std::vector<std::uint32_t> placed_;
    std::uint32_t generation_ = 1;
    double epoch_ = 2451545.0;
    mutable double motion_ = -1;  // LargestMotion for the epoch; < 0: not yet known
    mutable std::optional<TMotionRates> motionRates_;  // of all stars; found once
    // The star numbers of every cell, cell after cell, zone by zone; cell c
    // holds cellSlots_[cellStart_[c] .. cellStart_[c + 1]).
    std::vector<std::int32_t> cellSlots_;
    std::vector<std::int32_t> cellStart_;
};

}  // namespace chart
