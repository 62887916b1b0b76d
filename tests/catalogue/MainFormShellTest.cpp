/*
 * Tests the catalogue main window's outer shell on a three-star fixture: where its controls sit,
 * what Exit, About, the web link and both help buttons do, and how the window drives an attached
 * chart window. Each test opens its own form on the fixture's data folder. Desktop link opening
 * and the chart window are replaced by objects that only record what they are asked, and the tests
 * compare those records. Modal windows are inspected and closed from a zero-delay timer set before
 * the click that opens them. The chart test reads back the settings file the first form wrote, so
 * its second form depends on what the first one saved.
 */
#include "MainFormFixture.h"

#include "app/BSCPaths.h"
#include "app/ProductInfo.h"
#include "astro/CalendarDate.h"
#include "catalogue/ui/ChartWindowLink.h"
#include "config/FreeBase.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Receives the addresses the window asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every address the handler received, in arrival order; the link test expects exactly one.
    QList<QUrl> opened;
public slots:
    // The slot name passed to setUrlHandler as a string must match this method's name.
    void open(const QUrl& url) { opened << url; }
};

// Stands in for the chart window: records what the main window asks of it.
class FakeChart : public TChartWindowLink {
public:
    // Keeps a pointer, not a copy, so the test can compare it with the address of the form's own
    // settings store.
    void SetSettingsStore(config::TFreeBase& store) override { this->store = &store; }
    void SetEpoch(astro::Extended jd) override { epoch = jd; }
    // Appends every request, so the test sees both how many centrings happened and for which HR
    // numbers, in order.
    void CenterOnStar(int hr) override { centred << hr; }
    bool ChartVisible() const override { return visible; }
    // Only sets the flag; ChartVisible reports it back, which is how the test makes the chart look
    // as if it hid itself.
    void SetChartVisible(bool show) override { visible = show; }

    config::TFreeBase* store = nullptr;
    astro::Extended epoch = 0;
    QList<int> centred;
    // Starts hidden; after show() the flag tells whether the form chose to make the chart visible.
    bool visible = false;
};

class MainFormShellTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // Rigel (magnitude 0.12) is listed before Betelgeuse (0.5), which is why the chart test
        // first centres on 1713 and Key_Down then reaches 2061. HR 9000 has no name, Bayer,
        // Flamsteed number or magnitude, so the form also has to show a row with empty fields.
        fixture.create({Star(1713, "Rigel", "*b", 19, "Ori", 0.12), Star(2061, "Betelgeuse", "*a", 58, "Ori", 0.5),
                        Star(9000, nullptr, nullptr, std::nullopt, "Ori", std::nullopt)});
        // Points the program's file lookup at the fixture folder, which is why the missing-help
        // message names a bsc.qch inside it.
        BSCPaths::Initialize(fixture.dataFolder());
    }

    // Runs the action while a modal window it opens is inspected and closed.
    template <typename Action, typename Inspect>
    static void withModal(Action action, Inspect inspect) {
        // The timer can only fire inside the event loop of the modal window that action() opens.
        // It has to be set first because action() does not return until that window closes.
        QTimer::singleShot(0, [inspect] {
            // If the action opened no modal window, inspect is never called and the values it
            // would capture stay empty.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                inspect(modal);
                // Closing the modal window ends its event loop, so action() can return.
                modal->close();
            }
        });
        action();
    }

    // Looked up by object name on each call, so this returns null if the form has no such child.
    static QToolButton* chartButton(TBSCMainForm& form) { return form.findChild<QToolButton*>("SBStarChart"); }
};

TEST_F(MainFormShellTest, ControlsAtTheirPlacesWithTheirTexts) {
    auto form = openForm(fixture.dataFolder());
    EXPECT_EQ(form->windowTitle(),
              "The Bright Star Catalogue, 5th Revised Ed. (Preliminary Version) (Quellard+, 1991) - Lumarel");
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(form->size(), QSize(774, 437));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    struct Control {
        const char* name;
        QRect rect;
        const char* text;
    };
    // Rectangles are positions within each control's parent, as geometry() reports them. A null
    // text skips the text check.
    const Control controls[] = {
        {"DBGrid", {2, 0, 351, 365}, nullptr},  {"CBCns", {2, 383, 303, 21}, nullptr},
        {"TBGo", {308, 383, 21, 21}, nullptr},  {"TBHelp", {332, 383, 21, 21}, nullptr},
        {"BtnExit", {2, 408, 60, 25}, "Exit"},  {"BtnPDF", {66, 408, 60, 25}, "-> PDF"},
        {"BtnHelp", {130, 408, 60, 25}, "Help"}, {"BtnAbout", {195, 408, 60, 25}, "About"},
    };
    for (const Control& control : controls) {
        const QWidget* widget = form->findChild<QWidget*>(control.name);
        ASSERT_NE(widget, nullptr) << control.name;
        EXPECT_EQ(widget->geometry(), control.rect) << control.name;
        if (control.text) {
            // Only entries that carry a text are push buttons; for other widgets qobject_cast
            // would return null.
            EXPECT_EQ(qobject_cast<const QPushButton*>(widget)->text(), control.text);
        }
    }
    EXPECT_EQ(form->findChild<QLabel*>("LblSearch")->text(), "Search for");
    const QLabel* link = form->findChild<QLabel*>("LinkLabel");
    EXPECT_EQ(link->pos(), QPoint(260, 414));
    EXPECT_TRUE(link->font().bold());
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    EXPECT_EQ(link->toolTip(), ProductInfo::WebAddress());
    // The link stays clear of the detail panel.
    EXPECT_LE(link->geometry().right(), 358);
    EXPECT_TRUE(form->findChild<QPushButton*>("BtnPDF")->isEnabled());
    EXPECT_EQ(chartButton(*form)->toolTip(), "Show/hide star chart");
    EXPECT_FALSE(chartButton(*form)->isEnabled());  // no chart window attached
}

TEST_F(MainFormShellTest, ExitClosesTheWindow) {
    auto form = openForm(fixture.dataFolder());
    // The spy is attached before the click, so the one emission is counted.
    QSignalSpy closed(form.get(), &TBSCMainForm::closed);
    QTest::mouseClick(form->findChild<QPushButton*>("BtnExit"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(MainFormShellTest, AboutShowsTheSplashWithMakerAndCredits) {
    auto form = openForm(fixture.dataFolder());
    QString objectName, text;
    withModal([&] { QTest::mouseClick(form->findChild<QPushButton*>("BtnAbout"), Qt::LeftButton); },
              [&](QWidget* modal) {
                  objectName = modal->objectName();
                  text = modal->findChild<QLabel*>("HTMLLabel")->text();
              });
    EXPECT_EQ(objectName, "SplashScreen");
    EXPECT_TRUE(text.contains(QString::fromLatin1(ProductInfo::Maker)));
    EXPECT_TRUE(text.contains(
        "The Bright Star Catalogue, 5th Revised Edition (Preliminary Version) (Quellard+, 1991) as distributed "
        "by the Astronomical Data Center at NASA Goddard Space Flight Center."));
    EXPECT_TRUE(text.contains("IAU"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainFormShellTest, LinkLabelOpensTheProductPage) {
    auto form = openForm(fixture.dataFolder());
    UrlCatcher catcher;
    // The product address is a file URL, so this handler catches the click instead of a real
    // program being started.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QTest::mouseClick(form->findChild<QLabel*>("LinkLabel"), Qt::LeftButton);
    // Removed before the second click, so that click goes to the real opener.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl(ProductInfo::WebAddress())});
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    // Without a program for it (none on the offscreen platform, nor on a
    // desktop without xdg-open) the link says so instead of doing nothing.
    const QByteArray path = qgetenv("PATH");
    // With PATH pointing nowhere no opener can be found. The old value is restored right after so
    // later tests see the real PATH.
    qputenv("PATH", "/nonexistent");
    QTest::mouseClick(form->findChild<QLabel*>("LinkLabel"), Qt::LeftButton);
    qputenv("PATH", path);
    // errors still holds entries from both clicks; the first click left none, so this one report
    // comes from the second.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(), "No program to open \"" + QUrl(ProductInfo::WebAddress()).toLocalFile() +
                                  "\" was found. Install a program for it and the desktop's opener (the package "
                                  "xdg-utils).");
}

// Closes the one help window, so the next test opens its own.
void closeHelpWindow() {
    // A help window can outlive the test that opened it, because it is a top-level widget of its
    // own.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "HelpWindow") window->close();
    // Runs pending deferred deletions now, so a help window that deletes itself on close is gone
    // before the next lookup.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainFormShellTest, MissingHelpFileIsReportedClearly) {
    // Closed first, so a help window left open by another test cannot answer the clicks.
    closeHelpWindow();
    auto form = openForm(fixture.dataFolder());
    // Cleared for each button, so each one has to produce its own single report.
    for (const char* button : {"TBHelp", "BtnHelp"}) {
        errors.clear();
        QTest::mouseClick(form->findChild<QAbstractButton*>(button), Qt::LeftButton);
        ASSERT_EQ(errors.size(), 1) << button;
        EXPECT_EQ(errors.front().toStdString(),
                  "The help file \"" + fixture.dataFolder() + "bsc.qch\" is missing.");
    }
    // A missing help file does not close the main window.
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainFormShellTest, HelpButtonsOpenTheirTopics) {
    // The real help file is made by the build; without it there is nothing to show, so the test is
    // skipped.
    const fs::path help = fs::path(LUMAREL_DATA_FOLDER) / "bsc.qch";
    if (!fs::exists(help)) GTEST_SKIP() << "no " << help;
    closeHelpWindow();
    // Linked into the fixture folder because that is where the form looks for bsc.qch.
    fs::create_symlink(help, fs::path(fixture.dataFolder()) / "bsc.qch");
    auto form = openForm(fixture.dataFolder());
    // Returns the file name of the page shown in the visible help window, or an empty string if no
    // help window is visible.
    auto page = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "HelpWindow" && window->isVisible())
                return window->findChild<QWidget*>("HelpBrowser")->property("source").toUrl().fileName();
        return QString();
    };
    QTest::mouseClick(form->findChild<QAbstractButton*>("BtnHelp"), Qt::LeftButton);
    EXPECT_EQ(page(), "index.html");
    QTest::mouseClick(form->findChild<QAbstractButton*>("TBHelp"), Qt::LeftButton);
    EXPECT_EQ(page(), "searching.html");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    // Closed again, so later tests start without a help window.
    closeHelpWindow();
}

// The chart window's side of the main window, with a stand-in chart.
TEST_F(MainFormShellTest, ChartFollowsTheSelectionWhileVisibleAndItsVisibilityIsKept) {
    FakeChart chart;
    {
        // createForm rather than openForm, so the chart is attached before show(). After show()
        // the chart has the form's store and epoch.
        auto form = createForm(fixture.dataFolder());
        form->setChartWindow(&chart);
        form->show();
        EXPECT_EQ(chart.store, &form->settingsStore());
        // The chart gets a Julian date, so the form's decimal-year epoch is converted before the
        // two are compared.
        EXPECT_DOUBLE_EQ(static_cast<double>(chart.epoch),
                         static_cast<double>(astro::DecimalYearToJD(form->currentEpoch())));
        EXPECT_TRUE(chart.visible);  // the first start shows the chart
        EXPECT_TRUE(chartButton(*form)->isEnabled());
        EXPECT_TRUE(chartButton(*form)->isChecked());
        EXPECT_EQ(chart.centred, QList<int>{1713});

        ASSERT_TRUE(focusGrid(*form));
        QTest::keyClick(grid(*form), Qt::Key_Down);
        EXPECT_EQ(chart.centred, (QList<int>{1713, 2061}));

        QTest::mouseClick(chartButton(*form), Qt::LeftButton);
        EXPECT_FALSE(chart.visible);
        EXPECT_FALSE(chartButton(*form)->isChecked());
        QTest::keyClick(grid(*form), Qt::Key_Up);
        EXPECT_EQ(chart.centred.size(), 2);  // a hidden chart is left alone

        QTest::mouseClick(chartButton(*form), Qt::LeftButton);
        EXPECT_TRUE(chart.visible);
        EXPECT_EQ(chart.centred.last(), 1713);  // shown again on the selected star

        // The chart hides itself and releases the button.
        chart.visible = false;
        // The flag is cleared before the call, as a chart that hid itself would report.
        form->ReleaseChartButton();
        EXPECT_FALSE(chartButton(*form)->isChecked());
        // Closing saves the chart's visibility. The form is destroyed at the end of this block,
        // before the settings file is read.
        form->close();
    }
    config::TFreeBase store;
    store.SetFileName(fixture.dataFolder() + "bsc.ini");
    ASSERT_TRUE(store.Open());
    // Reading -1 would mean the key was never written; 0 means a hidden chart was saved.
    EXPECT_EQ(store.ReadInteger("Star Chart\\Visible", -1), 0);
    store.Close();

    FakeChart next;
    next.visible = true;
    auto form = createForm(fixture.dataFolder());
    form->setChartWindow(&next);
    form->show();
    // The saved hidden state overrides the chart's own true flag, and a hidden chart receives no
    // centring request.
    EXPECT_FALSE(next.visible);
    EXPECT_FALSE(chartButton(*form)->isChecked());
    EXPECT_TRUE(next.centred.isEmpty());
    // Gives the grid a selection, so showing the chart centres it on the first star.
    form->SearchCatalogue("Ori");
    QTest::mouseClick(chartButton(*form), Qt::LeftButton);
    EXPECT_TRUE(next.visible);
    EXPECT_EQ(next.centred, QList<int>{1713});
}

}  // namespace

#include "MainFormShellTest.moc"
