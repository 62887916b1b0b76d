#pragma once

#include "DataFileFixtures.h"
#include "StarDatabaseFixture.h"

#include "catalogue/CatalogueDatabase.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/engine/SkyObjects.h"
#include "chart/render/ChartCanvas.h"
#include "chart/render/ChartRenderer.h"

#include <QColor>
#include <QImage>

#include <initializer_list>
#include <memory>
#include <numbers>
#include <vector>

// A small sky for drawing tests: a few catalogue stars from a fixture
// database, optional deep-sky objects and faint stars, chart elements with
// colours that tell the layers apart, and a renderer.

namespace chart::testing {

constexpr double RadiansPerDegree = std::numbers::pi / 180;

// Colours that tell the layers apart on a black background.
inline constexpr TArgb Black = 0xFF000000;
inline constexpr TArgb White = 0xFFFFFFFF;
inline constexpr TArgb Green = 0xFF00FF00;
inline constexpr TArgb Red = 0xFFFF0000;
inline constexpr TArgb Blue = 0xFF0000FF;

// A catalogue star at a place in degrees.
inline StarFixtureRow catalogueStar(int hr, double ra, double dec, double vmag) {
    StarFixtureRow row = placedStar(hr, ra * RadiansPerDegree, dec * RadiansPerDegree);
    row.vmag = sqlNumber(vmag);
    return row;
}

class RenderScene {
public:
    explicit RenderScene(const std::vector<StarFixtureRow>& stars) {
        database_.create(stars);
        TNoProgress progress;
        Sky.LoadStars(catalogue::TCatalogueDatabase(database_.path()), progress);
    }

    void LoadDeepSky(const std::vector<std::unique_ptr<TDeepSkyObject>>& objects) {
        const std::string bytes = deepSkyFile(objects);
        Sky.LoadDeepSkyObjects(std::span<const char>(bytes.data(), bytes.size()), "scene");
    }

    void LoadFaint(const std::vector<TFaintStar>& stars) {
        const std::string bytes = faintFile(stars);
        TNoProgress progress;
        Sky.LoadFaintStars(std::span<const char>(bytes.data(), bytes.size()), "scene", progress);
    }

    // Every option off but these, on a black background.
    void Only(std::initializer_list<TChartElement> on) {
        for (TChartElement e = 0; e < ChartElementCount; ++e) Elements.SetOption(e, false);
        for (TChartElement e : on) Elements.SetOption(e, true);
        Elements.SetColor(ceBackground, Black);
    }

    void Center(double ra, double dec) {
        Transformer.SetCenterRA(ra);
        Transformer.SetCenterDec(dec);
    }

    QImage Render(int width, int height, double viewAngle) {
        QImage image = CreateChartImage(width, height);
        Renderer.RenderChart(image, TSmoothing::AntiAlias, viewAngle);
        return image;
    }

    // Where a sky position lands on an image of that size, after Render.
    QPoint PixelOf(const QImage& image, double ra, double dec) {
        Transformer.SetPoint(ra, dec);
        return {image.width() / 2 + Transformer.X(), image.height() / 2 + Transformer.Y()};
    }

    TSkyObjects Sky;
    TChartElements Elements;
    TS2CTransformer Transformer;
    TNoProgress Progress;
    TChartRenderer Renderer{Sky, Elements, Transformer, Progress};

private:
    StarDatabaseFixture database_;
};

inline QColor pixel(const QImage& image, const QPoint& at) { return image.pixelColor(at); }
inline QColor pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// The number of pixels in the rectangle whose colour is mostly the
// channel's: red 0, green 1, blue 2.
inline int pixelsOf(const QImage& image, const QRect& area, int channel) {
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int v[3] = {c.red(), c.green(), c.blue()};
            if (v[channel] > 100 && v[channel] > 2 * v[(channel + 1) % 3] && v[channel] > 2 * v[(channel + 2) % 3])
                ++count;
        }
    return count;
}

}  // namespace chart::testing
