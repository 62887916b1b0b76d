// The chart window with the real main window: the hand-over of the settings
// store, picking a star on the chart into the main window, the chart button
// released when the chart hides, and the chart's keys written into the
// main window's store when the chart goes first.

#include "app/BSCPaths.h"
#include "catalogue/ui/BSCMainForm.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/Star.h"
#include "chart/window/ChartPaintArea.h"
#include "chart/window/StarChartFrm.h"
#include "chart/window/StarChartGoToDlg.h"
#include "config/FreeBase.h"
#include "chart/LinkedDataFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

const fs::path BuiltData = LUMAREL_DATA_FOLDER;
constexpr int Vega = 7001;

class StarChartCouplingTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(BuiltData / "bsc.sqlite")) GTEST_SKIP() << "no built bsc.sqlite in " << BuiltData;
        folder_ = testsupport::LinkedDataFolder(BuiltData, "lumarel-chart-coupling");
        BSCPaths::Initialize(folder_);
    }

    void TearDown() override {
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    // The program's own order: main window, then chart; the chart goes first.
    struct TWindows {
        std::unique_ptr<TBSCMainForm> main;
        std::unique_ptr<TStarChartFrm> chart;
        ~TWindows() {
            chart.reset();
            main.reset();
        }
    };

    static void open(TWindows& windows) {
        windows.main = std::make_unique<TBSCMainForm>(BSCPaths::DataFolder());
        windows.chart = std::make_unique<TStarChartFrm>(BSCPaths::DataFolder());
        TBSCMainForm* main = windows.main.get();
        windows.chart->SetSearchHR([main](int hr) { main->SearchHR(hr); });
        windows.chart->SetOnHidden([main] { main->ReleaseChartButton(); });
        windows.main->setChartWindow(windows.chart.get());
        windows.main->show();
    }

    static int selectedHR(TBSCMainForm& main) {
        auto* grid = main.findChild<QTableView*>("DBGrid");
        return grid->model()->index(grid->currentIndex().row(), 0).data().toInt();
    }

    fs::path folder_;
};

TEST_F(StarChartCouplingTest, ShiftClickSelectsTheStarInTheMainWindow) {
    TWindows windows;
    open(windows);
    TStarChartFrm& chart = *windows.chart;
    ASSERT_TRUE(chart.ChartVisible());
    chart.PaintBox()->resize(640, 500);
    chart.CenterOnStar(Vega);
    const auto& stars = chart.Sky().StarSlots();
    const auto star = std::find_if(stars.begin(), stars.end(), [](const auto& s) { return s && s->HR() == Vega; });
    ASSERT_NE(star, stars.end());
    chart::TS2CTransformer transformer = chart.Transformer();
    transformer.SetPoint((*star)->RA(), (*star)->Dec());
    const QPoint at(transformer.X() + 320, transformer.Y() + 250);
    QTest::mouseMove(chart.PaintBox(), at);
    windows.main->SearchCatalogue("Lyra");  // the list before the click, with Vega among others
    QTest::mouseClick(chart.PaintBox(), Qt::LeftButton, Qt::ShiftModifier, at);
    EXPECT_EQ(selectedHR(*windows.main), Vega);
    // The search box says what the list now is.
    EXPECT_EQ(windows.main->findChild<QComboBox*>("CBCns")->currentText(), "HR 7001");
    EXPECT_EQ(windows.main->findChild<QTableView*>("DBGrid")->model()->rowCount(), 1);
    // Home puts the star picked in the middle.
    chart.GoToPosition(60, 0, 0);
    QTest::keyClick(chart.PaintBox(), Qt::Key_Home);
    transformer = chart.Transformer();
    transformer.SetPoint((*star)->RA(), (*star)->Dec());
    EXPECT_LE(QPoint(transformer.X(), transformer.Y()).manhattanLength(), 1);

    QToolButton* button = windows.main->findChild<QToolButton*>("SBStarChart");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isChecked());
    chart.hide();
    EXPECT_FALSE(button->isChecked());
}

TEST_F(StarChartCouplingTest, ChartKeysGoIntoTheMainWindowsStore) {
    {
        TWindows windows;
        open(windows);
        windows.chart->Elements().SetOption(chart::ceGrid, false);
        windows.main->close();
    }
    config::TFreeBase store;
    store.SetFileName((folder_ / "bsc.ini").string());
    ASSERT_TRUE(store.Open());
    EXPECT_EQ(store.ReadInteger("\\Star Chart\\Flags\\Flags51", 1), 0);
    EXPECT_EQ(store.ReadInteger("\\Star Chart\\ToolPanel\\Collapsed", -1), 1);
    EXPECT_NE(store.ReadInteger("\\Star Chart\\Colors\\Color20", 0), 0);
    store.Close();

    // The next run starts with the option as it was left.
    TWindows windows;
    open(windows);
    EXPECT_FALSE(windows.chart->Elements().GetOption(chart::ceGrid));
}

// The object of that label among the chart's deep-sky objects.
const chart::TDeepSkyObject* labelled(const TStarChartFrm& chart, const std::string& label) {
    for (const auto& object : chart.Sky().DeepSkySlots())
        if (object && object->Name() == label) return object.get();
    return nullptr;
}

// Where the object is on the chart, from its middle, in pixels.
QPoint offCentre(const TStarChartFrm& chart, const chart::TDeepSkyObject& object) {
    chart::TS2CTransformer transformer = chart.Transformer();
    transformer.SetPoint(object.RA(), object.Dec());
    return {transformer.X(), transformer.Y()};
}

void typeSearch(TBSCMainForm& main, const QString& text) {
    auto* box = main.findChild<QComboBox*>("CBCns");
    box->clearEditText();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// The star list holds stars: a deep-sky object typed in the search box
// brings the chart up on it, marked, and what it is in the status line,
// instead of "not successful".
TEST_F(StarChartCouplingTest, SearchingForADeepSkyObjectShowsItOnTheChart) {
    TWindows windows;
    open(windows);
    QStringList messages;
    windows.main->setMessageReporter([&messages](const QString& message) { messages << message; });
    TStarChartFrm& chart = *windows.chart;
    chart.PaintBox()->resize(640, 500);
    QToolButton* button = windows.main->findChild<QToolButton*>("SBStarChart");
    const std::pair<const char*, const char*> cases[] = {
        {"M 42", "M 42"},      {"M42", "M 42"},        {"m42", "M 42"},
        {"NGC 1976", "M 42"},  {"NGC1976", "M 42"},    {"IC 434", "IC 434"},
        {"C 14", "NGC 869"},   {"Orion Nebula", "M 42"}, {"LMC", "LMC"},
        {"pleiades", "M 45"},  {"double cluster", "NGC 869"},  // last: its status line is looked at below
    };
    for (const auto& [text, label] : cases) {
        chart.SetChartVisible(false);
        chart.GoToPosition(60, 0, 0);
        typeSearch(*windows.main, text);
        const chart::TDeepSkyObject* object = labelled(chart, label);
        ASSERT_NE(object, nullptr) << label;
        EXPECT_TRUE(chart.ChartVisible()) << text;
        EXPECT_TRUE(button->isChecked()) << text;
        EXPECT_TRUE(chart.MarkActive()) << text;
        EXPECT_LE(offCentre(chart, *object).manhattanLength(), 1) << text;
        EXPECT_TRUE(chart.StatusPanelText(5).startsWith(QString::fromStdString(object->Name()))) << text;
        EXPECT_EQ(windows.main->findChild<QTableView*>("DBGrid")->model()->rowCount(), 0) << text;
    }
    EXPECT_TRUE(chart.StatusPanelText(5).contains("Double Cluster")) << chart.StatusPanelText(5).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();

    // Stars are found as stars, and a name that is neither is not found.
    typeSearch(*windows.main, "Orion");
    EXPECT_GT(windows.main->findChild<QTableView*>("DBGrid")->model()->rowCount(), 100);
    typeSearch(*windows.main, "Xyzzy");
    EXPECT_EQ(messages, QStringList{TBSCMainForm::searchFailedMessage()});
}

// Go to's object page: a known name centres and marks the object, an unknown
// one keeps the dialog open with a message and the chart where it was.
TEST_F(StarChartCouplingTest, GoToFindsADeepSkyObjectByName) {
    TWindows windows;
    open(windows);
    TStarChartFrm& chart = *windows.chart;
    chart.PaintBox()->resize(640, 500);
    chart.GoToPosition(60, 0, 0);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TStarChartGoToDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->SetPage(TStarChartGoToDlg::ObjectPage);
        dialog->EObject->setText("orion nebula");
        dialog->accept();
    });
    EXPECT_TRUE(chart.ShowGoToDialog(TStarChartGoToDlg::ConstellationPage));
    const chart::TDeepSkyObject* nebula = labelled(chart, "M 42");
    ASSERT_NE(nebula, nullptr);
    EXPECT_LE(offCentre(chart, *nebula).manhattanLength(), 1);
    EXPECT_TRUE(chart.MarkActive());
    EXPECT_TRUE(chart.StatusPanelText(5).startsWith("M 42 = NGC 1976")) << chart.StatusPanelText(5).toStdString();

    chart.GoToPosition(60, 0, 0);
    QStringList messages;
    bool stayedOpen = false;
    QTimer::singleShot(0, [&messages, &stayedOpen] {
        auto* dialog = qobject_cast<TStarChartGoToDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->SetMessageReporter([&messages](const QString& message) { messages << message; });
        dialog->SetPage(TStarChartGoToDlg::ObjectPage);
        dialog->EObject->setText("Orion");
        dialog->accept();
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    EXPECT_FALSE(chart.ShowGoToDialog(TStarChartGoToDlg::ConstellationPage));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages, QStringList{"No deep-sky object is called \"Orion\"."});
    EXPECT_DOUBLE_EQ(chart.View().ViewCenterRA, 0);
    EXPECT_DOUBLE_EQ(chart.View().ViewAngle, 60);
}

}  // namespace
