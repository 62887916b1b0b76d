/*
 * Renders charts from the built catalogues and compares their pixels. The suite loads stars,
 * deep-sky objects and faint stars once for all tests and sets their epoch. If any of the three
 * files is missing, sky_ stays empty and every test skips. render projects a view through a fresh
 * TS2CTransformer, draws it with anti-aliasing into a new image, and records the transformer's
 * radius for later checks.
 */
#include "catalogue/CatalogueDatabase.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/ChartViewport.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/engine/SkyObjects.h"
#include "chart/engine/Star.h"
#include "chart/render/ChartCanvas.h"
#include "chart/render/ChartRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// The chart drawn from the real catalogues, when the build made them.

namespace {

namespace fs = std::filesystem;
using namespace chart;

const fs::path DataFolder = LUMAREL_DATA_FOLDER;
constexpr double Epoch = 2460676.5;  // 2025 January 1

class BuiltChartRender : public ::testing::Test {
protected:
    // Runs once before the tests. Returning early leaves sky_ null, which SetUp turns into a skip.
    static void SetUpTestSuite() {
        for (const char* name : {"bsc.sqlite", "faint.dat", "deepsky.dat"})
            if (!fs::exists(DataFolder / name)) return;
        sky_ = std::make_unique<TSkyObjects>();
        TNoProgress progress;
        sky_->LoadStars(catalogue::TCatalogueDatabase((DataFolder / "bsc.sqlite").string()), progress);
        sky_->LoadDeepSkyObjects(DataFolder, elements_);
        sky_->LoadFaintStars(DataFolder, elements_, progress);
        sky_->SetEpoch(Epoch);
    }
    static void TearDownTestSuite() { sky_.reset(); }

    void SetUp() override {
        if (!sky_) GTEST_SKIP() << "no built chart data in " << DataFolder;
    }

    // skipHidden sets whether the renderer leaves out objects outside the image. The rest of the
    // setup is the same for both values, so the two images can be compared directly.
    QImage render(const TChartView& view, bool skipHidden, int width = 640, int height = 480) {
        TS2CTransformer transformer;
        ApplyViewCenter(view, transformer);
        TNoProgress progress;
        TChartRenderer renderer(*sky_, elements_, transformer, progress);
        renderer.SetSkipHidden(skipHidden);
        QImage image = CreateChartImage(width, height);
        renderer.RenderChart(image, TSmoothing::AntiAlias, view.ViewAngle);
        radius_ = transformer.Radius();
        return image;
    }

    // Arguments come in GoToPosition's order: field of view, declination, right ascension.
    static TChartView at(double fov, double dec, double ra) {
        TChartView view;
        GoToPosition(view, fov, dec, ra);
        return view;
    }

    // Static inline members share the loaded data across the tests; TearDownTestSuite frees it.
    static inline std::unique_ptr<TSkyObjects> sky_;
    static inline TChartElements elements_;
    int radius_ = 0;
};

// Leaving out what lies outside the image must not change a single pixel.
TEST_F(BuiltChartRender, SkippingHiddenObjectsChangesNothing) {
    struct Case {
        const char* name;
        TChartView view;
    };
    TChartView orion;
    GoToConstellation(orion, 60, Epoch);
    const Case cases[] = {
        {"whole sky", TChartView{}},
        {"Orion", orion},
        {"Pleiades at R 6000", at(8, 24.12, 56.75)},
        {"Cygnus at R 6000", at(8, 40.26, 305.56)},
        {"north pole", at(60, 90, 0)},
        {"south pole", at(30, -90, 0)},
        {"across 0h", at(70, 30, 0)},
        {"M 31 closest", at(2, 41.27, 10.68)},
        {"southern Milky Way", at(25, -60, 187)},
    };
    // Each view is drawn twice; QImage equality requires every pixel to match.
    for (const Case& c : cases) {
        const QImage fast = render(c.view, true);
        const QImage full = render(c.view, false);
        EXPECT_TRUE(fast == full) << c.name;
    }
}

// The Orion view yields a radius of 1029. Betelgeuse is projected by a second transformer with
// that radius and shifted to the centre of the 640 by 480 image. There its centre and the pixel
// three to the right must be white, while pixels two away must be dark.
TEST_F(BuiltChartRender, BetelgeuseIsADiscWhereItProjects) {
    TChartView orion;
    GoToConstellation(orion, 60, Epoch);
    const QImage image = render(orion, true);
    EXPECT_EQ(radius_, 1029);  // 480 / 42 pixels per degree
    const TStar& betelgeuse = *sky_->StarSlots()[2061];
    TS2CTransformer transformer;
    ApplyViewCenter(orion, transformer);
    transformer.SetRadius(radius_);
    transformer.SetPoint(betelgeuse.RA(), betelgeuse.Dec());
    const QPoint at(320 + transformer.X(), 240 + transformer.Y());
    // m 0.5 on R 1029: 8 pixels wide; a variable, so a white disc with a
    // dark ring of diameter 4 inside.
    ASSERT_TRUE(betelgeuse.MarkAsVariable());
    EXPECT_EQ(image.pixel(at), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(at + QPoint(3, 0)), 0xFFFFFFFFu);
    EXPECT_LT(qRed(image.pixel(at + QPoint(2, 0))), 128);
    EXPECT_LT(qRed(image.pixel(at + QPoint(0, 2))), 128);
}

}  // namespace
