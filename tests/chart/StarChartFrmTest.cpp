// The chart window driven as a user drives it, over the built data files
// linked into a temporary data folder.

#include "app/BSCPaths.h"
#include "catalogue/CatalogueDatabase.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/SkyObjects.h"
#include "chart/render/ChartRenderer.h"
#include "chart/engine/Star.h"
#include "chart/render/FrameLayers.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/window/BodyHover.h"
#include "chart/window/ChartHitTest.h"
#include "chart/window/ChartNavPanel.h"
#include "chart/window/ChartPaintArea.h"
#include "app/ElidedLabel.h"
#include "chart/window/StarChartGoToDlg.h"
#include "chart/window/StarChartFrm.h"
#include "config/FreeBase.h"
#include "observing/ui/ObservingClock.h"
#include "observing/ui/ObservingTimeControl.h"
#include "chart/LinkedDataFolder.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QApplication>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Folder of the built data files, fixed at build time; SetUpTestSuite looks for bsc.sqlite here,
// and without it every test in the suite skips.
const fs::path BuiltData = LUMAREL_DATA_FOLDER;
// Paint-area size that every fixture test works in. pixelOf adds half of it to the transformer's
// coordinates, so a point at transformer (0, 0) lands on pixel (320, 250).
constexpr int PaintWidth = 640;
constexpr int PaintHeight = 500;
// HR number the tests use for Sirius; the hover test checks that its name and "Vmag: -1.46" come
// back for it.
constexpr int Sirius = 2491;

// One chart window is shared by every test in the suite and built once. SetUp puts its view, star
// mark and search callback back before each test, so one test's state does not carry into the
// next.
class StarChartFrmTest : public testing::Test {
protected:
    // When bsc.sqlite is missing this returns at once and frame_ stays null, which SetUp turns
    // into a skip. BSCPaths is initialised with the linked folder before the window is built,
    // because the window is given BSCPaths::DataFolder(). The paint box is resized after show so
    // that the layout does not undo the size.
    static void SetUpTestSuite() {
        if (!fs::exists(BuiltData / "bsc.sqlite")) return;
        folder_ = testsupport::LinkedDataFolder(BuiltData, "lumarel-chart-window");
        BSCPaths::Initialize(folder_);
        frame_ = std::make_unique<TStarChartFrm>(BSCPaths::DataFolder());
        frame_->show();
        frame_->PaintBox()->resize(PaintWidth, PaintHeight);
    }

    // The window goes first, while the folder it reads still exists. folder_ is empty when
    // SetUpTestSuite returned early, so nothing is removed then.
    static void TearDownTestSuite() {
        frame_.reset();
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    // Every test starts from a 180 degree field centred on RA 90, Dec 0. GoToPosition takes the
    // field of view, then the declination, then the right ascension. The search callback records
    // each HR number handed on, in picked_.
    void SetUp() override {
        if (!frame_) GTEST_SKIP() << "no built bsc.sqlite in " << BuiltData;
        frame_->PaintBox()->resize(PaintWidth, PaintHeight);
        frame_->GoToPosition(180, 0, 90);
        frame_->StopStarMark();
        picked_.clear();
        frame_->SetSearchHR([](int hr) { picked_.push_back(hr); });
    }

    static TStarChartFrm& frame() { return *frame_; }
    static TChartNavPanel& panel() { return *frame_->ControlPanel(); }
    // A reference to the window's view, so a read after an action sees the values that action
    // left.
    static const chart::TChartView& view() { return frame_->View(); }

    // The paint-area pixel of a sky position under the current view.
    static QPoint pixelOf(double ra, double dec) {
        // A local transformer taken from the window's, so setting a point on it leaves the
        // window's own transformer unmoved.
        chart::TS2CTransformer transformer = frame_->Transformer();
        transformer.SetPoint(ra, dec);
        return {transformer.X() + PaintWidth / 2, transformer.Y() + PaintHeight / 2};
    }

    // The field takes its text only on Return, as it does when a user commits it, so the key press
    // is what applies the value.
    static void typeViewAngle(const QString& text) {
        panel().EViewAngle->setText(text);
        QTest::keyClick(panel().EViewAngle, Qt::Key_Return);
    }

    static fs::path folder() { return folder_; }

    // Static so that one window, its temporary folder and the picked HR numbers outlive the single
    // tests; picked_ is cleared in SetUp.
    static inline std::unique_ptr<TStarChartFrm> frame_;
    static inline fs::path folder_;
    static inline std::vector<int> picked_;
};

TEST_F(StarChartFrmTest, FirstChartAndStatusBar) {
    EXPECT_EQ(frame().windowTitle(), "Star Chart");
    EXPECT_TRUE(frame().Sky().StarsLoaded());
    EXPECT_EQ(frame().ChartImage().size(), QSize(PaintWidth, PaintHeight));
    // The copy the window puts on screen is the same image as the chart it drew.
    EXPECT_EQ(frame().ScreenCopy(), frame().ChartImage());
    // JD 2451544.5 is the start of 2000, which the second status panel shows as "2000.00".
    frame().SetEpoch(2451544.5);
    EXPECT_EQ(frame().StatusPanelText(1), "2000.00");
}

// Each case runs one setter on the shared window, then reads one field of the view through a
// member pointer. Angles are held to 2 through 180, and NaN gives 2. Declination 0 and -0.1 both
// give 0.25, and 95 gives 90. The RA setter rounds to quarter degrees, with 10.1 and 10.125 both
// giving 10.0. GoToPosition keeps the RA as given but rounds a field of 20.1 to 20.
TEST_F(StarChartFrmTest, SettersLimitAndRound) {
    struct Case {
        const char* what;
        std::function<void()> act;
        // A member pointer lets one loop check different fields of TChartView.
        double chart::TChartView::*field;
        double expected;
    };
    using chart::TChartView;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"angle 1", [] { frame().SetViewAngle(1); }, &TChartView::ViewAngle, 2},
        {"angle 500", [] { frame().SetViewAngle(500); }, &TChartView::ViewAngle, 180},
        {"angle NaN", [nan] { frame().SetViewAngle(nan); }, &TChartView::ViewAngle, 2},
        {"dec 0", [] { frame().SetViewCenterDec(0); }, &TChartView::ViewCenterDec, 0.25},
        {"dec -0.1", [] { frame().SetViewCenterDec(-0.1); }, &TChartView::ViewCenterDec, 0.25},
        {"dec 95", [] { frame().SetViewCenterDec(95); }, &TChartView::ViewCenterDec, 90},
        {"ra 10.1", [] { frame().SetViewCenterRA(10.1); }, &TChartView::ViewCenterRA, 10.0},
        {"ra 10.125", [] { frame().SetViewCenterRA(10.125); }, &TChartView::ViewCenterRA, 10.0},
        {"go-to keeps ra", [] { frame().GoToPosition(20.1, 5, 10.1); }, &TChartView::ViewCenterRA, 10.1},
        {"go-to rounds fov", [] { frame().GoToPosition(20.1, 5, 10.1); }, &TChartView::ViewAngle, 20.0},
        {"go-to fov 1.3", [] { frame().GoToPosition(1.3, 5, 10.1); }, &TChartView::ViewAngle, 2},
    };
    // The cases run in table order on the same window, so each begins from the view the one before
    // it left.
    for (const Case& c : cases) {
        c.act();
        EXPECT_DOUBLE_EQ(view().*c.field, c.expected) << c.what;
    }
}

// At 60 degrees, one zoom step is 10 degrees: in gives 50 and out gives 60 again. The field of
// view box then shows degrees and minutes.
TEST_F(StarChartFrmTest, ZoomAndPanButtons) {
    frame().GoToPosition(60, 20, 100);
    QTest::mouseClick(panel().SBZoomIn, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view().ViewAngle, 50);
    QTest::mouseClick(panel().SBZoomOut, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view().ViewAngle, 60);
    EXPECT_EQ(panel().EViewAngle->text().trimmed(), "60° 00'");

    // The pan steps are taken from the transformer before panning, so each click is expected to
    // move by exactly one step. Each button is undone by its partner, so the centre goes back to
    // Dec 20 and RA 100.
    const chart::TPanSteps steps = chart::PanSteps(frame().Transformer());
    QTest::mouseClick(panel().SBIncLatVP, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view().ViewCenterDec, 20 + steps.Dec);
    QTest::mouseClick(panel().SBDecLatVP, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view().ViewCenterDec, 20);
    // SBDecLonVP raises the right ascension by one RA step, and SBIncLonVP lowers it again.
    QTest::mouseClick(panel().SBDecLonVP, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view().ViewCenterRA, 100 + steps.RA);
    QTest::mouseClick(panel().SBIncLonVP, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view().ViewCenterRA, 100);

    // Zoom in stops at the 2 degree floor. The zoom button repeats after 400 ms and then every 10
    // ms; the go-to button waits 1000 ms before repeating.
    frame().SetViewAngle(2);
    QTest::mouseClick(panel().SBZoomIn, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view().ViewAngle, 2);
    EXPECT_TRUE(panel().SBZoomIn->autoRepeat());
    EXPECT_EQ(panel().SBZoomIn->autoRepeatDelay(), 400);
    EXPECT_EQ(panel().SBGoTo->autoRepeatDelay(), 1000);
    EXPECT_EQ(panel().SBZoomIn->autoRepeatInterval(), 10);
}

// Holding zoom in from 10 degrees repeats down to 2. The wait is at most 100 × 50 ms = 5 s, and
// ends as soon as the floor is reached.
TEST_F(StarChartFrmTest, HeldZoomButtonRepeatsToTheLimit) {
    frame().SetViewAngle(10);
    QTest::mousePress(panel().SBZoomIn, Qt::LeftButton);
    for (int i = 0; i < 100 && view().ViewAngle > 2; ++i) QTest::qWait(50);
    QTest::mouseRelease(panel().SBZoomIn, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view().ViewAngle, 2);
}

// Counts the go-to dialogs that open and closes each one at once; after
// a handful it ends the button's repetition itself, so that a dialog that
// opens without end cannot keep the test from finishing.
class GoToDialogCounter : public QObject {
public:
    // An application-wide event filter sees the Show event of any go-to dialog. Every 20 ms the
    // timer rejects the go-to dialog that is the active modal widget, so a dialog's modal loop
    // ends and the test goes on.
    explicit GoToDialogCounter(QAbstractButton& button) : button_(button) {
        qApp->installEventFilter(this);
        closer_.setInterval(20);
        connect(&closer_, &QTimer::timeout, this, [] {
            if (auto* dialog = qobject_cast<TStarChartGoToDlg*>(QApplication::activeModalWidget())) dialog->reject();
        });
        closer_.start();
    }
    // The filter is taken off when the counter goes, so a later test's events do not reach this
    // object.
    ~GoToDialogCounter() override { qApp->removeEventFilter(this); }

    // Number of go-to dialogs shown while this counter exists.
    int opened = 0;

protected:
    // Counts each Show of a TStarChartGoToDlg. After the fourth, it lets the button up, which ends
    // its repetition. It returns false, so the event still reaches the dialog.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<TStarChartGoToDlg*>(watched)) {
            if (++opened > 3) button_.setDown(false);
        }
        return false;
    }

private:
    // Held by reference: the button must outlive the counter, as the panel's buttons do in the
    // test.
    QAbstractButton& button_;
    QTimer closer_;
};

// "G" and "…" open their dialog once per press, however long the button
// is held; the pan and zoom buttons repeat while held and stop when let go.
TEST_F(StarChartFrmTest, HeldDialogButtonsOpenOneDialogAndPanButtonsStopOnRelease) {
    // Each dialog button is held for its repeat delay plus 400 ms (1400 ms for SBGoTo), long
    // enough for a repeating button to fire more than once. The 100 ms after release catch a
    // dialog opened late.
    for (QToolButton* button : {panel().SBGoTo, panel().TBView}) {
        GoToDialogCounter counter(*button);
        QTest::mousePress(button, Qt::LeftButton);
        QTest::qWait(button->autoRepeatDelay() + 400);
        QTest::mouseRelease(button, Qt::LeftButton);
        QTest::qWait(100);
        EXPECT_EQ(counter.opened, 1) << button->objectName().toStdString();
    }
    // Held for the repeat delay plus 300 ms, the pan and zoom-out buttons must change the view.
    // The view captured at release must still be the same 200 ms later, so repetition ends when
    // the button is let go.
    for (QToolButton* button : {panel().SBDecLonVP, panel().SBZoomOut}) {
        frame().GoToPosition(20, 10, 100);
        const chart::TChartView start = view();
        QTest::mousePress(button, Qt::LeftButton);
        QTest::qWait(button->autoRepeatDelay() + 300);
        QTest::mouseRelease(button, Qt::LeftButton);
        const chart::TChartView released = view();
        QTest::qWait(200);
        EXPECT_TRUE(released.ViewCenterRA != start.ViewCenterRA || released.ViewAngle != start.ViewAngle)
            << button->objectName().toStdString();
        EXPECT_EQ(view().ViewCenterRA, released.ViewCenterRA) << button->objectName().toStdString();
        EXPECT_EQ(view().ViewAngle, released.ViewAngle) << button->objectName().toStdString();
    }
}

// The panel keeps its designed size, with every control inside it and
// none over another, collapsed to its caption and back.
TEST_F(StarChartFrmTest, NavigationPanelHasItsDesignedSize) {
    // The panel measures 82 × 93. Each control must lie inside its contents rectangle, be at least
    // 15 pixels tall and overlap no other control.
    EXPECT_EQ(panel().size(), QSize(82, 93));
    QList<QWidget*> controls;
    for (QWidget* control : {static_cast<QWidget*>(panel().SBIncLatVP), static_cast<QWidget*>(panel().SBDecLatVP),
                             static_cast<QWidget*>(panel().SBDecLonVP), static_cast<QWidget*>(panel().SBIncLonVP),
                             static_cast<QWidget*>(panel().SBGoTo), static_cast<QWidget*>(panel().SBZoomIn),
                             static_cast<QWidget*>(panel().SBZoomOut), static_cast<QWidget*>(panel().EViewAngle),
                             static_cast<QWidget*>(panel().TBView)})
        controls << control;
    // Maps a control's origin into panel coordinates, so controls placed inside nested widgets
    // compare in one frame.
    const auto placed = [](QWidget* control) {
        return QRect(control->mapTo(&panel(), QPoint(0, 0)), control->size());
    };
    for (QWidget* control : controls) {
        EXPECT_TRUE(panel().contentsRect().contains(placed(control))) << control->objectName().toStdString();
        EXPECT_GE(control->height(), 15) << control->objectName().toStdString();
        for (QWidget* other : controls) {
            if (other == control) continue;
            EXPECT_FALSE(placed(control).intersects(placed(other)))
                << control->objectName().toStdString() << " " << other->objectName().toStdString();
        }
    }
    // Collapsed, the panel keeps its 82 pixel width and shrinks below 25 pixels in height;
    // expanded again, it has its designed size back.
    panel().SetCollapsed(true);
    EXPECT_EQ(panel().width(), 82);
    EXPECT_LT(panel().height(), 25);
    panel().SetCollapsed(false);
    EXPECT_EQ(panel().size(), QSize(82, 93));
}

// A description wider than its panel is cut short on screen; the window
// keeps its size and the chart its centre.
TEST_F(StarChartFrmTest, LongHoverTextKeepsTheWindowSize) {
    // A window of its own is used, so its default size is measured free of the fixture's resizing.
    if (!frame().Sky().DeepSkyLoaded()) GTEST_SKIP() << "no deepsky.dat";
    TStarChartFrm fresh(BSCPaths::DataFolder());
    fresh.show();
    QApplication::processEvents();
    const QSize defaultSize = fresh.size();
    // The Orion Nebula, away from the stars in its middle.
    const auto hoverOverM42 = [&fresh] {
        // The offsets north of the nebula's centre are tried in turn until the hover names NGC
        // 1976 rather than a star.
        for (const double north : {0.4, 0.5, 0.3, 0.6}) {
            chart::TS2CTransformer transformer = fresh.Transformer();
            transformer.SetPoint(83.82, -5.39 + north);
            // The paint-area handler is called directly, with a pixel worked out from this
            // window's own paint box size.
            fresh.PaintAreaMoved(QPoint(transformer.X() + fresh.PaintBox()->width() / 2,
                                        transformer.Y() + fresh.PaintBox()->height() / 2),
                                 Qt::NoButton);
            if (fresh.StatusPanelText(5).startsWith("NGC 1976 |")) return true;
        }
        return false;
    };
    // The test runs at the default width and again at 480 pixels, where the description is more
    // likely to be cut.
    for (const int width : {defaultSize.width(), 480}) {
        fresh.resize(width, defaultSize.height());
        QApplication::processEvents();
        ASSERT_EQ(fresh.width(), width);
        // A 10 degree field centred on the nebula's position.
        fresh.GoToPosition(10, -5.39, 83.82);
        // The scale is taken before the hover, and must be the same after it, so a long text does
        // not change the chart's layout.
        const double scale = fresh.Transformer().Scale();
        ASSERT_TRUE(hoverOverM42()) << width;
        QApplication::processEvents();
        EXPECT_EQ(fresh.size(), QSize(width, defaultSize.height()));
        EXPECT_EQ(fresh.Transformer().Scale(), scale) << width;
        // The elided label in the status bar that shows the description.
        const auto* panel = fresh.StatusBar()->findChild<TElidedLabel*>();
        ASSERT_NE(panel, nullptr);
        EXPECT_LE(panel->geometry().right(), fresh.width()) << width;
        const QString description = fresh.StatusPanelText(5);
        // The text fits when its width in the label's font is no more than the label's contents
        // width. When it fits, the whole text is shown; when it does not, the shown text must end
        // in an ellipsis.
        const bool fits = panel->fontMetrics().horizontalAdvance(description) <= panel->contentsRect().width();
        EXPECT_EQ(panel->shownText(), fits ? description : panel->shownText()) << width;
        if (!fits) {
            EXPECT_TRUE(panel->shownText().endsWith(QChar(0x2026))) << width;
        }
    }
}

// A Shift-click on a deep-sky object hands the object on (the program opens
// its Visibility); a plain click does not, nor does one on a star.
TEST_F(StarChartFrmTest, AShiftClickSelectsADeepSkyObject) {
    if (!frame().Sky().DeepSkyLoaded()) GTEST_SKIP() << "no deepsky.dat";
    std::vector<std::string> selected;
    // The callback collects the selected objects' names. It is set back to null at the end,
    // because it holds a reference to this test's local vector.
    frame().SetDeepSkySelection([&](const chart::TDeepSkyObject& object) { selected.push_back(object.Name()); });
    frame().GoToPosition(10, -5.39, 83.82);
    // The Orion Nebula, away from the stars in its middle.
    QPoint at;
    // The pixel under which the hover names NGC 1976 is kept for the clicks that follow.
    for (const double north : {0.4, 0.5, 0.3, 0.6}) {
        at = pixelOf(83.82, -5.39 + north);
        frame().PaintAreaMoved(at, Qt::NoButton);
        if (frame().StatusPanelText(5).startsWith("NGC 1976 |")) break;
    }
    ASSERT_TRUE(frame().StatusPanelText(5).startsWith("NGC 1976 |"));
    QTest::mouseClick(frame().PaintBox(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(selected.empty());
    QTest::mouseClick(frame().PaintBox(), Qt::LeftButton, Qt::ShiftModifier, at);
    // The hover describes NGC 1976, but the name handed on is "M 42".
    EXPECT_EQ(selected, std::vector<std::string>{"M 42"});
    EXPECT_TRUE(picked_.empty());

    // Betelgeuse is a star: the main window's, not a deep-sky selection.
    frame().GoToPosition(10, 7.41, 88.79);
    // The slot index is taken here as Betelgeuse's HR number, as the pick check below expects
    // 2061.
    const chart::TStar& betelgeuse = *frame().Sky().StarSlots()[2061];
    // The click takes what lies under the mouse where it last moved.
    const QPoint star = pixelOf(betelgeuse.RA(), betelgeuse.Dec());
    frame().PaintAreaMoved(star, Qt::NoButton);
    QTest::mouseClick(frame().PaintBox(), Qt::LeftButton, Qt::ShiftModifier, star);
    // The Shift-click on the star calls the search callback, not the deep-sky one, so the list
    // still holds only M 42.
    EXPECT_EQ(selected.size(), 1u);
    EXPECT_EQ(picked_, std::vector<int>{2061});
    frame().SetDeepSkySelection(nullptr);
}

// Typed text "1" is held to 2 and "200" to 180. "7 30" is read as degrees and minutes, giving 7.5.
// Text that is not a number, or is empty, leaves the angle as it was and shows it formatted again.
TEST_F(StarChartFrmTest, FieldOfViewBox) {
    struct Case {
        const char* text;
        double angle;
        const char* shown;
    };
    const Case cases[] = {
        // Each row starts from the angle the row above left.
        {"45° 00'", 45, "45° 00'"}, {"1", 2, "2° 00'"},       {"200", 180, "180° 00'"},
        {"7 30", 7.5, "7° 30'"},    {"seven", 7.5, "7° 30'"}, {"", 7.5, "7° 30'"},
    };
    for (const Case& c : cases) {
        typeViewAngle(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(view().ViewAngle, c.angle) << c.text;
        EXPECT_EQ(panel().EViewAngle->text().trimmed(), QString::fromUtf8(c.shown)) << c.text;
    }
}

// At a 60 degree field, a drag 50 pixels tall in a 500 pixel paint area gives 60 × 50 / 500 = 6
// degrees. The field follows the height of the drag, not its width.
TEST_F(StarChartFrmTest, RubberBandZoomsByHeight) {
    frame().GoToPosition(60, 10, 120);
    QWidget* area = frame().PaintBox();
    const QPoint start(200, 150);
    const QPoint end = start + QPoint(100, 50);
    QTest::mousePress(area, Qt::LeftButton, {}, start);
    QTest::mouseMove(area, end);
    QTest::mouseRelease(area, Qt::LeftButton, {}, end);
    EXPECT_DOUBLE_EQ(view().ViewAngle, 6);

    // Too narrow: the outline goes, the view stays.
    QTest::mousePress(area, Qt::LeftButton, {}, start);
    // A drag only 5 pixels wide is ignored even though it is 100 pixels tall; going by height
    // alone it would have given 12 degrees.
    QTest::mouseMove(area, start + QPoint(5, 100));
    QTest::mouseRelease(area, Qt::LeftButton, {}, start + QPoint(5, 100));
    EXPECT_DOUBLE_EQ(view().ViewAngle, 6);
}

TEST_F(StarChartFrmTest, CenterOnStarMarksAndFrames) {
    const chart::TChartView before = view();
    // An HR number with no star leaves the view unchanged and sets no mark.
    frame().CenterOnStar(9150);  // no such star
    EXPECT_DOUBLE_EQ(view().ViewAngle, before.ViewAngle);
    EXPECT_FALSE(frame().MarkActive());

    frame().CenterOnStar(Sirius);
    EXPECT_TRUE(frame().MarkActive());
    // The mark runs on a 6000 ms timer. Calling its timeout directly ends the mark without
    // waiting.
    EXPECT_TRUE(frame().MarkTimer().isActive());
    EXPECT_EQ(frame().MarkTimer().interval(), 6000);
    QMetaObject::invokeMethod(&frame().MarkTimer(), "timeout");
    EXPECT_FALSE(frame().MarkActive());

    frame().CenterOnStar(Sirius);
    // Zooming ends a mark that is still showing.
    frame().ZoomIn();
    EXPECT_FALSE(frame().MarkActive());

    // A faint star of Hydra (field 80) gets a 20 degree field around it.
    for (const auto& star : frame().Sky().StarSlots()) {
        // The first star in Hydra fainter than magnitude 5 is used. If there is none, nothing is
        // checked.
        if (!star || star->Con() != "Hya" || star->Vmag() <= 5.0) continue;
        frame().CenterOnStar(star->HR());
        EXPECT_DOUBLE_EQ(view().ViewAngle, 20) << star->HR();
        break;
    }
}

TEST_F(StarChartFrmTest, HoverAndShiftClickPickAStar) {
    frame().CenterOnStar(Sirius);
    // The search assumes that Sirius is in the catalogue; the result is dereferenced without a
    // check.
    const auto& star = *std::find_if(frame().Sky().StarSlots().begin(), frame().Sky().StarSlots().end(),
                                     [](const auto& s) { return s && s->HR() == Sirius; });
    const QPoint at = pixelOf(star->RA(), star->Dec());
    // A real mouse move over the star's pixel fills status panel 5 with the star's description and
    // panel 0 with other text.
    QTest::mouseMove(frame().PaintBox(), at);
    EXPECT_TRUE(frame().StatusPanelText(5).contains("Sirius")) << frame().StatusPanelText(5).toStdString();
    EXPECT_TRUE(frame().StatusPanelText(5).contains("Vmag: -1.46"));
    EXPECT_FALSE(frame().StatusPanelText(0).isEmpty());

    const double angle = view().ViewAngle;
    // A Shift press and release on the star hand its HR number on, and leave the field of view
    // unchanged.
    QTest::mousePress(frame().PaintBox(), Qt::LeftButton, Qt::ShiftModifier, at);
    QTest::mouseRelease(frame().PaintBox(), Qt::LeftButton, Qt::ShiftModifier, at);
    EXPECT_EQ(picked_, std::vector<int>{Sirius});
    EXPECT_DOUBLE_EQ(view().ViewAngle, angle);

    // Empty sky picks nothing: the first point of a row that describes nothing.
    QPoint empty;
    // The row at y = 40 is stepped through 7 pixels at a time, for the first point where the
    // description panel is empty.
    for (int x = 0; x < PaintWidth && empty.isNull(); x += 7) {
        QTest::mouseMove(frame().PaintBox(), QPoint(x, 40));
        if (frame().StatusPanelText(5).isEmpty()) empty = QPoint(x, 40);
    }
    ASSERT_FALSE(empty.isNull());
    QTest::mousePress(frame().PaintBox(), Qt::LeftButton, Qt::ShiftModifier, empty);
    QTest::mouseRelease(frame().PaintBox(), Qt::LeftButton, Qt::ShiftModifier, empty);
    // A Shift-click on empty sky hands nothing on, so only Sirius is recorded.
    EXPECT_EQ(picked_, std::vector<int>{Sirius});
}

// What the hover names at a scale (pixels per degree) under the window's options.
THitResult hitAt(TStarChartFrm& frame, double pixelsPerDegree, double ra, double dec) {
    // A new projection is used, with only its scale set and independent of the window's view, so
    // the hit depends on the scale and the window's sky and options alone.
    chart::TS2CTransformer projection;
    projection.SetScale(pixelsPerDegree);
    return HitTest(frame.Sky(), frame.Elements(), projection, ra, dec);
}

TEST_F(StarChartFrmTest, HoverTexts) {
    // A star without a Flamsteed number starts with its HR number.
    for (const auto& star : frame().Sky().StarSlots()) {
        // Stars that have a Flamsteed number are skipped; the first star without one is checked,
        // and the loop ends.
        if (!star || star->Flamsteed() > 0) continue;
        const THitResult hit = hitAt(frame(), 1000, star->RA(), star->Dec());
        EXPECT_EQ(hit.HR, star->HR());
        // rfind with position 0 is 0 only when the text starts with "HR " followed by the star's
        // number.
        EXPECT_EQ(hit.Text.rfind("HR " + std::to_string(star->HR()), 0), 0u) << hit.Text;
        break;
    }
    // Deep-sky objects, with and without a known magnitude; a very fine
    // scale keeps the stars out of reach.
    if (!frame().Sky().DeepSkyLoaded()) GTEST_SKIP() << "no deepsky.dat";
    bool withMagnitude = false, without = false;
    for (const auto& object : frame().Sky().DeepSkySlots()) {
        if (!object) continue;
        // A magnitude below 20 counts as known. The loop checks one object of each kind: with a
        // magnitude and without.
        const bool known = object->Magnitude() < 20;
        if ((known && withMagnitude) || (!known && without)) continue;
        const THitResult hit = hitAt(frame(), 100000, object->RA(), object->Dec());
        // Where a star sits at the same point, the star wins the hit, so that object is skipped.
        if (hit.HR > 0) continue;
        EXPECT_EQ(hit.HR, -1);
        // The text starts with the alternative name when there is one, else the name, then " | "
        // and the kind. " | Vmag: " appears only when the magnitude is known.
        const std::string name = object->AltName().empty() ? object->Name() : object->AltName();
        EXPECT_EQ(hit.Text.rfind(name + " | " + std::string(object->KindText()), 0), 0u) << hit.Text;
        EXPECT_EQ(hit.Text.find(" | Vmag: ") != std::string::npos, known) << hit.Text;
        (known ? withMagnitude : without) = true;
        if (withMagnitude && without) break;
    }
    // Only an object with a known magnitude is required; a catalogue might have none without one.
    EXPECT_TRUE(withMagnitude);
    // Nothing at all far from every object on a fine scale.
    EXPECT_TRUE(hitAt(frame(), 100000, 0.123456, -89.5).Text.empty());
}

TEST_F(StarChartFrmTest, ContextMenuItems) {
    QStringList captions;
    // Separators are listed as "-" and the rest by caption, with the ampersand that marks each
    // shortcut.
    for (QAction* action : frame().PopupMenu()->actions()) captions << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(captions.first(), "Center here");
    EXPECT_TRUE(captions.contains("Zoom &in"));
    EXPECT_TRUE(captions.contains("Save as &graphics file..."));
    EXPECT_EQ(captions.last(), "&Copy");
}

// "Keep labels apart" is on at first; unchecking it draws every label at its
// own place again, and the choice outlives the window.
TEST_F(StarChartFrmTest, KeepLabelsApartIsASavedSwitch) {
    const fs::path file = folder() / "labels.ini";
    {
        // The settings file is created if missing, and the window is given the store before its
        // switch is read.
        config::TFreeBase store;
        store.SetFileName(file.string());
        store.SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
        ASSERT_TRUE(store.Open());
        {
            TStarChartFrm first(BSCPaths::DataFolder());
            first.SetSettingsStore(store);
            QAction* action = first.PopupMenu()->findChild<QAction*>("MIKeepLabelsApart");
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->text(), "&Keep labels apart");
            EXPECT_TRUE(action->isCheckable());
            // The switch starts checked; one trigger turns it off both in the menu and in the
            // window.
            EXPECT_TRUE(action->isChecked());
            EXPECT_TRUE(first.KeepLabelsApart());
            action->trigger();
            EXPECT_FALSE(action->isChecked());
            EXPECT_FALSE(first.KeepLabelsApart());
        }
        // Read once the window is gone, with a default of 1, so a key that was never written fails
        // the check.
        EXPECT_EQ(store.ReadInteger("\\Star Chart\\Labels\\KeepApart", 1), 0);
        store.Close();
    }
    // Opened again without the create flag, the file written above must give the switch back as
    // off.
    config::TFreeBase store;
    store.SetFileName(file.string());
    ASSERT_TRUE(store.Open());
    TStarChartFrm second(BSCPaths::DataFolder());
    second.SetSettingsStore(store);
    EXPECT_FALSE(second.KeepLabelsApart());
    EXPECT_FALSE(second.PopupMenu()->findChild<QAction*>("MIKeepLabelsApart")->isChecked());
}

// The picture export writes a vector PDF for a .pdf name.
TEST_F(StarChartFrmTest, SavedChartAsPdf) {
    const fs::path file = folder() / "chart.pdf";
    // The export is asked for at the paint-area size. The file must start with the "%PDF-"
    // signature and hold more than 1000 bytes.
    frame().SaveChartImage(file.string(), PaintWidth, PaintHeight);
    std::ifstream in(file, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_GT(fs::file_size(file), 1000u);
}

TEST_F(StarChartFrmTest, ObservingEntriesFollowTheSpecifiedOnes) {
    // A window of its own, so the extra menu entries do not land on the shared window's menu.
    TStarChartFrm fresh(BSCPaths::DataFolder());
    int sites = 0, visibilities = 0;
    fresh.AddObservingActions([&] { ++sites; }, [&] { ++visibilities; });
    QStringList captions;
    for (QAction* action : fresh.PopupMenu()->actions()) captions << (action->isSeparator() ? "-" : action->text());
    ASSERT_GE(captions.size(), 3);
    // The observing entries come last, after a separator that follows "&Copy". Each trigger calls
    // its own callback once, so Site counts 1 and Visibility counts 2.
    EXPECT_EQ(captions.mid(captions.size() - 3), (QStringList{"-", "Observing &Site...", "&Visibility"}));
    EXPECT_EQ(captions.first(), "Center here");
    EXPECT_EQ(captions[captions.size() - 4], "&Copy");
    fresh.PopupMenu()->findChild<QAction*>("MIObservingSite")->trigger();
    fresh.PopupMenu()->findChild<QAction*>("MIVisibility")->trigger();
    fresh.PopupMenu()->findChild<QAction*>("MIVisibility")->trigger();
    EXPECT_EQ(sites, 1);
    EXPECT_EQ(visibilities, 2);
}

// "Tonight..." comes after the observing entries, which keep their places.
TEST_F(StarChartFrmTest, TonightFollowsTheObservingEntries) {
    TStarChartFrm fresh(BSCPaths::DataFolder());
    int tonight = 0;
    fresh.AddObservingActions([] {}, [] {});
    fresh.AddTonightAction([&] { ++tonight; });
    QStringList captions;
    for (QAction* action : fresh.PopupMenu()->actions()) captions << (action->isSeparator() ? "-" : action->text());
    ASSERT_GE(captions.size(), 5);
    // "&Tonight..." is added after the observing entries, which keep their order after "&Copy".
    EXPECT_EQ(captions.mid(captions.size() - 5),
              (QStringList{"&Copy", "-", "Observing &Site...", "&Visibility", "&Tonight..."}));
    fresh.PopupMenu()->findChild<QAction*>("MITonight")->trigger();
    EXPECT_EQ(tonight, 1);
}

TEST_F(StarChartFrmTest, SavedImagesHaveTheOutline) {
    struct Case {
        const char* name;
        const char* format;
    };
    // The file format is read from the content, not the name. .jpg and .JPEG are both written as
    // JPEG, .bmp as BMP, and .png as BMP as well.
    for (const Case c : {Case{"chart.jpg", "jpeg"}, Case{"chart.JPEG", "jpeg"}, Case{"chart.bmp", "bmp"},
                         Case{"chart.png", "bmp"}}) {
        const fs::path file = folder() / c.name;
        frame().SaveChartImage(file.string(), PaintWidth, PaintHeight);
        QImageReader reader(QString::fromStdString(file.string()));
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
        const QImage image = reader.read();
        ASSERT_EQ(image.size(), QSize(PaintWidth, PaintHeight)) << c.name;
        // Exact black is checked only in the BMP files, since JPEG compression can change pixel
        // values. Points near each of the four edges must be black, with the alpha masked off.
        if (QByteArray(c.format) == "bmp") {
            for (const QPoint p : {QPoint(0, 100), QPoint(100, 0), QPoint(638, 100), QPoint(100, 498)})
                EXPECT_EQ(image.pixel(p) & 0xFFFFFF, 0u) << c.name << " " << p.x() << "," << p.y();
        }
    }
}

TEST_F(StarChartFrmTest, UnwritableFileIsReportedAndTheChartStays) {
    const QImage before = frame().ChartImage();
    const double scale = frame().Transformer().Scale();
    // A folder that does not exist makes the export throw. The window's chart image and scale stay
    // as they were, even though the export asked for 100 × 100.
    EXPECT_THROW(frame().SaveChartImage((folder() / "missing" / "chart.jpg").string(), 100, 100),
                 std::runtime_error);
    EXPECT_EQ(frame().ChartImage(), before);
    EXPECT_DOUBLE_EQ(frame().Transformer().Scale(), scale);
}

TEST_F(StarChartFrmTest, DefaultPaintArea) {
    TStarChartFrm fresh(BSCPaths::DataFolder());
    fresh.show();
    EXPECT_EQ(fresh.PaintBox()->size(), QSize(640, 500));
    // The chart is drawn at the window's first painting.
    ASSERT_TRUE(QTest::qWaitFor([&fresh] { return !fresh.ChartImage().isNull(); }, 5000));
    EXPECT_EQ(fresh.ChartImage().size(), QSize(640, 500));
}

// The program sets the epoch and the first star before the chart window
// shows: nothing is drawn for the hidden window, and the shown one draws
// that state as a window shown first would.
TEST_F(StarChartFrmTest, AHiddenChartIsDrawnWhenItShows) {
    constexpr astro::Extended Epoch = 2461000.5L;
    TStarChartFrm hidden(BSCPaths::DataFolder());
    hidden.SetEpoch(Epoch);
    hidden.CenterOnStar(Sirius);
    // Setting the epoch and centring on a star draw nothing while the window is hidden.
    EXPECT_TRUE(hidden.ChartImage().isNull());
    hidden.show();
    ASSERT_TRUE(QTest::qWaitFor([&hidden] { return !hidden.ChartImage().isNull(); }, 5000));

    TStarChartFrm shownFirst(BSCPaths::DataFolder());
    shownFirst.show();
    shownFirst.SetEpoch(Epoch);
    shownFirst.CenterOnStar(Sirius);
    // The hidden window, once shown, must match pixel for pixel and in view centre a window that
    // was shown before the same calls.
    EXPECT_EQ(hidden.ChartImage(), shownFirst.ChartImage());
    EXPECT_EQ(hidden.View().ViewCenterRA, shownFirst.View().ViewCenterRA);
}

// faint.dat is read when the chart first shows faint stars, not at the
// start; the stars then drawn, and named under the mouse, are those of a
// sky that read the file before its first chart.
TEST_F(StarChartFrmTest, FaintStarsReadAtTheFirstFaintViewAreThoseReadAtTheStart) {
    if (!fs::exists(BuiltData / "faint.dat")) GTEST_SKIP() << "no built faint.dat";
    TStarChartFrm fresh(BSCPaths::DataFolder());
    fresh.show();
    fresh.PaintBox()->resize(PaintWidth, PaintHeight);
    ASSERT_TRUE(QTest::qWaitFor([&fresh] { return !fresh.ChartImage().isNull(); }, 5000));
    // The first chart, at the 180 degree start view, leaves faint.dat unread. A 2 degree field on
    // the Pleiades reads it.
    EXPECT_FALSE(fresh.Sky().FaintStarsLoaded());
    fresh.GoToPosition(2, 24.12, 56.75);  // the Pleiades
    ASSERT_TRUE(fresh.Sky().FaintStarsLoaded());

    chart::TNoProgress progress;
    chart::TSkyObjects eager;
    // A second sky loads the stars, deep-sky objects and faint stars at once, with no progress
    // reporting, and takes the window's epoch.
    eager.LoadStars(catalogue::TCatalogueDatabase((BuiltData / "bsc.sqlite").string()), progress);
    eager.LoadDeepSkyObjects(BuiltData, fresh.Elements());
    eager.LoadFaintStars(BuiltData, fresh.Elements(), progress);
    eager.SetEpoch(fresh.Sky().Epoch());
    ASSERT_TRUE(eager.FaintStarsLoaded());
    chart::TS2CTransformer transformer = fresh.Transformer();
    // The renderer draws the second sky with a copy of the window's transformer, anti-aliased, at
    // the window's field of view, on a transparent ARGB image. The result must equal the window's
    // chart.
    chart::TChartRenderer renderer(eager, fresh.Elements(), transformer, progress);
    QImage image(PaintWidth, PaintHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    renderer.RenderChart(image, chart::TSmoothing::AntiAlias, fresh.View().ViewAngle);
    EXPECT_EQ(fresh.ChartImage(), image);

    const chart::TFaintStarTable& stars = eager.FaintStars();
    int named = 0;
    // Every faint star near the Pleiades centre must get the same hover text from both skies, and
    // at least one of them must be named.
    for (int slot : stars.Near(56.75, 24.12, 0.5)) {
        const chart::TFaintStar& star = stars.At(static_cast<std::size_t>(slot));
        const THitResult hit = HitTest(fresh.Sky(), fresh.Elements(), fresh.Transformer(), star.RA(), star.Dec());
        EXPECT_EQ(hit.Text, HitTest(eager, fresh.Elements(), transformer, star.RA(), star.Dec()).Text);
        named += hit.Text.empty() ? 0 : 1;
    }
    EXPECT_GT(named, 0);
}

TEST_F(StarChartFrmTest, DataSheetImageUsesTheSchemeColoursOnly) {
    const fs::path scheme = folder() / "background.csf";
    // Only element colour 50 is set in the scheme, as a COLORREF; 255 is red.
    std::ofstream(scheme) << "[Colors]\r\nColor50=255\r\n";  // COLORREF red
    const chart::TArgb ownBackground = frame().Elements().GetColor(50);
    const std::string path = frame().RenderDataSheetImage(scheme.string());
    // The data sheet is written to a fixed file name in the temporary folder, at 800 × 530.
    EXPECT_EQ(path, BSCPaths::TemporaryFolder() + "tmp03~.bmp");
    const QImage image(QString::fromStdString(path));
    ASSERT_EQ(image.size(), QSize(800, 530));
    // The pixel 4 pixels in from the bottom-right corner has the scheme's red. Afterwards the
    // window keeps its own colour 50, so the scheme applies to the sheet only.
    EXPECT_EQ(image.pixel(796, 526) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(frame().Elements().GetColor(50), ownBackground);

    // A damaged scheme has no keys to take; a scheme that cannot be read is
    // reported and the chart keeps its colours.
    const fs::path damaged = folder() / "damaged.csf";
    // A file with stray bytes and a broken section header gives no keys, and raises no error.
    std::ofstream(damaged, std::ios::binary) << "\x01\x02[Colors\r\nColor50=red\r\n";
    EXPECT_NO_THROW(frame().RenderDataSheetImage(damaged.string()));
    EXPECT_EQ(frame().Elements().GetColor(50), ownBackground);
    // A folder given as the scheme cannot be read, so it throws; the window's colour is unchanged
    // afterwards.
    EXPECT_THROW(frame().RenderDataSheetImage(folder().string()), std::runtime_error);
    EXPECT_EQ(frame().Elements().GetColor(50), ownBackground);

    // A missing scheme gives the chart's own colours.
    frame().RenderDataSheetImage((folder() / "none.csf").string());
    // With no scheme file, the corner pixel has the chart's own colour 50. Both values have their
    // alpha forced on, so only RGB is compared.
    EXPECT_EQ(QImage(QString::fromStdString(path)).pixel(796, 526) | 0xFF000000, ownBackground | 0xFF000000);
}

TEST_F(StarChartFrmTest, SettingsSurviveARestart) {
    const fs::path file = folder() / "chart.ini";
    {
        config::TFreeBase store;
        store.SetFileName(file.string());
        store.SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
        ASSERT_TRUE(store.Open());
        {
            TStarChartFrm first(BSCPaths::DataFolder());
            first.SetSettingsStore(store);
            // With nothing stored yet, the panel sits at (10, 50) and starts collapsed.
            EXPECT_EQ(first.ControlPanel()->pos(), QPoint(10, 50));
            EXPECT_TRUE(first.ControlPanel()->Collapsed());
            first.Elements().SetOption(51, false);
            first.Elements().SetColor(50, 0x00FFFFFF);
            first.ControlPanel()->SetCollapsed(false);
        }
        // The defaults passed to ReadInteger are the opposite of the expected values, so a key
        // that was never written fails.
        EXPECT_EQ(store.ReadInteger("\\Star Chart\\Flags\\Flags51", 1), 0);
        EXPECT_EQ(store.ReadInteger("\\Star Chart\\Colors\\Color50", 0), 0x00FFFFFF);
        store.Close();
    }
    config::TFreeBase store;
    store.SetFileName(file.string());
    ASSERT_TRUE(store.Open());
    TStarChartFrm second(BSCPaths::DataFolder());
    second.SetSettingsStore(store);
    // Option 51 comes back off, while option 50, which was not touched, stays on. Colour 50 comes
    // back white, and the panel comes back expanded.
    EXPECT_FALSE(second.Elements().GetOption(51));
    EXPECT_TRUE(second.Elements().GetOption(50));
    EXPECT_EQ(second.Elements().GetColor(50), 0x00FFFFFFu);
    EXPECT_FALSE(second.ControlPanel()->Collapsed());
}

// The window's outer place from bsc.ini, limited to the screen present: no
// size beyond its free area, no corner that puts the window out of it, and
// stored so at the end. A size below one pixel keeps the window's own. The
// navigation panel stays within the window.
TEST_F(StarChartFrmTest, StoredPlaceIsLimitedToTheScreen) {
    // The primary screen's free area, and the size of a window that was never given a stored
    // place.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize own = TStarChartFrm(BSCPaths::DataFolder()).frameGeometry().size();
    struct Case {
        int left, top, width, height;
        QRect expected;
    };
    // Sizes at the int maximum, and at 16777215, are cut to the free area. A place in range is
    // kept. A left edge 100 pixels before the screen's right edge, with a width of 300, moves left
    // to right − 299, so the window's right edge meets the screen's. A negative top moves down to
    // the screen's top.
    const Case cases[] = {
        {0, 0, 2147483647, 2147483647, screen},
        {0, 0, 16777215, 16777215, screen},
        {120, 90, 400, 300, QRect(120, 90, 400, 300)},
        {screen.right() - 100, -400, 300, 200, QRect(screen.right() - 299, screen.top(), 300, 200)},
        {2147483647, -2147483647, 300, 200, QRect(screen.right() - 299, screen.top(), 300, 200)},
        {50, 60, 0, -5, QRect(QPoint(50, 60), own)},
    };
    const fs::path file = folder() / "place.ini";
    for (const Case& c : cases) {
        config::TFreeBase store;
        store.SetFileName(file.string());
        store.SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
        ASSERT_TRUE(store.Open());
        store.WriteInteger("\\Star Chart\\Left", c.left);
        store.WriteInteger("\\Star Chart\\Top", c.top);
        store.WriteInteger("\\Star Chart\\Width", c.width);
        store.WriteInteger("\\Star Chart\\Height", c.height);
        // The panel is given the same stored left and top, which must still leave it inside the
        // window.
        store.WriteInteger("\\Star Chart\\ToolPanel\\Left", c.left);
        store.WriteInteger("\\Star Chart\\ToolPanel\\Top", c.top);
        {
            TStarChartFrm chart(BSCPaths::DataFolder());
            chart.SetSettingsStore(store);
            EXPECT_EQ(chart.frameGeometry(), c.expected) << c.left << " " << c.width;
            const QRect panel = chart.ControlPanel()->geometry();
            EXPECT_TRUE(chart.rect().contains(panel)) << c.left << " " << c.top;
        }
        const QRect stored(store.ReadInteger("\\Star Chart\\Left", -1), store.ReadInteger("\\Star Chart\\Top", -1),
                           store.ReadInteger("\\Star Chart\\Width", -1),
                           store.ReadInteger("\\Star Chart\\Height", -1));
        // The limited place is what is written back once the window is gone.
        EXPECT_EQ(stored, c.expected) << c.left << " " << c.width;
        store.Close();
        // The file is removed, so the next case starts from only its own keys.
        fs::remove(file);
    }
}

}  // namespace

namespace {

// Tests that set this epoch put the shared window back to 2451544.5 at their end.
constexpr double LeoEvening = 2461388.375;  // 2026-12-13T21:00Z: Jupiter beside Regulus

// The place the window's layer draws a body at for its epoch.
astro::TBodyPlace bodyPlace(astro::TBody body, double jd) { return astro::BodyPlace(body, jd); }

// Turns the library's radians into plain degrees, for the view and pixel functions.
double degrees(astro::Extended radians) { return static_cast<double>(astro::RadToDeg(radians)); }

}  // namespace

// Over Jupiter the status bar describes it, with the altitude once a site
// is known; a click, plain or with Shift, selects it; without the layer the
// hover and the click pass to what lies beneath.
TEST_F(StarChartFrmTest, HoverAndClickOnAPlanet) {
    frame().SetEpoch(LeoEvening);
    const astro::TBodyPlace jupiter = bodyPlace(astro::TBody::Jupiter, LeoEvening);
    // A 20 degree field centred on Jupiter's place at that epoch.
    frame().GoToPosition(20, degrees(jupiter.declination), degrees(jupiter.rightAscension));
    std::vector<astro::TBody> selected;
    frame().SetBodySelection([&](astro::TBody body) { selected.push_back(body); });
    const QPoint at = pixelOf(degrees(jupiter.rightAscension), degrees(jupiter.declination));

    QTest::mouseMove(frame().PaintBox(), at);
    const std::string text = frame().StatusPanelText(5).toStdString();
    // The description starts with the name, magnitude and diameter, and also holds the illuminated
    // fraction and the distance. With no site set, no altitude is given.
    EXPECT_EQ(text.rfind("Jupiter | Vmag: -2.29 | diameter: 40.7", 0), 0u) << text;
    EXPECT_NE(text.find("illuminated: 99%"), std::string::npos) << text;
    EXPECT_NE(text.find("distance: 4.841 au"), std::string::npos) << text;
    EXPECT_EQ(text.find("altitude"), std::string::npos) << text;
    frame().SetObserverSite(astro::TObserverSite{astro::DegToRad(52.0L), astro::DegToRad(13.0L), 0});
    // The mouse moves off by one pixel and back, so a new hover at the same point picks up the
    // site just set.
    QTest::mouseMove(frame().PaintBox(), at + QPoint(1, 0));
    QTest::mouseMove(frame().PaintBox(), at);
    EXPECT_NE(frame().StatusPanelText(5).toStdString().find("altitude: "), std::string::npos);
    frame().SetObserverSite(std::nullopt);

    QTest::mouseClick(frame().PaintBox(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(frame().PaintBox(), Qt::LeftButton, Qt::ShiftModifier, at);
    // A plain click and a Shift-click each select Jupiter. Neither hands an HR number to the
    // search callback.
    EXPECT_EQ(selected, (std::vector<astro::TBody>{astro::TBody::Jupiter, astro::TBody::Jupiter}));
    EXPECT_TRUE(picked_.empty());

    // With the layer off, Jupiter is neither named nor selected, so the selected count stays at 2.
    frame().SetSolarSystemShown(false);
    QTest::mouseMove(frame().PaintBox(), at + QPoint(1, 0));
    QTest::mouseMove(frame().PaintBox(), at);
    EXPECT_FALSE(frame().StatusPanelText(5).contains("Jupiter"));
    QTest::mouseClick(frame().PaintBox(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(selected.size(), 2u);
    frame().SetSolarSystemShown(true);
    // The callback holds a reference to a local vector, so it is cleared before the test ends. The
    // layer and epoch are set back for the tests that follow.
    frame().SetBodySelection(nullptr);
    frame().SetEpoch(2451544.5);
}

// "Centre on" lists the Sun, the Moon and every planet and brings each to
// the middle of the chart, at the field of view shown; the layer's switch
// follows the option and turns the layer off and on.
TEST_F(StarChartFrmTest, CentreOnEveryBodyAndTheLayerSwitch) {
    frame().SetEpoch(LeoEvening);
    frame().GoToPosition(30, 0, 0);
    auto* centreOn = frame().PopupMenu()->findChild<QAction*>("MICentreOn");
    ASSERT_NE(centreOn, nullptr);
    ASSERT_NE(centreOn->menu(), nullptr);
    QStringList names;
    for (QAction* action : centreOn->menu()->actions()) names << action->text();
    // The submenu lists nine bodies, in this order.
    EXPECT_EQ(names, (QStringList{"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"}));
    for (const astro::TBody body : astro::AllBodies) {
        const astro::TBodyPlace place = bodyPlace(body, LeoEvening);
        // The menu actions are indexed by each body's enum value, so the enum order must match the
        // menu order.
        centreOn->menu()->actions()[static_cast<int>(body)]->trigger();
        EXPECT_NEAR(view().ViewCenterDec, degrees(place.declination), 0.01) << astro::BodyName(body);
        // std::remainder folds the difference into ±180 degrees, so a centre across the 0/360 seam
        // still counts as near. The tolerance of 0.13 covers the quarter-degree rounding, whose
        // largest error is 0.125.
        EXPECT_NEAR(std::remainder(view().ViewCenterRA - degrees(place.rightAscension), 360.0), 0, 0.13)
            << astro::BodyName(body);  // the centre's right ascension goes by quarter degrees
        EXPECT_DOUBLE_EQ(view().ViewAngle, 30);
    }

    auto* layer = frame().PopupMenu()->findChild<QAction*>("MISolarSystem");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->text(), "Sun, Moon and planets");
    EXPECT_TRUE(layer->isCheckable());
    // The option is turned off directly; emitting aboutToShow brings the menu's check mark into
    // line with it.
    frame().Elements().SetOption(chart::ceSolarSystem, false);
    emit frame().PopupMenu()->aboutToShow();
    EXPECT_FALSE(layer->isChecked());
    // Centred on Neptune, its disc is in the middle of the chart.
    const QPoint middle(PaintWidth / 2, PaintHeight / 2);
    frame().Redraw();
    const QRgb without = frame().ChartImage().pixel(middle);
    // Triggering the unchecked switch turns the option back on. With the last body centred, the
    // middle pixel changes to Neptune's body colour.
    layer->trigger();
    EXPECT_TRUE(frame().Elements().GetOption(chart::ceSolarSystem));
    EXPECT_NE(frame().ChartImage().pixel(middle), without);
    EXPECT_EQ(frame().ChartImage().pixel(middle), frame().Elements().BodyColor(astro::TBody::Neptune));
    frame().SetEpoch(2451544.5);
}

// The layer's switch is kept with the window's settings.
TEST_F(StarChartFrmTest, TheLayerSwitchSurvivesARestart) {
    const fs::path file = folder() / "layer.ini";
    {
        config::TFreeBase store;
        store.SetFileName(file.string());
        store.SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
        ASSERT_TRUE(store.Open());
        TStarChartFrm first(BSCPaths::DataFolder());
        first.SetSettingsStore(store);
        EXPECT_TRUE(first.Elements().GetOption(chart::ceSolarSystem));
        // The check is brought into line with the option first, so the trigger turns the layer
        // off.
        emit first.PopupMenu()->aboutToShow();
        first.PopupMenu()->findChild<QAction*>("MISolarSystem")->trigger();
    }
    config::TFreeBase store;
    store.SetFileName(file.string());
    ASSERT_TRUE(store.Open());
    TStarChartFrm second(BSCPaths::DataFolder());
    second.SetSettingsStore(store);
    // The second window reads the layer switch as off, both in its options and in its menu.
    EXPECT_FALSE(second.Elements().GetOption(chart::ceSolarSystem));
    emit second.PopupMenu()->aboutToShow();
    EXPECT_FALSE(second.PopupMenu()->findChild<QAction*>("MISolarSystem")->isChecked());
}

namespace {

// A chart window of its own, shown at the fixture's size, for a test that
// gives it an observing clock.
std::unique_ptr<TStarChartFrm> shownChart(double epoch) {
    // The window is shown before the paint box is resized, and the epoch is set last, as the
    // fixture's window is.
    auto window = std::make_unique<TStarChartFrm>(BSCPaths::DataFolder());
    window->show();
    window->PaintBox()->resize(PaintWidth, PaintHeight);
    window->SetEpoch(epoch);
    return window;
}

// Like pixelOf, but for any window and a body place given in radians.
QPoint pixelIn(const TStarChartFrm& window, const astro::TBodyPlace& place) {
    chart::TS2CTransformer transformer = window.Transformer();
    transformer.SetPoint(degrees(place.rightAscension), degrees(place.declination));
    return {transformer.X() + PaintWidth / 2, transformer.Y() + PaintHeight / 2};
}

// The mouse over the point, sent to the window itself: moved through the
// screen it would reach the fixture's chart, which lies over this one.
void hover(TStarChartFrm& window, QPoint point) {
    QMouseEvent move(QEvent::MouseMove, point, window.PaintBox()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window.PaintBox(), &move);
}

}  // namespace

// Planned for a year after the chart's date, Jupiter is drawn, hovered,
// selected, centred on and exported where it stands then; where it stood
// at the chart's date nothing of it is left.
TEST_F(StarChartFrmTest, BodiesStandAtTheObservingTime) {
    // The observing clock is set a year after the chart's epoch.
    const double later = LeoEvening + 365.25;
    TObservingClock clock;
    clock.SetChosen(later);
    const auto window = shownChart(LeoEvening);
    window->SetObservingClock(clock);
    const astro::TBodyPlace atEpoch = bodyPlace(astro::TBody::Jupiter, LeoEvening);
    const astro::TBodyPlace then = bodyPlace(astro::TBody::Jupiter, later);
    // Jupiter must have moved more than 10 degrees in RA in that year, so that its two places fall
    // on clearly different pixels.
    ASSERT_GT(std::abs(std::remainder(degrees(then.rightAscension - atEpoch.rightAscension), 360.0)), 10);
    const QPoint middle(PaintWidth / 2, PaintHeight / 2);
    const chart::TArgb jupiterColour = window->Elements().BodyColor(astro::TBody::Jupiter);

    window->GoToPosition(60, 0, 0);
    auto* centreOn = window->PopupMenu()->findChild<QAction*>("MICentreOn");
    ASSERT_NE(centreOn, nullptr);
    // Centring on Jupiter goes to its place at the observing time, and the disc is drawn there.
    centreOn->menu()->actions()[static_cast<int>(astro::TBody::Jupiter)]->trigger();
    EXPECT_NEAR(window->View().ViewCenterDec, degrees(then.declination), 0.01);
    EXPECT_NEAR(std::remainder(window->View().ViewCenterRA - degrees(then.rightAscension), 360.0), 0, 0.13);
    EXPECT_EQ(window->ChartImage().pixel(pixelIn(*window, then)), jupiterColour);

    hover(*window, pixelIn(*window, then));
    // The hover text equals the shared helper's text for the later place and time, with no site.
    EXPECT_EQ(window->StatusPanelText(5).toStdString(), BodyHoverText(then, later, std::nullopt));
    std::vector<astro::TBody> selected;
    window->SetBodySelection([&](astro::TBody body) { selected.push_back(body); });
    QTest::mouseClick(window->PaintBox(), Qt::LeftButton, Qt::NoModifier, pixelIn(*window, then));
    EXPECT_EQ(selected, std::vector<astro::TBody>{astro::TBody::Jupiter});

    const fs::path file = folder() / "later.bmp";
    window->SaveChartImage(file.string(), PaintWidth, PaintHeight);
    // The exported BMP and the data sheet both show Jupiter at its later place; the sheet has it
    // at its centre.
    EXPECT_EQ(QImage(QString::fromStdString(file.string())).pixel(pixelIn(*window, then)), jupiterColour);
    fs::remove(file);
    const QImage sheet(QString::fromStdString(window->RenderDataSheetImage("")));
    EXPECT_EQ(sheet.pixel(sheet.width() / 2, sheet.height() / 2), jupiterColour);

    // Centred on Jupiter's place at the chart's epoch, nothing names or draws it. The pixel there
    // equals the chart's middle pixel.
    window->GoToPosition(60, degrees(atEpoch.declination), degrees(atEpoch.rightAscension));
    hover(*window, pixelIn(*window, atEpoch));
    EXPECT_FALSE(window->StatusPanelText(5).contains("Jupiter"));
    EXPECT_NE(window->ChartImage().pixel(pixelIn(*window, atEpoch)), jupiterColour);
    EXPECT_EQ(window->ChartImage().pixel(middle), window->ChartImage().pixel(pixelIn(*window, atEpoch)));
}

// A day on in the observing time's control moves the Moon on the chart at
// once; the chart's view stays where it was. A new date for the chart's
// stars leaves the Moon at the observing time, also when that was the
// chart's date before.
TEST_F(StarChartFrmTest, ADayOnMovesTheMoon) {
    TObservingClock clock;
    clock.SetChosen(LeoEvening);
    // The control drives the same clock, and reports its time zone as "UTC".
    TObservingTimeControl control(clock, [] { return std::string("UTC"); });
    const auto window = shownChart(LeoEvening);
    window->SetObservingClock(clock);
    // The chart's star epoch is moved 200 days back, while the Moon stays at the clock's time.
    window->SetEpoch(LeoEvening - 200);
    const astro::TBodyPlace before = bodyPlace(astro::TBody::Moon, LeoEvening);
    const astro::TBodyPlace after = bodyPlace(astro::TBody::Moon, LeoEvening + 1);
    // The view is centred midway between the Moon's places a day apart; the RA midpoint uses
    // std::remainder so that a move across 0/360 is halved correctly.
    const double ra = degrees(before.rightAscension) +
                      std::remainder(degrees(after.rightAscension - before.rightAscension), 360.0) / 2;
    window->GoToPosition(60, degrees(before.declination + after.declination) / 2, ra);
    // A deep copy, kept apart from the window's image, which the click redraws.
    const QImage first = window->ChartImage().copy();
    const chart::TChartView view = window->View();

    auto* dayOn = control.findChild<QPushButton*>("BtnDayOn");
    ASSERT_NE(dayOn, nullptr);
    QTest::mouseClick(dayOn, Qt::LeftButton);
    // The day-on button moves the clock one day on; the asserts then require the pixels at both
    // Moon places to change, while the view's centre stays put.
    ASSERT_DOUBLE_EQ(static_cast<double>(clock.Instant()), LeoEvening + 1);
    const QImage second = window->ChartImage();
    for (const astro::TBodyPlace& place : {before, after}) {
        const QPoint at = pixelIn(*window, place);
        EXPECT_NE(first.pixel(at), second.pixel(at)) << at.x() << "," << at.y();
    }
    EXPECT_EQ(window->View().ViewCenterRA, view.ViewCenterRA);
    EXPECT_EQ(window->View().ViewCenterDec, view.ViewCenterDec);
}
