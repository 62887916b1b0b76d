#include "RenderScene.h"

#include "astro/IsoTime.h"
#include "astro/SolarSystem.h"
#include "chart/render/SolarSystemLayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace chart;
using namespace chart::testing;

constexpr double DegreesPerRadian = 180 / std::numbers::pi;

// The point `distance` degrees from (ra, dec) along the great circle
// towards (toRA, toDec): what the sunward side of the Moon looks at.
QPointF towards(TS2CTransformer& transformer, double ra, double dec, double toRA, double toDec, double distance) {
    const double a1 = ra / DegreesPerRadian, d1 = dec / DegreesPerRadian;
    const double a2 = toRA / DegreesPerRadian, d2 = toDec / DegreesPerRadian;
    const double heading = std::atan2(std::cos(d2) * std::sin(a2 - a1),
                                      std::sin(d2) * std::cos(d1) - std::cos(d2) * std::sin(d1) * std::cos(a2 - a1));
    const double s = distance / DegreesPerRadian;
    const double d = std::asin(std::sin(d1) * std::cos(s) + std::cos(d1) * std::sin(s) * std::cos(heading));
    const double a = a1 + std::atan2(std::sin(heading) * std::sin(s) * std::cos(d1), std::cos(s) - std::sin(d1) * std::sin(d));
    transformer.SetPoint(a * DegreesPerRadian, d * DegreesPerRadian);
    return QPointF(transformer.X(), transformer.Y());
}

// The Moon at its four phases of December 2026, the chart centred on it:
// the lit part covers the share of the disc its phase says and lies on
// the Sun's side, the dark part away from it.
TEST(SolarSystemLayer, TheMoonIsLitOnTheSunsSide) {
    const struct {
        const char* name;
        const char* time;
        double minLit, maxLit;  // share of the disc
        bool sided;             // a half Moon: which half is lit
    } phases[] = {
        {"new", "2026-12-09T00:00Z", 0, 0.03, false},
        {"first quarter", "2026-12-17T06:00Z", 0.4, 0.6, true},
        {"full", "2026-12-24T00:00Z", 0.95, 1.01, false},
        {"last quarter", "2026-12-31T00:00Z", 0.4, 0.6, true},
    };
    RenderScene scene({catalogueStar(1, 0, 0, 4)});
    scene.Only({ceSolarSystem});
    scene.Elements.SetBodyColor(astro::TBody::Moon, Green);
    scene.Elements.SetBodyColor(astro::TBody::Sun, Red);
    for (const auto& phase : phases) {
        const double jd = static_cast<double>(astro::ParseIsoTime(phase.time));
        scene.Sky.SetEpoch(jd);
        const astro::TSolarSystemInstant instant(jd);
        const astro::TBodyPlace moon = instant.Of(astro::TBody::Moon);
        const astro::TBodyPlace sun = instant.Of(astro::TBody::Sun);
        const double ra = static_cast<double>(moon.rightAscension) * DegreesPerRadian;
        const double dec = static_cast<double>(moon.declination) * DegreesPerRadian;
        scene.Center(ra, dec);
        const QImage image = scene.Render(400, 400, 2);
        const QPoint centre = scene.PixelOf(image, ra, dec);
        const double r = static_cast<double>(moon.diameter) * DegreesPerRadian * 200 / 2;
        ASSERT_GT(r, 40) << phase.name;

        double lit = 0, sumX = 0, sumY = 0;
        const QRect box(centre.x() - r - 2, centre.y() - r - 2, 2 * r + 4, 2 * r + 4);
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (pixelsOf(image, QRect(x, y, 1, 1), 1) == 1) {
                    ++lit;
                    sumX += x - centre.x();
                    sumY += y - centre.y();
                }
        const double share = lit / (std::numbers::pi * r * r);
        EXPECT_GE(share, phase.minLit) << phase.name;
        EXPECT_LE(share, phase.maxLit) << phase.name;
        if (!phase.sided) continue;
        const double sunRA = static_cast<double>(sun.rightAscension) * DegreesPerRadian;
        const double sunDec = static_cast<double>(sun.declination) * DegreesPerRadian;
        const QPointF sunward = towards(scene.Transformer, ra, dec, sunRA, sunDec, 0.5) -
                                QPointF(centre.x() - image.width() / 2, centre.y() - image.height() / 2);
        const QPointF lightCentre(sumX / lit, sumY / lit);
        // The lit half's centre of area lies 4r/3π from the disc's centre.
        const double along = QPointF::dotProduct(lightCentre, sunward) / std::hypot(sunward.x(), sunward.y());
        EXPECT_GT(along, 0.3 * r) << phase.name;
    }
}

// The layer switch: off, nothing of it is drawn.
TEST(SolarSystemLayer, SwitchedOffDrawsNothing) {
    RenderScene scene({catalogueStar(1, 0, 0, 4)});
    const double jd = static_cast<double>(astro::ParseIsoTime("2026-12-24T00:00Z"));
    scene.Sky.SetEpoch(jd);
    const astro::TBodyPlace moon = astro::BodyPlace(astro::TBody::Moon, jd);
    scene.Center(static_cast<double>(moon.rightAscension) * DegreesPerRadian,
                 static_cast<double>(moon.declination) * DegreesPerRadian);
    scene.Only({});
    const QImage off = scene.Render(100, 100, 5);
    scene.Only({ceSolarSystem});
    const QImage on = scene.Render(100, 100, 5);
    EXPECT_EQ(off.pixel(50, 50), Black);
    EXPECT_NE(on.pixel(50, 50), Black);
}

}  // namespace
