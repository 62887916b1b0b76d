// The chart window with the real main window: the hand-over of the settings
// store, picking a star on the chart into the main window, the chart button
// released when the chart hides, and the chart's keys written into the
// main window's store when the chart goes first.

#include "app/BSCPaths.h"
#include "catalogue/ui/BSCMainForm.h"
#include "chart/engine/Star.h"
#include "chart/window/ChartPaintArea.h"
#include "chart/window/StarChartFrm.h"
#include "config/FreeBase.h"
#include "chart/LinkedDataFolder.h"

#include <QComboBox>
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

}  // namespace
