// What the hover names: the chart window over the built data files, driven
// by real events.

#include "app/BSCPaths.h"
#include "astro/AngleMath.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/Star.h"
#include "chart/render/DeepSkySymbols.h"
#include "chart/render/FrameLayers.h"
#include "chart/window/ChartHitTest.h"
#include "chart/window/ChartNavPanel.h"
#include "chart/window/ChartPaintArea.h"
#include "chart/window/StarChartFrm.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

const fs::path BuiltData = LUMAREL_DATA_FOLDER;
constexpr int PaintWidth = 640;
constexpr int PaintHeight = 500;
constexpr int Sirius = 2491;

class ChartNavigationTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!fs::exists(BuiltData / "bsc.sqlite")) return;
        folder_ = fs::temp_directory_path() / ("lumarel-chart-navigation-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        for (const char* name : {"bsc.sqlite", "faint.dat", "deepsky.dat"})
            if (fs::exists(BuiltData / name)) fs::create_symlink(BuiltData / name, folder_ / name);
        BSCPaths::Initialize(folder_);
        frame_ = std::make_unique<TStarChartFrm>(BSCPaths::DataFolder());
        frame_->Elements().SetOption(chart::ceProgress, false);
        frame_->show();
    }

    static void TearDownTestSuite() {
        frame_.reset();
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    void SetUp() override {
        if (!frame_) GTEST_SKIP() << "no built bsc.sqlite in " << BuiltData;
        frame_->PaintBox()->resize(PaintWidth, PaintHeight);
        for (int i = 0; i < chart::ChartElementCount; ++i) frame_->Elements().SetOption(i, i != chart::ceProgress);
        frame_->GoToPosition(60, 20, 100);
        QApplication::processEvents();
    }

    static TStarChartFrm& frame() { return *frame_; }
    static QWidget* area() { return frame_->PaintBox(); }
    static const chart::TChartView& view() { return frame_->View(); }

    // The sky point at a pixel of the paint area, and the pixel of a sky
    // point, under the current view.
    static chart::TSkyPoint skyAt(QPoint pixel) {
        chart::TSkyPoint sky;
        frame_->Transformer().ScreenToSphere(pixel.x() - PaintWidth / 2, pixel.y() - PaintHeight / 2, sky.RA, sky.Dec);
        return sky;
    }
    static QPoint pixelOf(chart::TSkyPoint sky) {
        chart::TS2CTransformer transformer = frame_->Transformer();
        transformer.SetPoint(sky.RA, sky.Dec);
        return {transformer.X() + PaintWidth / 2, transformer.Y() + PaintHeight / 2};
    }

    static void wheel(QPoint at, int angleDelta) {
        QWheelEvent event(at, area()->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(area(), &event);
    }

    static void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(type, at, area()->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(area(), &event);
    }

    // A drag in steps, as a hand makes one.
    static void drag(QPoint from, QPoint to, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        mouse(QEvent::MouseButtonPress, from, button, button, modifiers);
        for (int i = 1; i <= 10; ++i)
            mouse(QEvent::MouseMove, from + (to - from) * i / 10, Qt::NoButton, button, modifiers);
        mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
    }

    // Lets the paint area paint what is pending; true when the chart was
    // drawn anew.
    static bool paintNow() {
        const qint64 before = frame_->ChartImage().cacheKey();
        return QTest::qWaitFor([before] { return frame_->ChartImage().cacheKey() != before; }, 500);
    }

    static inline std::unique_ptr<TStarChartFrm> frame_;
    static inline fs::path folder_;
};

// Degrees from a place to the nearest catalogue star other than `hr`.
double nearestOtherStar(const chart::TSkyObjects& sky, double ra, double dec, int hr = -1) {
    double nearest = 180;
    for (const auto& star : sky.StarSlots()) {
        if (!star || star->HR() == hr) continue;
        nearest = std::min(nearest, static_cast<double>(astro::RadToDeg(astro::AngularSeparation(
                                        astro::DegToRad(ra), astro::DegToRad(dec), astro::DegToRad(star->RA()),
                                        astro::DegToRad(star->Dec())))));
    }
    return nearest;
}

// Objects the options or the zoom hide are not named; shown, they are. The
// objects are chosen with no other star near enough to be named instead.
TEST_F(ChartNavigationTest, HoverNamesOnlyWhatTheChartDraws) {
    const chart::TSkyObjects& sky = frame().Sky();
    const chart::TStar* faint = nullptr;  // drawn from R = 1200 on, not below
    for (const auto& star : sky.StarSlots())
        if (star && star->Vmag() > 6.05 && star->Vmag() < 20 &&
            nearestOtherStar(sky, star->RA(), star->Dec(), star->HR()) > 0.4) {
            faint = star.get();
            break;
        }
    ASSERT_NE(faint, nullptr);
    const chart::TStar& sirius = *sky.StarSlots()[Sirius];
    const chart::TDeepSkyObject* galaxy = nullptr;  // drawn from R = 4000 on, not below
    if (sky.DeepSkyLoaded()) {
        for (const auto& object : sky.DeepSkySlots())
            if (object && object->KindCode() == static_cast<int>(chart::TDeepSkyKind::Galaxy) &&
                object->Magnitude() >= 9.6 && object->Magnitude() < 10.9 &&
                nearestOtherStar(sky, object->RA(), object->Dec()) > 0.2) {
                galaxy = object.get();
                break;
            }
    }

    struct Case {
        const char* what;
        chart::TChartElement off;  // -1: every option on
        int radius;
        bool named;
    };
    const auto check = [](const char* subject, double ra, double dec,
                          const std::function<bool(const THitResult&)>& names, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            for (int i = 0; i < chart::ChartElementCount; ++i) frame().Elements().SetOption(i, i != c.off);
            chart::TS2CTransformer projection;
            projection.SetRadius(c.radius);
            const THitResult hit = HitTest(frame().Sky(), frame().Elements(), projection, ra, dec);
            EXPECT_EQ(names(hit), c.named) << subject << ": " << c.what << " — " << hit.Text;
        }
    };
    check("a faint star", faint->RA(), faint->Dec(), [faint](const THitResult& hit) { return hit.HR == faint->HR(); },
          {{"zoomed in", -1, 1200, true}, {"zoomed out", -1, 1000, false}, {"stars off", chart::ceStars, 1200, false}});
    check("Sirius", sirius.RA(), sirius.Dec(), [](const THitResult& hit) { return hit.HR == Sirius; },
          {{"whole sky", -1, 250, true}, {"stars off", chart::ceStars, 3000, false}});
    if (galaxy) {
        const std::string name = galaxy->AltName().empty() ? galaxy->Name() : galaxy->AltName();
        check(name.c_str(), galaxy->RA(), galaxy->Dec(),
              [&name](const THitResult& hit) { return hit.HR == -1 && hit.Text.rfind(name + " | ", 0) == 0; },
              {{"zoomed in", -1, 5000, true},
               {"below its zoom gate", -1, 3000, false},
               {"galaxies off", chart::ceGalaxies, 5000, false},
               {"deep sky off", chart::ceDeepSky, 5000, false},
               {"nebulae off", chart::ceNebulae, 5000, true}});
    }

    // The window asks with its own options and zoom.
    frame().CenterOnStar(Sirius);
    frame().StopStarMark();
    const QPoint at = pixelOf({sirius.RA(), sirius.Dec()});
    for (const bool stars : {false, true}) {
        frame().Elements().SetOption(chart::ceStars, stars);
        mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        EXPECT_EQ(frame().StatusPanelText(5).contains("Sirius"), stars) << frame().StatusPanelText(5).toStdString();
    }
    if (!galaxy) GTEST_SKIP() << "no deepsky.dat";
}

}  // namespace
