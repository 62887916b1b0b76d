#include "RenderScene.h"

#include "chart/engine/DeepSkyObjects.h"

#include <gtest/gtest.h>

// An image with a device pixel ratio of 2, as a high-resolution screen
// takes it, holds the chart of its device-independent size drawn with every
// device pixel: the same layout as at ratio 1, twice as fine.

namespace {

using namespace chart;
using namespace chart::testing;

constexpr double CenterRA = 90;
constexpr double CenterDec = 20;
constexpr double Field = 8;

QImage renderAt(RenderScene& scene, QSize size, qreal ratio, double field = Field) {
    QImage image = CreateChartImage(qRound(size.width() * ratio), qRound(size.height() * ratio));
    image.setDevicePixelRatio(ratio);
    scene.Renderer.RenderChart(image, TSmoothing::AntiAlias, field);
    return image;
}

// Aligned 2 × 2 blocks of device pixels that are not of one colour: none
// on an image enlarged from one of half its size.
int mixedBlocks(const QImage& image) {
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (p != image.pixel(x + 1, y) || p != image.pixel(x, y + 1) || p != image.pixel(x + 1, y + 1)) ++mixed;
        }
    return mixed;
}

TEST(HighResolutionRender, SameChartWithEveryDevicePixel) {
    RenderScene scene({catalogueStar(1, CenterRA + 1, CenterDec, 0)});
    scene.Only({ceStars});
    scene.Elements.SetColor(ceStars, Green);
    scene.Center(CenterRA, CenterDec);
    const QSize size(200, 160);

    const QImage plain = renderAt(scene, size, 1);
    const double scale = scene.Transformer.Scale();
    const QPoint star = scene.PixelOf(plain, CenterRA + 1, CenterDec);
    const QImage fine = renderAt(scene, size, 2);

    EXPECT_EQ(fine.size(), size * 2);
    EXPECT_DOUBLE_EQ(scene.Transformer.Scale(), scale);
    EXPECT_EQ(pixelsOf(fine, QRect(star * 2 - QPoint(2, 2), QSize(5, 5)), 1), 25);
    // The disc covers four times the device pixels, its edge smoothed as
    // finely: not an enlarged copy of the plain image.
    const int plainDisc = pixelsOf(plain, plain.rect(), 1);
    const int fineDisc = pixelsOf(fine, fine.rect(), 1);
    ASSERT_GT(plainDisc, 0);
    EXPECT_NEAR(fineDisc, 4 * plainDisc, plainDisc);
    EXPECT_GT(mixedBlocks(fine), 0);
}

// A galaxy turned on the chart is drawn on a bitmap of its own, which
// takes the image's ratio too.
TEST(HighResolutionRender, TurnedGalaxyLiesWhereItDoesAtRatio1) {
    // The pole star gives the direction of north.
    RenderScene scene({catalogueStar(424, 37.95, 89.26, 2)});
    std::vector<std::unique_ptr<TDeepSkyObject>> objects;
    auto galaxy = std::make_unique<TGalaxy>("", CenterDec, CenterRA);
    galaxy->SetMajorAxis(60);
    galaxy->SetMinorAxis(20);
    galaxy->SetPositionAngle(30);
    galaxy->SetHasPositionAngle(true);
    galaxy->SetMagnitude(5);
    objects.push_back(std::move(galaxy));
    scene.LoadDeepSky(objects);
    scene.Only({ceDeepSky, ceGalaxies});
    scene.Elements.SetColor(ceGalaxies, Green);
    scene.Center(CenterRA, CenterDec);
    const QSize size(200, 160);
    const double field = 90.0 * size.height() / 6000;  // R = 6000: 67 × 22 pixels, turned
    const QImage plain = renderAt(scene, size, 1, field);
    const QImage fine = renderAt(scene, size, 2, field);
    const int plainOutline = pixelsOf(plain, plain.rect(), 1);
    const int fineOutline = pixelsOf(fine, fine.rect(), 1);
    ASSERT_GT(plainOutline, 0);
    // An outline doubles in length and in width on the finer image, lies
    // where it does at ratio 1, and is drawn with the finer pixels.
    EXPECT_NEAR(fineOutline, 4 * plainOutline, 2 * plainOutline);
    int displaced = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (pixelsOf(plain, QRect(x, y, 1, 1), 1) == 1 && pixelsOf(fine, QRect(2 * x - 2, 2 * y - 2, 6, 6), 1) == 0)
                ++displaced;
    EXPECT_EQ(displaced, 0);
    EXPECT_GT(mixedBlocks(fine), 0);
}

}  // namespace
