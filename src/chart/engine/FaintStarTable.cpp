#include "chart/engine/FaintStarTable.h"

#include "chart/engine/EpochPlace.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace chart {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double RadPerDeg = Pi / 180;
constexpr double DaysPerYear = 365.25;
// Below this |cos δ| proper motion does not move the right ascension (as in
// MovedAndPrecessed).
constexpr double PoleCosine = 1e-12;

int zoneOf(double dec) { return std::clamp(static_cast<int>(std::floor(dec + 90)), 0, 179); }

double reduced(double ra) {
    double r = std::fmod(ra, 360.0);
    if (r < 0) r += 360;
    return r >= 360 ? 0 : r;
}

}  // namespace

// A star without a finite place goes to the first cell: the exact test of
// whoever asks leaves it out.
int TFaintStarTable::cellOf(const TFaintStar& star) {
    const double ra = reduced(star.RA2000()), dec = star.Dec2000();
    if (!std::isfinite(ra) || !std::isfinite(dec)) return 0;
    return zoneOf(dec) * CellsPerZone + std::min(CellsPerZone - 1, static_cast<int>(ra));
}

void TFaintStarTable::Assign(std::vector<TFaintStar> stars) {
    stars_ = std::move(stars);
    placed_.assign(stars_.size(), 0);
    ++generation_;
    motion_ = -1;
    motionRates_.reset();

    // A counting sort of the stars into their cells, each cell in file order.
    std::vector<std::int32_t> cells(stars_.size());
    cellStart_.assign(ZoneCount * CellsPerZone + 1, 0);
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        cells[i] = cellOf(stars_[i]);
        ++cellStart_[static_cast<std::size_t>(cells[i]) + 1];
    }
    std::partial_sum(cellStart_.begin(), cellStart_.end(), cellStart_.begin());
    cellSlots_.assign(stars_.size(), 0);
    std::vector<std::int32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < stars_.size(); ++i)
        cellSlots_[static_cast<std::size_t>(next[static_cast<std::size_t>(cells[i])]++)] =
            static_cast<std::int32_t>(i);
}

void TFaintStarTable::Assign(std::vector<TFaintStar> stars, TMotionRates ratesOfAll) {
    Assign(std::move(stars));
    motionRates_ = ratesOfAll;
}

void TFaintStarTable::SetEpoch(double jd) {
    if (jd == epoch_) return;
    epoch_ = jd;
    ++generation_;
    motion_ = -1;
}

void TFaintStarTable::place(std::size_t i) const {
    stars_[i].UpdateToEpoch(epoch_);
    placed_[i] = generation_;
}

// A star moves by its proper motion from (α, δ) to (α + Δα, δ + Δδ): along
// its hour circle by |Δδ|, then along a parallel whose cosine differs from
// cos δ by at most |Δδ| in radians, so by at most |Δα| (|cos δ| + |Δδ|).
// Over t years that is (|μδ| + |μα*|) t + |μα*| |μδ| / |cos δ| t² in
// radians per degree; the two coefficients' largest values bound every star.
void TFaintStarTable::AddMotion(TMotionRates& rates, const TFaintStar& star) {
    const double pmDec = std::fabs(star.PMDec()), pmRA = std::fabs(star.PMRA());
    rates.Linear = std::max(rates.Linear, pmDec + pmRA);
    const double cosDec = std::fabs(std::cos(star.Dec2000() * RadPerDeg));
    if (cosDec >= PoleCosine) rates.Square = std::max(rates.Square, pmRA * pmDec / cosDec);
}

double TFaintStarTable::largestProperMotion(double years) const {
    if (!motionRates_) {
        TMotionRates rates;
        for (const TFaintStar& star : stars_) AddMotion(rates, star);
        motionRates_ = rates;
    }
    const double t = std::fabs(years);
    return motionRates_->Linear * t + motionRates_->Square * RadPerDeg * t * t;
}

double TFaintStarTable::LargestMotion() const {
    if (motion_ < 0) {
        const double years = (epoch_ - ProperMotionEpochJD) / DaysPerYear;
        motion_ = std::min(360.0, (PrecessionAngle(epoch_) + largestProperMotion(years)) * 1.01 + 0.001);
    }
    return motion_;
}

std::vector<int> TFaintStarTable::Near(double ra, double dec, double radius) const {
    std::vector<int> result;
    const double reach = radius + LargestMotion();
    if (!(reach < 180)) {
        result.resize(stars_.size());
        std::iota(result.begin(), result.end(), 0);
        for (std::size_t i = 0; i < stars_.size(); ++i) At(i);
        return result;
    }
    const double centerRA = reduced(ra);
    // The right ascensions a cap of this radius spans, unless it holds a pole.
    double halfWidth = 180;
    if (reach < 90 && std::fabs(dec) + reach < 89.5) {
        const double ratio = std::sin(reach * RadPerDeg) / std::cos(dec * RadPerDeg);
        if (ratio < 1) halfWidth = std::asin(ratio) / RadPerDeg + 0.5;
    }
    // Whole cells from the one holding `from` to the one holding `to`.
    const auto collect = [&](int zone, double from, double to) {
        const int first = zone * CellsPerZone + std::clamp(static_cast<int>(std::floor(from)), 0, CellsPerZone - 1);
        const int last = zone * CellsPerZone + std::clamp(static_cast<int>(std::floor(to)), 0, CellsPerZone - 1);
        result.insert(result.end(), cellSlots_.begin() + cellStart_[static_cast<std::size_t>(first)],
                      cellSlots_.begin() + cellStart_[static_cast<std::size_t>(last) + 1]);
    };
    for (int z = zoneOf(dec - reach - 1); z <= zoneOf(dec + reach + 1); ++z) {
        const double from = centerRA - halfWidth, to = centerRA + halfWidth;
        if (halfWidth >= 180) {
            collect(z, 0, 360);
        } else if (from < 0) {
            collect(z, from + 360, 360);
            collect(z, 0, to);
        } else if (to >= 360) {
            collect(z, from, 360);
            collect(z, 0, to - 360);
        } else {
            collect(z, from, to);
        }
    }
    std::sort(result.begin(), result.end());
    for (int slot : result) At(static_cast<std::size_t>(slot));
    return result;
}

}  // namespace chart
