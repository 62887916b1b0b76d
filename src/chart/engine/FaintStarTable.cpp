#include "chart/engine/FaintStarTable.h"

#include "chart/engine/EpochPlace.h"

#include <algorithm>
#include <array>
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
// The zone entries keep their directions in floats: a cosine a little lower
// than the exact limit lets the rounding never leave a star out.
constexpr double FloatCosineSlack = 1e-6;

int zoneOf(double dec) { return std::clamp(static_cast<int>(std::floor(dec + 90)), 0, 179); }

double reduced(double ra) {
    double r = std::fmod(ra, 360.0);
    if (r < 0) r += 360;
    return r >= 360 ? 0 : r;
}

std::array<double, 3> direction(double ra, double dec) {
    const double a = ra * RadPerDeg, d = dec * RadPerDeg;
    return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

// The angle in degrees of the rotation that precession from J2000.0 to the
// date is: every direction moves by at most that much.
double precessionAngle(double jd) {
    const auto column = [jd](double ra, double dec) {
        const TSkyPlace p = PrecessedFromJ2000(ra, dec, jd);
        return direction(p.RA, p.Dec);
    };
    const double trace = column(0, 0)[0] + column(90, 0)[1] + column(0, 90)[2];
    return std::acos(std::clamp((trace - 1) / 2, -1.0, 1.0)) / RadPerDeg;
}

}  // namespace

void TFaintStarTable::Assign(std::vector<TFaintStar> stars) {
    stars_ = std::move(stars);
    stars_.shrink_to_fit();
    placed_.assign(stars_.size(), 0);
    ++generation_;
    motion_ = -1;

    std::vector<int> zoneOfStar(stars_.size());
    zoneStart_.assign(ZoneCount + 1, 0);
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        zoneOfStar[i] = zoneOf(stars_[i].Dec2000());
        ++zoneStart_[static_cast<std::size_t>(zoneOfStar[i]) + 1];
    }
    std::partial_sum(zoneStart_.begin(), zoneStart_.end(), zoneStart_.begin());
    entries_.assign(stars_.size(), {});
    std::vector<std::size_t> next(zoneStart_.begin(), zoneStart_.end() - 1);
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        const TFaintStar& star = stars_[i];
        const auto v = direction(star.RA2000(), star.Dec2000());
        entries_[next[static_cast<std::size_t>(zoneOfStar[i])]++] = {
            static_cast<float>(reduced(star.RA2000())), static_cast<float>(v[0]), static_cast<float>(v[1]),
            static_cast<float>(v[2]), static_cast<std::int32_t>(i)};
    }
    for (int z = 0; z < ZoneCount; ++z)
        std::sort(entries_.begin() + static_cast<std::ptrdiff_t>(zoneStart_[static_cast<std::size_t>(z)]),
                  entries_.begin() + static_cast<std::ptrdiff_t>(zoneStart_[static_cast<std::size_t>(z) + 1]),
                  [](const TZoneEntry& a, const TZoneEntry& b) { return a.RA < b.RA; });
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
double TFaintStarTable::largestProperMotion(double years) const {
    const double t = std::fabs(years);
    double largest = 0;
    for (const TFaintStar& star : stars_) {
        const double dDec = std::fabs(star.PMDec()) * t;
        double bound = dDec;
        const double cosDec = std::fabs(std::cos(star.Dec2000() * RadPerDeg));
        if (cosDec >= PoleCosine) bound += std::fabs(star.PMRA()) * t / cosDec * (cosDec + dDec * RadPerDeg);
        largest = std::max(largest, bound);
    }
    return largest;
}

double TFaintStarTable::LargestMotion() const {
    if (motion_ < 0) {
        const double years = (epoch_ - ProperMotionEpochJD) / DaysPerYear;
        motion_ = std::min(360.0, (precessionAngle(epoch_) + largestProperMotion(years)) * 1.01 + 0.001);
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
    const auto c = direction(ra, dec);
    const double limit = std::cos(reach * RadPerDeg) - FloatCosineSlack;
    const double centerRA = reduced(ra);
    // The right ascensions a cap of this radius spans, unless it holds a pole.
    double halfWidth = 180;
    if (reach < 90 && std::fabs(dec) + reach < 89.5) {
        const double ratio = std::sin(reach * RadPerDeg) / std::cos(dec * RadPerDeg);
        if (ratio < 1) halfWidth = std::asin(ratio) / RadPerDeg + 0.5;
    }
    const auto collect = [&](std::size_t zone, double from, double to) {
        const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(zoneStart_[zone]);
        const auto last = entries_.begin() + static_cast<std::ptrdiff_t>(zoneStart_[zone + 1]);
        auto it = std::lower_bound(first, last, from, [](const TZoneEntry& e, double r) { return e.RA < r; });
        for (; it != last && it->RA <= to; ++it)
            if (it->x * c[0] + it->y * c[1] + it->z * c[2] >= limit) result.push_back(it->Slot);
    };
    for (int z = zoneOf(dec - reach - 1); z <= zoneOf(dec + reach + 1); ++z) {
        const auto zone = static_cast<std::size_t>(z);
        if (halfWidth >= 180) {
            collect(zone, 0, 360);
            continue;
        }
        const double from = centerRA - halfWidth, to = centerRA + halfWidth;
        if (from < 0) {
            collect(zone, from + 360, 360);
            collect(zone, 0, to);
        } else if (to >= 360) {
            collect(zone, from, 360);
            collect(zone, 0, to - 360);
        } else {
            collect(zone, from, to);
        }
    }
    std::sort(result.begin(), result.end());
    for (int slot : result) At(static_cast<std::size_t>(slot));
    return result;
}

}  // namespace chart
