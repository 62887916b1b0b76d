// Moving about the chart with the wheel, by dragging and with the keys, what
// the hover names, and the chart on a high-resolution screen: the chart
// window over the built data files, driven by real events.

#include "app/BSCPaths.h"
#include "app/HelpKey.h"
#include "app/ProgressForm.h"
#include "astro/AngleMath.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/Star.h"
#include "chart/engine/ViewAnchor.h"
#include "chart/render/DeepSkySymbols.h"
#include "chart/render/FrameLayers.h"
#include "chart/render/StarSymbols.h"
#include "chart/window/ChartHitTest.h"
#include "chart/window/ChartNavPanel.h"
#include "chart/window/ChartPaintArea.h"
#include "chart/window/StarChartFrm.h"
#include "chart/LinkedDataFolder.h"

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
#include <cstdio>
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
        folder_ = testsupport::LinkedDataFolder(BuiltData, "lumarel-chart-navigation");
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

// Pixels between two places.
double pixelsApart(QPoint a, QPoint b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

TEST_F(ChartNavigationTest, WheelZoomsAboutTheMouseWithinTheLimits) {
    struct Case {
        const char* what;
        double from;
        std::vector<int> turns;
        double expected;
        const char* shown;  // in the field-of-view box
    };
    const Case cases[] = {
        {"a notch away zooms in a step", 60, {120}, 50, "50° 00'"},
        {"a notch back zooms out a step", 60, {-120}, 72, "72° 00'"},
        {"two notches at once", 60, {240}, 60 / 1.44, "41° 40'"},
        {"small trackpad steps add up to a notch", 60, {15, 15, 15, 15, 15, 15, 15, 15}, 50, "50° 00'"},
        {"less than a notch does nothing", 60, {40, 40, 30}, 60, "60° 00'"},
        {"a turn back starts afresh", 60, {100, -30, 100}, 60, "60° 00'"},
        {"to the narrowest field", 2.2, {120}, 2, "2° 00'"},
        {"to the widest field", 170, {-120}, 180, "180° 00'"},
    };
    const QPoint cursor(170, 390);
    for (const Case& c : cases) {
        frame().GoToPosition(c.from, 20, 100);
        frame().SetViewAngle(c.from);
        // A tick the other way leaves nothing over from the row before.
        wheel(cursor, c.turns.front() > 0 ? -1 : 1);
        const chart::TSkyPoint under = skyAt(cursor);
        for (int turn : c.turns) wheel(cursor, turn);
        EXPECT_NEAR(view().ViewAngle, c.expected, 1e-9) << c.what;
        EXPECT_LE(pixelsApart(pixelOf(under), cursor), 1.0) << c.what;
        EXPECT_EQ(frame().ControlPanel()->EViewAngle->text().trimmed(), QString::fromUtf8(c.shown)) << c.what;
    }

    // At a limit the wheel moves nothing, not even the centre.
    frame().GoToPosition(2, 20, 100);
    const chart::TChartView limit = view();
    wheel(cursor, 120);
    EXPECT_EQ(view().ViewCenterRA, limit.ViewCenterRA);
    EXPECT_EQ(view().ViewCenterDec, limit.ViewCenterDec);
    EXPECT_EQ(view().ViewAngle, 2);
}

// A burst of wheel events is drawn once, with the view of the last one.
TEST_F(ChartNavigationTest, WheelBurstIsDrawnOnceAtItsEnd) {
    const qint64 before = frame().ChartImage().cacheKey();
    for (int i = 0; i < 5; ++i) wheel(QPoint(400, 200), 120);
    EXPECT_NEAR(view().ViewAngle, 60 / std::pow(1.2, 5), 1e-9);
    EXPECT_EQ(frame().ChartImage().cacheKey(), before);
    ASSERT_TRUE(paintNow());
    const QImage painted = frame().ChartImage();
    frame().Redraw();
    EXPECT_EQ(painted, frame().ChartImage());
}

// Counts the progress forms that are shown.
class ProgressFormCounter : public QObject {
public:
    ProgressFormCounter() { qApp->installEventFilter(this); }
    ~ProgressFormCounter() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<TProgressForm*>(watched)) ++shown;
        return false;
    }
};

// With the progress option on, a zoom button shows the progress form as it
// draws; the wheel and a drag, drawing at every step, never do.
TEST_F(ChartNavigationTest, WheelAndDragShowNoProgressForm) {
    frame().Elements().SetOption(chart::ceProgress, true);
    ProgressFormCounter counter;
    frame().ZoomIn();
    EXPECT_EQ(counter.shown, 1);
    wheel(QPoint(200, 200), 120);
    ASSERT_TRUE(paintNow());
    drag(QPoint(200, 200), QPoint(260, 230), Qt::MiddleButton, Qt::NoModifier);
    ASSERT_TRUE(paintNow());
    EXPECT_EQ(counter.shown, 1);
    frame().Elements().SetOption(chart::ceProgress, false);
}

TEST_F(ChartNavigationTest, DraggingPansWithTheMiddleButtonOrCtrlOnly) {
    struct Case {
        const char* what;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool pans;
    };
    const Case cases[] = {
        {"the middle button pans", Qt::MiddleButton, Qt::NoModifier, true},
        {"Ctrl and the left button pan", Qt::LeftButton, Qt::ControlModifier, true},
        {"the left button alone draws the rubber band", Qt::LeftButton, Qt::NoModifier, false},
    };
    // The rubber band is 220 × 180 pixels round (310, 240).
    const QPoint from(200, 150), to(420, 330), bandCentre(310, 240);
    for (const Case& c : cases) {
        frame().GoToPosition(60, 20, 100);
        const chart::TSkyPoint grabbed = skyAt(from);
        const chart::TSkyPoint inBand = skyAt(bandCentre);
        mouse(QEvent::MouseButtonPress, from, c.button, c.button, c.modifiers);
        for (int i = 1; i <= 10; ++i)
            mouse(QEvent::MouseMove, from + (to - from) * i / 10, Qt::NoButton, c.button, c.modifiers);
        EXPECT_EQ(area()->cursor().shape() == Qt::ClosedHandCursor, c.pans) << c.what;
        mouse(QEvent::MouseButtonRelease, to, c.button, Qt::NoButton, c.modifiers);
        EXPECT_NE(area()->cursor().shape(), Qt::ClosedHandCursor) << c.what;
        if (c.pans) {
            EXPECT_DOUBLE_EQ(view().ViewAngle, 60) << c.what;
            EXPECT_LE(pixelsApart(pixelOf(grabbed), to), 1.0) << c.what;
            // Drawn once the events are handled, with the last view.
            ASSERT_TRUE(paintNow()) << c.what;
            const QImage painted = frame().ChartImage();
            frame().Redraw();
            EXPECT_EQ(painted, frame().ChartImage()) << c.what;
        } else {
            EXPECT_DOUBLE_EQ(view().ViewAngle, 21.5) << c.what;
            EXPECT_LE(pixelsApart(pixelOf(inBand), QPoint(PaintWidth / 2, PaintHeight / 2)), 1.0) << c.what;
        }
    }
}

// Shift+click still picks the star under the mouse and moves nothing.
TEST_F(ChartNavigationTest, ShiftClickStillPicksAStar) {
    frame().CenterOnStar(Sirius);
    const chart::TStar& star = *frame().Sky().StarSlots()[Sirius];
    const QPoint at = pixelOf({star.RA(), star.Dec()});
    std::vector<int> picked;
    frame().SetSearchHR([&picked](int hr) { picked.push_back(hr); });
    const chart::TChartView before = view();
    mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    mouse(QEvent::MouseMove, at + QPoint(40, 30), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    mouse(QEvent::MouseButtonRelease, at + QPoint(40, 30), Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    frame().SetSearchHR(nullptr);
    EXPECT_EQ(picked, std::vector<int>{Sirius});
    EXPECT_EQ(view().ViewCenterRA, before.ViewCenterRA);
    EXPECT_EQ(view().ViewCenterDec, before.ViewCenterDec);
    EXPECT_EQ(view().ViewAngle, before.ViewAngle);
}

// The arrows pan as the panel's arrows do (up shows more of the north, left
// more of the east, as the chart lies), + and − zoom as its zoom buttons.
TEST_F(ChartNavigationTest, KeysDoWhatThePanelButtonsDo) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QToolButton* TChartNavPanel::*button;
    };
    const Case cases[] = {
        {"up", Qt::Key_Up, Qt::NoModifier, &TChartNavPanel::SBIncLatVP},
        {"down", Qt::Key_Down, Qt::NoModifier, &TChartNavPanel::SBDecLatVP},
        {"left", Qt::Key_Left, Qt::NoModifier, &TChartNavPanel::SBDecLonVP},
        {"right", Qt::Key_Right, Qt::NoModifier, &TChartNavPanel::SBIncLonVP},
        {"+", Qt::Key_Plus, Qt::ShiftModifier, &TChartNavPanel::SBZoomIn},
        {"= (+ without Shift)", Qt::Key_Equal, Qt::NoModifier, &TChartNavPanel::SBZoomIn},
        {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, &TChartNavPanel::SBZoomIn},
        {"-", Qt::Key_Minus, Qt::NoModifier, &TChartNavPanel::SBZoomOut},
        {"keypad -", Qt::Key_Minus, Qt::KeypadModifier, &TChartNavPanel::SBZoomOut},
    };
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::mouseClick(area(), Qt::LeftButton, {}, QPoint(300, 300));
    ASSERT_TRUE(area()->hasFocus());
    for (const Case& c : cases) {
        frame().GoToPosition(60, 20, 100);
        const chart::TChartView start = view();
        // Keys go where the focus is.
        ASSERT_EQ(QApplication::focusWidget(), area()) << c.what;
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        const chart::TChartView byKey = view();
        EXPECT_TRUE(byKey.ViewCenterRA != start.ViewCenterRA || byKey.ViewCenterDec != start.ViewCenterDec ||
                    byKey.ViewAngle != start.ViewAngle)
            << c.what;
        frame().GoToPosition(60, 20, 100);
        QTest::mouseClick(frame().ControlPanel()->*c.button, Qt::LeftButton);
        EXPECT_EQ(byKey.ViewCenterRA, view().ViewCenterRA) << c.what;
        EXPECT_EQ(byKey.ViewCenterDec, view().ViewCenterDec) << c.what;
        EXPECT_EQ(byKey.ViewAngle, view().ViewAngle) << c.what;
    }
    // With Ctrl the keys are left to shortcuts.
    frame().GoToPosition(60, 20, 100);
    QTest::keyClick(area(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(view().ViewCenterDec, 20);
}

TEST_F(ChartNavigationTest, HomeCentresOnTheSelectedStarAgain) {
    {
        // Before any star is selected Home moves nothing.
        TStarChartFrm fresh(BSCPaths::DataFolder());
        const chart::TChartView before = fresh.View();
        QTest::keyClick(fresh.PaintBox(), Qt::Key_Home);
        EXPECT_EQ(fresh.View().ViewCenterRA, before.ViewCenterRA);
        EXPECT_EQ(fresh.View().ViewAngle, before.ViewAngle);
    }
    // The selection shows Sirius in Canis Major, whose middle lies elsewhere;
    // Home puts the star itself in the middle, at the selection's field.
    frame().CenterOnStar(Sirius);
    const chart::TChartView centred = view();
    const chart::TStar& sirius = *frame().Sky().StarSlots()[Sirius];
    const chart::TSkyPoint star{sirius.RA(), sirius.Dec()};
    const QPoint middle(PaintWidth / 2, PaintHeight / 2);
    ASSERT_GT((pixelOf(star) - middle).manhattanLength(), 10);
    frame().StopStarMark();
    QTest::keyClick(area(), Qt::Key_Right);
    wheel(QPoint(100, 100), 240);
    ASSERT_NE(view().ViewCenterRA, centred.ViewCenterRA);
    QTest::keyClick(area(), Qt::Key_Home);
    EXPECT_LE((pixelOf(star) - middle).manhattanLength(), 1);
    EXPECT_EQ(view().ViewAngle, centred.ViewAngle);
    EXPECT_TRUE(frame().MarkActive());
    frame().StopStarMark();
}

// F1 on the chart opens the chart's help page.
TEST_F(ChartNavigationTest, F1OpensTheChartsHelpPage) {
    QStringList shown;
    const THelpKey helpKey(*QCoreApplication::instance(), [&](const QString& keyword) { shown << keyword; });
    QTest::keyClick(area(), Qt::Key_F1);
    QTest::keyClick(frame().ControlPanel(), Qt::Key_F1);
    EXPECT_EQ(shown, (QStringList{"Star chart", "Star chart"}));
}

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

// A faint star is named where the chart draws its dot, as faint.dat holds it
// (its number there and its magnitude), and not once the faint stars are
// switched off; the catalogue stars drawn among them keep their own names.
// The field is the one of the Butterfly Cluster, dense with faint stars.
TEST_F(ChartNavigationTest, HoverNamesTheFaintStarsDrawn) {
    const chart::TSkyObjects& sky = frame().Sky();
    frame().GoToPosition(5, -32 - 13 / 60.0, (17 + 41 / 60.0) * 15);
    // faint.dat is read at the first chart that shows faint stars.
    if (!sky.FaintStarsLoaded()) GTEST_SKIP() << "no faint.dat";
    const qreal ratio = frame().ChartImage().devicePixelRatio();
    const auto drawnWithFaintStars = [](bool on) {
        frame().Elements().SetOption(chart::ceFaintStars, on);
        frame().Redraw();
        return frame().ChartImage();
    };
    const QImage without = drawnWithFaintStars(false);
    const QImage with = drawnWithFaintStars(true);
    const auto hoverText = [](QPoint at) {
        mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        return frame().StatusPanelText(5).toStdString();
    };

    // The stars of either kind on the paint area, by pixel.
    std::vector<std::pair<QPoint, const chart::TFaintStar*>> faint;
    for (std::size_t i = 0; i < sky.FaintStars().Size(); ++i) {
        const chart::TFaintStar& star = sky.FaintStars().At(i);
        const QPoint at = pixelOf({star.RA(), star.Dec()});
        if (QRect(8, 8, PaintWidth - 16, PaintHeight - 16).contains(at)) faint.emplace_back(at, &star);
    }
    std::vector<std::pair<QPoint, const chart::TStar*>> bright;
    for (const auto& star : sky.StarSlots()) {
        if (!star || chart::StarDiameter(star->Vmag(), frame().Transformer().Radius()) == 0) continue;
        const QPoint at = pixelOf({star->RA(), star->Dec()});
        if (QRect(8, 8, PaintWidth - 16, PaintHeight - 16).contains(at)) bright.emplace_back(at, star.get());
    }
    ASSERT_GT(faint.size(), 100u);
    ASSERT_FALSE(bright.empty());
    const auto starsWithin = [&](QPoint at, double pixels) {
        int count = 0;
        for (const auto& [place, star] : faint) count += pixelsApart(place, at) < pixels;
        for (const auto& [place, star] : bright) count += pixelsApart(place, at) < pixels;
        return count;
    };

    int named = 0;
    for (const auto& [at, star] : faint) {
        // A dot of its own, with no other star in reach to be named instead,
        // and not under the legend.
        const QPoint device = (QPointF(at) * ratio).toPoint();
        if (starsWithin(at, 8) != 1 || with.pixel(device) == without.pixel(device)) continue;
        char magnitude[16];
        std::snprintf(magnitude, sizeof magnitude, "%.2f", star->Magnitude());
        const std::string expected = "Faint star " + std::to_string(star->ID()) + " | Vmag: " + magnitude;
        for (const QPoint off : {QPoint(0, 0), QPoint(2, 0), QPoint(-1, 2)})
            EXPECT_EQ(hoverText(at + off), expected) << at.x() << "," << at.y() << " + " << off.x() << "," << off.y();
        frame().Elements().SetOption(chart::ceFaintStars, false);
        EXPECT_EQ(hoverText(at).rfind("Faint star", 0), std::string::npos) << "switched off";
        frame().Elements().SetOption(chart::ceFaintStars, true);
        if (++named == 5) break;
    }
    EXPECT_EQ(named, 5);

    // Each catalogue star is named as before, however many faint stars lie
    // round it.
    for (const auto& [at, star] : bright) {
        const THitResult hit = HitTest(sky, frame().Elements(), frame().Transformer(), star->RA(), star->Dec());
        if (hit.HR != star->HR()) continue;  // another catalogue star comes first in its place
        const std::string text = hoverText(at);
        EXPECT_TRUE(text.find("Vmag: ") != std::string::npos && text.rfind("Faint star", 0) == std::string::npos)
            << text;
        EXPECT_EQ(text, hit.Text);
    }
}

// On a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2) the chart is
// drawn with every device pixel and laid out as at ratio 1; the exports keep
// the pixel sizes asked for.
TEST_F(ChartNavigationTest, ChartIsDrawnWithEveryDevicePixel) {
    const qreal ratio = area()->devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        EXPECT_DOUBLE_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    wheel(QPoint(300, 200), 120);
    ASSERT_TRUE(paintNow());
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(frame().ChartImage().size(), QSize(PaintWidth, PaintHeight) * ratio) << pass;
        EXPECT_DOUBLE_EQ(frame().ChartImage().devicePixelRatio(), ratio) << pass;
        EXPECT_DOUBLE_EQ(frame().Transformer().Scale(), chart::ViewScale(view(), PaintHeight)) << pass;
        frame().Redraw();
    }
    const fs::path file = folder_ / "export.bmp";
    frame().SaveChartImage(file.string(), 300, 200);
    const QImage saved(QString::fromStdString(file.string()));
    EXPECT_EQ(saved.size(), QSize(300, 200));
    EXPECT_DOUBLE_EQ(saved.devicePixelRatio(), 1);
    frame().CopyChartToClipboard();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(PaintWidth, PaintHeight));
    EXPECT_DOUBLE_EQ(frame().Transformer().Scale(), chart::ViewScale(view(), PaintHeight));
}

}  // namespace
