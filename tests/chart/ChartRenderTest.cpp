/*
 * Renders small scenes through RenderScene and checks chosen pixels, or counts of pixels in a
 * rectangle for one colour channel, to pin down what each layer draws and where. The ChartRender
 * fixture centres the scene on (90°, 20°) with one magnitude 0 star a degree east; derived
 * fixtures swap in a named star, marked stars or a galaxy. Each Render call takes width, height
 * and field and sets the transformer, whose radius works out as 90 × height / field and gates
 * which layers appear.
 */
#include "RenderScene.h"

#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/FaintStar.h"
#include "chart/render/DeepSkyLayer.h"
#include "chart/render/FrameLayers.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace chart;
using namespace chart::testing;

// The view of most tests: centred on (90°, 20°), 200 × 200 pixels, field
// 8°: Scale 25, R = 2250.
constexpr double CenterRA = 90;
constexpr double CenterDec = 20;
constexpr int Size = 200;
constexpr double Field = 8;

StarFixtureRow namedStar(int hr, double ra, double dec, double vmag, const char* name, const char* bayer) {
    StarFixtureRow row = catalogueStar(hr, ra, dec, vmag);
    row.name = std::string("'") + name + "'";
    row.bayer = std::string("'") + bayer + "'";
    return row;
}

class ChartRender : public ::testing::Test {
protected:
    // The default star lies one degree of RA east on the centre's declination, so it falls left of
    // the middle.
    explicit ChartRender(const std::vector<StarFixtureRow>& stars = {catalogueStar(1, CenterRA + 1, CenterDec, 0)})
        : scene_(stars) {
        scene_.Center(CenterRA, CenterDec);
    }
    RenderScene scene_;
};

TEST_F(ChartRender, BackgroundEverywhereOutsideTheChartCircle) {
    scene_.Only({});
    scene_.Elements.SetColor(ceBackground, 0xFF203040);
    // The circle has radius 50 round (150, 50); the corners and (210, 50) lie outside it and (150,
    // 50) is its centre, so the background fills both sides.
    const QImage image = scene_.Render(300, 100, 180);  // R = 50
    EXPECT_EQ(scene_.Transformer.Radius(), 50);
    for (const QPoint at : {QPoint(0, 0), QPoint(299, 99), QPoint(150 + 60, 50), QPoint(150, 50)})
        EXPECT_EQ(pixel(image, at).rgba(), 0xFF203040u) << at.x() << "," << at.y();
}

TEST_F(ChartRender, ChartCircleIsDrawnWithEveryOptionOff) {
    scene_.Only({});
    scene_.Elements.SetColor(ceChartCircle, Green);
    const QImage image = scene_.Render(300, 100, 180);
    for (const QPoint at : {QPoint(150 + 50, 50), QPoint(150 - 50, 50), QPoint(150, 50 - 50)})
        EXPECT_GT(pixel(image, at).green(), 150) << at.x() << "," << at.y();
    // Three pixels either side of the circle's right edge at x = 200 stay black: the circle is a
    // thin line on the default black background.
    EXPECT_EQ(pixel(image, 150 + 47, 50).rgba(), Black);
    EXPECT_EQ(pixel(image, 150 + 53, 50).rgba(), Black);
}

TEST_F(ChartRender, StarDiscWhereTheStarProjects) {
    scene_.Only({ceStars});
    const QImage image = scene_.Render(Size, Size, Field);
    ASSERT_EQ(scene_.Transformer.Radius(), 2250);
    // At 25 pixels per degree, one degree of RA at Dec 20° is a little over 20 pixels, hence the
    // bound below.
    const QPoint star = scene_.PixelOf(image, CenterRA + 1, CenterDec);
    EXPECT_LT(star.x(), Size / 2 - 20);  // east is left
    EXPECT_EQ(pixel(image, star).rgba(), White);
    EXPECT_EQ(pixel(image, star + QPoint(4, 0)).rgba(), White);  // diameter 12 at m 0
    // Eight pixels out lies past the disc's radius of 6.
    EXPECT_EQ(pixel(image, star + QPoint(8, 0)).rgba(), Black);
    EXPECT_EQ(pixel(image, Size / 2, Size / 2).rgba(), Black);
}

TEST_F(ChartRender, StarsLayerOffDrawsNoStar) {
    scene_.Only({ceStarNames, ceBayerLetters});
    const QImage image = scene_.Render(Size, Size, Field);
    // Names and Bayer letters alone draw no disc.
    EXPECT_EQ(pixel(image, scene_.PixelOf(image, CenterRA + 1, CenterDec)).rgba(), Black);
}

TEST_F(ChartRender, LegendBoxAtTheTopLeftOnlyWhenSwitchedOn) {
    scene_.Only({ceLegend});
    scene_.Elements.SetColor(ceGrid, Blue);
    scene_.Elements.SetColor(ceStars, Green);
    scene_.Elements.SetColor(ceBackground, 0xFF101010);
    const QImage image = scene_.Render(300, 300, 180);
    EXPECT_GT(pixel(image, 13, 100).blue(), 200);  // the border 3 pixels in
    EXPECT_GT(pixel(image, 100, 13).blue(), 200);
    EXPECT_EQ(pixel(image, 5, 100).rgba(), 0xFF101010u);
    EXPECT_EQ(pixel(image, 100, 5).rgba(), 0xFF101010u);
    EXPECT_GT(pixelsOf(image, QRect(10, 10, 240, 231), 1), 100) << "star symbols and texts";

    scene_.Elements.SetOption(ceLegend, false);
    const QImage bare = scene_.Render(300, 300, 180);
    EXPECT_EQ(pixel(bare, 13, 100).rgba(), 0xFF101010u);
    EXPECT_EQ(pixelsOf(bare, QRect(10, 10, 240, 231), 1), 0);
    EXPECT_EQ(pixelsOf(bare, QRect(10, 10, 240, 231), 2), 0);
}

class ChartRenderLabels : public ChartRender {
protected:
    // Names are green so that green pixel counts beside the disc measure the labels alone.
    ChartRenderLabels() : ChartRender({namedStar(1, CenterRA, CenterDec, 0, "Alpha", "*a")}) {
        scene_.Only({ceStars, ceStarNames, ceBayerLetters});
        scene_.Elements.SetColor(ceStarNames, Green);
    }

    // Label pixels left and right of the star's disc.
    std::pair<int, int> labelSides() {
        const QImage image = scene_.Render(Size, Size, Field);
        const QPoint star = scene_.PixelOf(image, CenterRA, CenterDec);
        // Each strip is 24 pixels tall about the star's row and starts 7 pixels from its centre,
        // clear of the disc of diameter 12.
        return {pixelsOf(image, QRect(0, star.y() - 12, star.x() - 7, 24), 1),
                pixelsOf(image, QRect(star.x() + 7, star.y() - 12, Size, 24), 1)};
    }
};

TEST_F(ChartRenderLabels, NameLeftAndGreekLetterRightOfTheStar) {
    const auto [left, right] = labelSides();
    EXPECT_GT(left, 10);
    EXPECT_GT(right, 5);
}

TEST_F(ChartRenderLabels, NameMovesRightWithoutBayerLetters) {
    scene_.Elements.SetOption(ceBayerLetters, false);
    const auto [left, right] = labelSides();
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 10);
}

TEST_F(ChartRenderLabels, NoLabelsOnAChartTooSmallForThem) {
    const QImage image = scene_.Render(Size, Size, 180);  // R = 100: the disc is 7 pixels, no Bayer letters
    const QPoint star = scene_.PixelOf(image, CenterRA, CenterDec);
    // The strips start 5 pixels out here, past the smaller disc.
    EXPECT_EQ(pixelsOf(image, QRect(0, star.y() - 12, star.x() - 5, 24), 1), 0);
    EXPECT_GT(pixelsOf(image, QRect(star.x() + 5, star.y() - 12, Size, 24), 1), 5) << "the name alone, right";
}

class ChartRenderMarks : public ChartRender {
protected:
    static StarFixtureRow marked(int hr, double ra, bool variable, bool twin) {
        StarFixtureRow row = catalogueStar(hr, ra, CenterDec, 0);
        row.markAsVariable = variable ? "1" : "0";
        row.markAsDouble = twin ? "1" : "0";
        return row;
    }
    // The variable sits at the centre, the double one degree of RA west, to its right.
    ChartRenderMarks() : ChartRender({marked(1, CenterRA, true, false), marked(2, CenterRA - 1, false, true)}) {
        scene_.Only({ceStars});
    }
};

TEST_F(ChartRenderMarks, VariableStarsRingedAndDoubleStarsTicked) {
    const QImage image = scene_.Render(Size, Size, Field);
    const QPoint variable = scene_.PixelOf(image, CenterRA, CenterDec);
    EXPECT_EQ(pixel(image, variable).rgba(), White);
    EXPECT_LT(pixel(image, variable + QPoint(4, 0)).red(), 100) << "the ring of diameter 8 inside the disc";
    EXPECT_EQ(pixel(image, variable + QPoint(7, 0)).rgba(), Black) << "no ticks";
    const QPoint twin = scene_.PixelOf(image, CenterRA - 1, CenterDec);
    EXPECT_EQ(pixel(image, twin + QPoint(4, 0)).rgba(), White);
    EXPECT_EQ(pixel(image, twin + QPoint(8, 0)).rgba(), White) << "tick of 3 beyond the disc";
    EXPECT_EQ(pixel(image, twin - QPoint(8, 0)).rgba(), White);
    // Ten pixels out is past the tick's end at 6 + 3 = 9.
    EXPECT_EQ(pixel(image, twin + QPoint(10, 0)).rgba(), Black);
}

TEST_F(ChartRender, FaintStarsOnlyFromRadius6000) {
    std::vector<TFaintStar> faint;
    // The constructor takes the number, then declination, then RA: the star lies half a degree
    // north of the centre.
    faint.emplace_back(1, CenterDec + 0.5, CenterRA).SetMagnitude(7);
    scene_.LoadFaint(faint);
    scene_.Only({ceStars, ceFaintStars});
    // 90 × 200 / 6000 = 3°, giving R = 6000 exactly; R = 5999 below checks the gate one step under
    // it.
    const double field6000 = 90.0 * Size / 6000;
    const QImage zoomed = scene_.Render(Size, Size, field6000);
    ASSERT_EQ(scene_.Transformer.Radius(), 6000);
    EXPECT_EQ(pixel(zoomed, scene_.PixelOf(zoomed, CenterRA, CenterDec + 0.5)).rgba(), White);
    const QImage wider = scene_.Render(Size, Size, 90.0 * Size / 5999);
    ASSERT_EQ(scene_.Transformer.Radius(), 5999);
    EXPECT_EQ(pixel(wider, scene_.PixelOf(wider, CenterRA, CenterDec + 0.5)).rgba(), Black);
    scene_.Elements.SetOption(ceFaintStars, false);
    const QImage off = scene_.Render(Size, Size, field6000);
    EXPECT_EQ(pixel(off, scene_.PixelOf(off, CenterRA, CenterDec + 0.5)).rgba(), Black);
}

class ChartRenderGalaxies : public ChartRender {
protected:
    // α UMi, the star the chart takes for north, and a galaxy at the centre
    // 60' by 20' (25 × 8 pixels at Scale 25).
    ChartRenderGalaxies(bool poleStar = true)
        : ChartRender(poleStar ? std::vector<StarFixtureRow>{catalogueStar(424, 37.95, 89.26, 2)}
                               : std::vector<StarFixtureRow>{}) {
        // Only the galaxy layers are on and galaxies are red, so red pixel counts see the galaxy
        // alone.
        scene_.Only({ceDeepSky, ceGalaxies});
        scene_.Elements.SetColor(ceGalaxies, Red);
    }

    // Without a name there is no label to get in the way.
    QImage galaxy(int positionAngle, const char* name = "") {
        std::vector<std::unique_ptr<TDeepSkyObject>> objects;
        auto object = std::make_unique<TGalaxy>(name, CenterDec, CenterRA);
        object->SetMajorAxis(60);
        object->SetMinorAxis(20);
        object->SetPositionAngle(positionAngle);
        // A negative angle marks the angle unknown instead of being used.
        object->SetHasPositionAngle(positionAngle >= 0);
        object->SetMagnitude(20);
        objects.push_back(std::move(object));
        scene_.LoadDeepSky(objects);
        return scene_.Render(Size, Size, 90.0 * Size / 6000);  // R = 6000: every galaxy, Scale 66.67
    }

    // Red pixels near the ends of the vertical and horizontal axes.
    int vertical(const QImage& image) { return pixelsOf(image, QRect(90, 40, 21, 30), 0) + pixelsOf(image, QRect(90, 130, 21, 30), 0); }
    // The galaxy is 67 by 22 pixels round (100, 100), so its ends lie about 33 pixels out, inside
    // one pair of strips 30 to 60 pixels from the centre, while its half-width of 11 leaves the
    // other pair empty.
    int horizontal(const QImage& image) { return pixelsOf(image, QRect(40, 90, 30, 21), 0) + pixelsOf(image, QRect(130, 90, 30, 21), 0); }
};

TEST_F(ChartRenderGalaxies, PositionAngleZeroPointsNorth) {
    const QImage image = galaxy(0);  // 67 × 22 pixels
    EXPECT_GT(vertical(image), 4);
    EXPECT_EQ(horizontal(image), 0);
}

TEST_F(ChartRenderGalaxies, PositionAngleNinetyLiesAcross) {
    const QImage image = galaxy(90);
    EXPECT_EQ(vertical(image), 0);
    EXPECT_GT(horizontal(image), 4);
}

TEST_F(ChartRenderGalaxies, UnknownPositionAngleIsDrawnLevel) {
    const QImage image = galaxy(-1);
    EXPECT_EQ(vertical(image), 0);
    EXPECT_GT(horizontal(image), 4);
}

class ChartRenderGalaxiesWithoutPoleStar : public ChartRenderGalaxies {
protected:
    ChartRenderGalaxiesWithoutPoleStar() : ChartRenderGalaxies(false) {}
};

TEST_F(ChartRenderGalaxiesWithoutPoleStar, TurnedOutlineLeftOutButLabelDrawn) {
    const QImage image = galaxy(0, "UGC 1");
    EXPECT_EQ(vertical(image), 0);
    // The strip starts 33 pixels right of the centre, where the 67 pixel outline would end.
    EXPECT_GT(pixelsOf(image, QRect(Size / 2 + 33, Size / 2 - 10, 60, 20), 0), 5) << "the label right of it";
}

TEST_F(ChartRender, TranslucentFillsEvenWhenTheSlotIsTransparent) {
    std::vector<std::unique_ptr<TDeepSkyObject>> objects;
    auto nebula = std::make_unique<TNebula>("NGC 1", CenterDec, CenterRA);
    nebula->SetPrimarySize(60);
    nebula->SetMagnitude(5);
    objects.push_back(std::move(nebula));
    scene_.LoadDeepSky(objects);
    scene_.Only({ceDeepSky, ceNebulae});
    // The slot's alpha is zero, yet the centre comes out about half red over black, so the fill is
    // translucent whatever alpha the slot holds.
    scene_.Elements.SetColor(ceNebulae, 0x00FF0000);
    const QImage image = scene_.Render(Size, Size, 90.0 * Size / 6000);
    const QColor centre = pixel(image, Size / 2, Size / 2);
    EXPECT_NEAR(centre.red(), 128, 2);
    EXPECT_EQ(centre.green(), 0);
}

// A nebula nobody measured (the Coalsack, the faint reflection nebulae
// degrees across around the Pleiades) is its outline: the stars in it stay
// visible.
TEST_F(ChartRender, ANebulaWithoutAMagnitudeIsAnOutline) {
    std::vector<std::unique_ptr<TDeepSkyObject>> objects;
    auto nebula = std::make_unique<TNebula>("Coalsack", CenterDec, CenterRA);
    nebula->SetPrimarySize(60);  // magnitude 99: unknown
    objects.push_back(std::move(nebula));
    scene_.LoadDeepSky(objects);
    scene_.Only({ceDeepSky, ceNebulae});
    scene_.Elements.SetColor(ceNebulae, 0xFFFF0000);
    // At 66.67 pixels per degree, 60' makes a ring about 67 pixels across with edges near x = 67
    // and x = 133; the strips sit on these while the 40 pixel box inside stays empty.
    const QImage image = scene_.Render(Size, Size, 90.0 * Size / 6000);
    EXPECT_EQ(pixelsOf(image, QRect(Size / 2 - 20, Size / 2 - 20, 40, 40), 0), 0) << "nothing inside";
    // The dashed ring, about 67 pixels across.
    EXPECT_GT(pixelsOf(image, QRect(Size / 2 - 40, Size / 2 - 10, 12, 20), 0), 3) << "left edge";
    EXPECT_GT(pixelsOf(image, QRect(Size / 2 + 28, Size / 2 - 10, 12, 20), 0), 3) << "right edge";
}

TEST(RotatedEllipse, APartOfTheBitmapDrawsWhatTheWholeDrawsThere) {
    const QPen pen = ChartPen(Red);
    const auto draw = [&](const QRect& visible) {
        QImage image = CreateChartImage(120, 120);
        {
            TRasterChartCanvas canvas(image);
            canvas.Translate(60, 60);
            canvas.SetSmoothing(true);
            canvas.DrawTurnedEllipse(10, 5, 101, 30, 37, pen, visible);
        }
        return image;
    };
    const QImage whole = draw(QRect(-200, -200, 400, 400));
    // After the translation this rectangle is exactly the image, so clipping to it must change no
    // pixel; the rectangle at (100, 100) lies wholly off the image.
    const QImage part = draw(QRect(-60, -60, 120, 120));
    EXPECT_EQ(whole, part);
    EXPECT_GT(pixelsOf(whole, whole.rect(), 0), 100);
    const QImage nothing = draw(QRect(100, 100, 10, 10));
    EXPECT_EQ(pixelsOf(nothing, nothing.rect(), 0), 0);
}

TEST(StarMark, RedCircleRoundTheStarOnlyWhenOnTheNearSide) {
    TS2CTransformer transformer;
    transformer.SetCenterRA(CenterRA);
    transformer.SetCenterDec(CenterDec);
    transformer.SetScale(10);
    QImage image = CreateChartImage(Size, Size);
    {
        QPainter painter(&image);
        // The second mark is at the centre's antipode, on the far side; the checks find only the
        // first, a red circle about 8 pixels round the middle with a transparent inside, and
        // nothing in the upper part.
        PaintStarMark(painter, transformer, Size, Size, CenterRA, CenterDec);
        PaintStarMark(painter, transformer, Size, Size, CenterRA + 180, -CenterDec);
    }
    EXPECT_GT(pixel(image, Size / 2 + 8, Size / 2).red(), 200);
    EXPECT_GT(pixel(image, Size / 2, Size / 2 - 8).red(), 200);
    EXPECT_EQ(pixel(image, Size / 2, Size / 2).alpha(), 0);
    EXPECT_EQ(pixelsOf(image, QRect(0, 0, Size, Size / 2 - 10), 0), 0);
}

}  // namespace
