#include "MainFormFixture.h"

#include "app/HelpKey.h"
#include "catalogue/ui/ChartWindowLink.h"
#include "catalogue/ui/ObservingWindowLink.h"
#include "datasheet/PDFDlg.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <functional>

namespace {

// Stand-ins for the chart and the visibility window: what the main window asks of them.
class CountingChart : public TChartWindowLink {
public:
    void SetSettingsStore(config::TFreeBase&) override {}
    void SetEpoch(astro::Extended) override {}
    void CenterOnStar(int) override {}
    bool ChartVisible() const override { return visible; }
    void SetChartVisible(bool show) override { visible = show; }
    bool visible = false;
};

class CountingObserving : public TObservingWindowLink {
public:
    void SetSettingsStore(config::TFreeBase&) override {}
    void FollowStar(int) override {}
    void ShowVisibility() override { ++shown; }
    void EditSite() override { ++edited; }
    void SaveSettings() override {}
    int shown = 0, edited = 0;
};

// A main window wired as the program wires it, its dialogs answered by the
// test: the PDF dialog and the About box are noted and closed, the list's
// save dialog and the help are noted.
class MainMenuBarTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fixture.create({Star(1713, "Rigel", "*b", 19, "Ori", 0.12), Star(2061, "Betelgeuse", "*a", 58, "Ori", 0.5)});
        night.setObjectName("NightVision");
        night.setCheckable(true);
        night.setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
        brightness.setObjectName("NightBrightness");
    }

    std::unique_ptr<TBSCMainForm> wiredForm(bool withMenuBar = true) {
        auto form = createForm(fixture.dataFolder());
        form->setChartWindow(&chart);
        form->setObservingWindow(&observing);
        form->addExportActions();
        form->addTonightAction([this] { seen << "tonight"; });
        form->addNightVisionAction(&night);
        form->gridMenu().addMenu(&brightness);
        if (withMenuBar) form->addMenuBar(&brightness);
        form->setListFileDialog([this](const QString&) {
            seen << "list dialog";
            return QString();
        });
        form->setHelpShower([this](const QString& keyword) { seen << "help " + keyword; });
        form->show();
        activate(*form);
        return form;
    }

    // Keys go to the active window; a closed dialog may leave none active.
    static void activate(TBSCMainForm& form) {
        QApplication::processEvents();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&form] { return QApplication::activeWindow() == &form; }));
    }

    // Runs the command; a modal window it opens is noted by its name (and
    // the PDF dialog's title) and closed, never left open.
    void answerModal(const std::function<void()>& command) {
        QTimer::singleShot(0, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                QString note = modal->objectName();
                if (auto* pdf = qobject_cast<TPDFDlg*>(modal)) note += " " + pdf->title().section(' ', 0, 1);
                seen << note;
                modal->close();
            }
        });
        command();
    }

    static QAction* entry(TBSCMainForm& form, const QString& menuTitle, const QString& name) {
        for (QAction* top : form.menuBar()->actions()) {
            if (top->text() != menuTitle || !top->menu()) continue;
            for (QAction* action : top->menu()->actions())
                if (action->objectName() == name) return action;
        }
        return nullptr;
    }

    CountingChart chart;
    CountingObserving observing;
    QAction night{"&Night vision"};
    QMenu brightness{"Night &brightness"};
    QStringList seen;
};

TEST_F(MainMenuBarTest, EveryCommandIsAnEntryWithItsKeyAndRunsTheCommand) {
    auto form = wiredForm();
    QMenu& grid = form->gridMenu();
    struct Case {
        const char* menu;
        const char* name;
        QKeySequence key;
        const char* seenAfter;  // what the command showed, or null
    };
    const Case cases[] = {
        {"&File", "MIDataSheet", QKeySequence("Ctrl+P"), "PDFDlg Bright Star"},
        {"&File", "MIBooklet", {}, "PDFDlg Observing booklet"},
        {"&File", "MIExportList", {}, "list dialog"},
        {"&File", "MIExit", QKeySequence("Ctrl+Q"), nullptr},
        {"&View", "MIFind", QKeySequence("Ctrl+F"), nullptr},
        {"&View", "MIStarChart", {}, nullptr},
        {"&View", "NightVision", QKeySequence("Ctrl+Shift+N"), nullptr},
        {"&Observing", "MIObservingSite", {}, nullptr},
        {"&Observing", "MIVisibility", {}, nullptr},
        {"&Observing", "MITonight", QKeySequence("Ctrl+T"), "tonight"},
        {"&Help", "MIHelp", QKeySequence("F1"), "help Bright Star Catalogue"},
        {"&Help", "MIAbout", {}, "SplashScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* action = entry(*form, c.menu, c.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), c.key);
        // The context menu's entries are the same actions, not copies.
        if (QAction* inGrid = grid.findChild<QAction*>(c.name)) EXPECT_EQ(inGrid, action);
        if (!c.seenAfter) continue;
        seen.clear();
        answerModal([action] { action->trigger(); });
        EXPECT_EQ(seen, QStringList{c.seenAfter});
    }
    EXPECT_TRUE(grid.actions().contains(&night));
    EXPECT_TRUE(entry(*form, "&View", "NightVision") == &night);

    // The brightness submenu sits beside the switch.
    QAction* view = form->menuBar()->actions().at(1);
    EXPECT_TRUE(view->menu()->actions().contains(brightness.menuAction()));

    entry(*form, "&Observing", "MIObservingSite")->trigger();
    entry(*form, "&Observing", "MIVisibility")->trigger();
    EXPECT_EQ(observing.edited, 1);
    EXPECT_EQ(observing.shown, 1);
    const bool chartShown = chart.visible;
    entry(*form, "&View", "MIStarChart")->trigger();
    EXPECT_EQ(chart.visible, !chartShown);
    EXPECT_EQ(form->findChild<QToolButton*>("SBStarChart")->isChecked(), !chartShown) << "the chart button follows";
}

// The keys work wherever the focus is in the window.
TEST_F(MainMenuBarTest, KeysOpenTheDataSheetFocusTheSearchSwitchNightVisionAndExit) {
    auto form = wiredForm();
    grid(*form)->setFocus();
    ASSERT_FALSE(box(*form)->lineEdit()->hasFocus());

    box(*form)->setEditText("Rigel");
    QTest::keyClick(grid(*form), Qt::Key_F, Qt::ControlModifier);
    QLineEdit* edit = box(*form)->lineEdit();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_FALSE(edit->text().isEmpty());
    EXPECT_EQ(edit->selectedText(), edit->text()) << "the text is selected to be typed over";

    // One switch: the check of the menu bar's entry is the context menu's.
    QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(night.isChecked());
    EXPECT_TRUE(entry(*form, "&View", "NightVision")->isChecked());

    seen.clear();
    QTest::keyClick(grid(*form), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(seen, QStringList{"tonight"});

    seen.clear();
    answerModal([&] { QTest::keyClick(edit, Qt::Key_P, Qt::ControlModifier); });
    EXPECT_EQ(seen, QStringList{"PDFDlg Bright Star"});
    activate(*form);

    QTest::keyClick(grid(*form), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
}

// The help entry shows F1, while F1 itself still opens the page of the
// control it is pressed in.
TEST_F(MainMenuBarTest, F1KeepsOpeningThePageOfTheFocusedControl) {
    auto form = wiredForm();
    const THelpKey helpKey(*qApp, [this](const QString& keyword) { seen << "F1 " + keyword; });
    struct Case {
        QWidget* focus;
        const char* page;
    };
    const Case cases[] = {{box(*form)->lineEdit(), "F1 Searching"}, {grid(*form), "F1 Result list"}};
    for (const Case& c : cases) {
        seen.clear();
        c.focus->setFocus();
        QTest::keyClick(c.focus, Qt::Key_F1);
        EXPECT_EQ(seen, QStringList{c.page});
    }
}

// The menu bar goes above the designed client area: the window grows by its
// height, every control keeps its place, size and look.
TEST_F(MainMenuBarTest, TheClientAreaIsAsWithoutTheMenuBar) {
    // Each grabbed while it is the active window, the focus in the grid.
    auto plain = wiredForm(false);
    ASSERT_EQ(plain->menuBar(), nullptr);
    grid(*plain)->setFocus();
    const QImage before = plain->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto withBar = wiredForm();
    grid(*withBar)->setFocus();
    const QImage after = withBar->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before) << "the client area looks as the window without the menu bar";

    const int barHeight = withBar->menuBar()->height();
    ASSERT_GT(barHeight, 10);
    EXPECT_EQ(withBar->menuBar()->geometry(), QRect(0, 0, TBSCMainForm::ClientWidth, barHeight));
    EXPECT_EQ(withBar->clientArea()->geometry(),
              QRect(0, barHeight, TBSCMainForm::ClientWidth, TBSCMainForm::ClientHeight));
    EXPECT_EQ(withBar->size(), plain->size() + QSize(0, barHeight));
    EXPECT_EQ(withBar->minimumSize(), withBar->maximumSize()) << "still a fixed size";

    // The controls, in the order they were made, paired one by one.
    const auto controls = [](QWidget* area) {
        QList<QWidget*> found;
        for (QWidget* control : area->findChildren<QWidget*>())
            if (!control->isWindow()) found << control;
        return found;
    };
    const QList<QWidget*> designed = controls(plain->clientArea());
    const QList<QWidget*> shown = controls(withBar->clientArea());
    ASSERT_EQ(shown.size(), designed.size());
    const auto place = [](QWidget* control, QWidget* area) {
        const QPoint at = control->mapTo(area, QPoint());
        return QString("%1 %2,%3 %4x%5")
            .arg(control->metaObject()->className())
            .arg(at.x())
            .arg(at.y())
            .arg(control->width())
            .arg(control->height())
            .toStdString();
    };
    int compared = 0;
    for (qsizetype i = 0; i < designed.size(); ++i, ++compared)
        EXPECT_EQ(place(shown[i], withBar->clientArea()), place(designed[i], plain.get()))
            << designed[i]->objectName().toStdString();
    // The client area covers the whole window without a menu bar.
    EXPECT_EQ(plain->clientArea()->geometry(), plain->rect());
    EXPECT_GT(compared, 10);
}

}  // namespace
