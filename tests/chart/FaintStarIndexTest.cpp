// The faint stars a chart draws and hovers come from the table's index on
// J2000.0 places; these compare it with carrying every star to the epoch
// and testing it, on views at the edges of what the index has to get right.
#include "astro/AngleMath.h"
#include "astro/Precession.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/FaintStarTable.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/render/FaintStarIndex.h"
#include "chart/render/SkyWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace chart;

constexpr double RadPerDeg = 3.14159265358979323846 / 180;

double julianDate(double year) { return 2451545.0 + (year - 2000) * 365.25; }

struct TView {
    const char* What;
    double RA, Dec, FieldOfView;
    int Width, Height;
    double Year;
};

// Views where a star could slip through: the image's edge, both poles,
// right ascension 0/360, fast stars, epochs far from J2000.0.
const TView Views[] = {
    {"Pleiades at 2 degrees", 56.75, 24.12, 2, 1280, 960, 2026.9},
    {"north pole, centred off it", 0, 89.9, 2, 1280, 960, 2200},
    {"on the north pole", 180, 90, 5, 800, 600, 1800},
    {"south pole", 317, -89.5, 3, 1280, 960, 1800},
    {"just east of RA 0", 0.2, 10, 2, 1280, 960, 2200},
    {"just west of RA 360", 359.7, -30, 4, 1024, 768, 1800},
    {"the fast star's old place", 269.45, 4.69, 2, 1280, 960, 2200},
    {"the fast star's place in 1800", 269.45, 4.69, 2, 1280, 960, 1800},
    {"year 0", 100, 40, 2, 1280, 960, 0},
    {"year 4000", 250, -60, 3, 1280, 960, 4000},
    {"wide field across RA 0", 10, 70, 40, 1920, 1080, 2100},
    {"a narrow strip", 123, -45, 2, 2000, 40, 2050},
    {"a star from outside the view, ten years on", 150, 20, 2, 1280, 960, 2010},
};

// A reproducible stream of numbers in [0, 1).
class TSequence {
public:
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t state_ = 20261213;
};

TFaintStar star(int id, double ra, double dec, double pmRA, double pmDec) {
    TFaintStar s(id, dec, ra);
    s.SetMagnitude(8 + (id % 30) * 0.1);
    s.SetPMRA(pmRA);
    s.SetPMDec(pmDec);
    return s;
}

// Stars over the whole sky, crowds around every view's centre and at its
// edge, a star as fast as Barnard's and faster ones near the poles.
std::vector<TFaintStar> sampleSky() {
    std::vector<TFaintStar> stars;
    TSequence random;
    const auto motion = [&] { return (random.next() - 0.5) * 0.0006; };  // up to about 1″/yr
    int id = 1;
    for (int i = 0; i < 20000; ++i) {
        const double ra = random.next() * 360, dec = std::asin(2 * random.next() - 1) / RadPerDeg;
        stars.push_back(star(id++, ra, dec, motion(), motion()));
    }
    for (const TView& view : Views) {
        const double reach = view.FieldOfView * std::hypot(view.Width, view.Height) / view.Height / 2;
        // Around the J2000.0 place of the view's centre at its epoch.
        astro::Extended centreRA = astro::DegToRad(view.RA), centreDec = astro::DegToRad(view.Dec);
        astro::PrecessPosition(astro::PrecessToJ2000, centreRA, centreDec, julianDate(view.Year));
        const double ra0 = static_cast<double>(astro::RadToDeg(centreRA));
        const double dec0 = static_cast<double>(centreDec);
        for (int i = 0; i < 400; ++i) {
            // Out to 1.5 times the image's half diagonal, denser at the rim.
            const double distance = reach * (0.8 + 0.7 * random.next()), bearing = random.next() * 360;
            const double d = distance * RadPerDeg, b = bearing * RadPerDeg;
            const double dec = std::asin(std::sin(dec0) * std::cos(d) + std::cos(dec0) * std::sin(d) * std::cos(b));
            const double ra = ra0 + std::atan2(std::sin(b) * std::sin(d) * std::cos(dec0),
                                                   std::cos(d) - std::sin(dec0) * std::sin(dec)) /
                                            RadPerDeg;
            stars.push_back(star(id++, std::fmod(ra + 360, 360), dec / RadPerDeg, motion(), motion()));
        }
    }
    stars.push_back(star(id++, 269.452, 4.6934, -0.000221, 0.002885));  // Barnard's Star, 10.3″/yr
    stars.push_back(star(id++, 0, 89.9999, 0.01, -0.001));               // fast, a hair from the pole
    stars.push_back(star(id++, 359.99999, -89.99, -0.02, 0.002));
    stars.push_back(star(id++, 359.9999, 10.01, 0.005, 0));
    stars.push_back(star(id++, 0, 10, -0.005, 0));
    // 0.2°/yr: its J2000.0 place lies further outside that view than
    // precession alone widens it by.
    stars.push_back(star(id++, 150, 16.5, 0, 0.2));
    return stars;
}

TSkyWindow windowOf(const TView& view) {
    TS2CTransformer transformer;
    transformer.SetScale(view.Height / view.FieldOfView);
    transformer.SetCenterRA(view.RA);
    transformer.SetCenterDec(view.Dec);
    return TSkyWindow(transformer, view.Width, view.Height);
}

// Every star carried to the date one by one, as the chart did before it had an index.
std::vector<TFaintStar> carriedTo(std::vector<TFaintStar> stars, double jd) {
    for (TFaintStar& star : stars) star.UpdateToEpoch(jd);
    return stars;
}

TEST(FaintStarIndex, FindsExactlyTheStarsThatCarryingEveryStarFinds) {
    const std::vector<TFaintStar> stars = sampleSky();
    TFaintStarTable table;
    table.Assign(stars);
    for (const TView& view : Views) {
        SCOPED_TRACE(view.What);
        const double jd = julianDate(view.Year);
        table.SetEpoch(jd);
        const std::vector<TFaintStar> moved = carriedTo(stars, jd);
        const TSkyWindow window = windowOf(view);
        for (const double margin : {0.0, 4.0}) {
            const double limit = window.PointLimit(margin);
            std::vector<int> expected;
            for (std::size_t i = 0; i < moved.size(); ++i)
                if (window.Near(UnitVector(moved[i].RA(), moved[i].Dec()), limit)) expected.push_back(static_cast<int>(i));
            const std::vector<int> found = FaintStarsNear(table, window, margin);
            EXPECT_EQ(found, expected);
            EXPECT_GT(expected.size(), 50u);
            for (int slot : found) {
                const auto index = static_cast<std::size_t>(slot);
                ASSERT_EQ(table.At(index).RA(), moved[index].RA()) << slot;
                ASSERT_EQ(table.At(index).Dec(), moved[index].Dec()) << slot;
            }
        }
    }
}

// The whole sky, as a chart drawn without skipping sees it: every star.
TEST(FaintStarIndex, AWindowOfTheWholeSkyGetsEveryStar) {
    const std::vector<TFaintStar> stars = sampleSky();
    TFaintStarTable table;
    table.Assign(stars);
    table.SetEpoch(julianDate(1900));
    const std::vector<int> found = FaintStarsNear(table, TSkyWindow(), 4);
    ASSERT_EQ(found.size(), stars.size());
    for (std::size_t i = 0; i < found.size(); ++i) ASSERT_EQ(found[i], static_cast<int>(i));
}

// The hover test asks for the stars within a few pixels of the pointer:
// every star whose place at the epoch lies within the radius is among them.
TEST(FaintStarIndex, ASmallCircleHoldsEveryStarWithinIt) {
    const std::vector<TFaintStar> stars = sampleSky();
    TFaintStarTable table;
    table.Assign(stars);
    for (const TView& view : Views) {
        SCOPED_TRACE(view.What);
        const double jd = julianDate(view.Year);
        table.SetEpoch(jd);
        const std::vector<TFaintStar> moved = carriedTo(stars, jd);
        std::vector<TUnitVector> directions;
        for (const TFaintStar& s : moved) directions.push_back(UnitVector(s.RA(), s.Dec()));
        for (std::size_t i = 20000; i < stars.size(); i += 61) {
            const TFaintStar& target = moved[i];
            for (const double radius : {0.0005, 0.01, 0.3}) {
                const std::vector<int> found = table.Near(target.RA(), target.Dec(), radius);
                std::vector<int> within;
                for (std::size_t k = 0; k < stars.size(); ++k)
                    if (Dot(directions[k], directions[i]) >= std::cos(radius * RadPerDeg))
                        within.push_back(static_cast<int>(k));
                ASSERT_FALSE(within.empty());
                for (int k : within)
                    ASSERT_TRUE(std::binary_search(found.begin(), found.end(), k))
                        << "star " << k << " radius " << radius;
            }
        }
    }
}

}  // namespace
