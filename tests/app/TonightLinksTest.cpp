// The Tonight window's row commands as the program wires them, on the real
// main window, chart and Visibility window over the built data.

#include "app/BSCPaths.h"
#include "app/TonightBooklet.h"
#include "app/TonightLinks.h"
#include "support/ScratchFolder.h"
#include "catalogue/ui/BSCMainForm.h"
#include "chart/LinkedDataFolder.h"
#include "chart/engine/Star.h"
#include "chart/window/StarChartFrm.h"
#include "observing/ui/VisibilityForm.h"

#include <QLabel>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
const fs::path BuiltData = LUMAREL_DATA_FOLDER;

// A star row carries only what the commands need: the kind, the HR number and a designation such
// as "HR 2061".
observing::TTonightRow starRow(int hr) {
    observing::TTonightRow row;
    row.object.kind = observing::TTonightKind::Star;
    row.object.hr = hr;
    row.designation = "HR " + std::to_string(hr);
    return row;
}

// Builds the real main window, chart and Visibility window over a linked copy of the built data
// and wires them to each other. The row commands under test are then taken from TonightActionsFor.
class TonightLinksTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also skips the test body. TearDown still runs, with folder_ empty and no
        // windows, so it removes nothing.
        if (!fs::exists(BuiltData / "bsc.sqlite")) GTEST_SKIP() << "no built bsc.sqlite in " << BuiltData;
        folder_ = testsupport::LinkedDataFolder(BuiltData, "lumarel-tonight-links");
        // Paths must be initialized before the windows are built, because each window is given
        // BSCPaths::DataFolder().
        BSCPaths::Initialize(folder_);
        main_ = std::make_unique<TBSCMainForm>(BSCPaths::DataFolder());
        chart_ = std::make_unique<TStarChartFrm>(BSCPaths::DataFolder());
        visibility_ = std::make_unique<TVisibilityForm>(BSCPaths::DataFolder());
        TBSCMainForm* main = main_.get();
        // Hiding the chart releases the main window's chart button. The lambda holds a raw
        // pointer, which stays valid because TearDown destroys the chart before the main window.
        chart_->SetOnHidden([main] { main->ReleaseChartButton(); });
        main_->setChartWindow(chart_.get());
        main_->setObservingWindow(visibility_.get());
        main_->show();
        // A fixed site (name, latitude, longitude, elevation, time zone) makes the altitudes
        // checked below repeatable.
        visibility_->SetSite({"Vienna", 48.2083, 16.3731, 171, "Europe/Vienna"});
        // The actions are taken last, after all the windows are wired to each other.
        actions_ = TonightActionsFor(*main_, *chart_, *visibility_);
    }
    void TearDown() override {
        // Windows are destroyed in reverse order of construction, so the main window outlives the
        // chart's hidden callback that points at it.
        visibility_.reset();
        chart_.reset();
        main_.reset();
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    // Reads column 0 of the grid's current row, which holds the HR number.
    int selectedHR() const {
        auto* grid = main_->findChild<QTableView*>("DBGrid");
        return grid->model()->index(grid->currentIndex().row(), 0).data().toInt();
    }
    // The chart button counts as down when the SBStarChart tool button is checked.
    bool chartButtonDown() const { return main_->findChild<QToolButton*>("SBStarChart")->isChecked(); }

    fs::path folder_;
    std::unique_ptr<TBSCMainForm> main_;
    std::unique_ptr<TStarChartFrm> chart_;
    std::unique_ptr<TVisibilityForm> visibility_;
    TTonightActions actions_;
};

// Two selections in a row: each must move the grid's current row to its own star.
TEST_F(TonightLinksTest, ARowSelectsTheStarInTheMainWindow) {
    actions_.selectStar(2061);
    EXPECT_EQ(selectedHR(), 2061);
    actions_.selectStar(1713);
    EXPECT_EQ(selectedHR(), 1713);
}

// The chart, hidden before, is shown centred on the row's object with its
// mark, and the main window's chart button follows.
TEST_F(TonightLinksTest, ARowCentresTheChartOnItsObject) {
    // The chart is hidden and the button released first, so the command alone must turn both on
    // again.
    chart_->SetChartVisible(false);
    main_->ReleaseChartButton();
    actions_.centreChart(starRow(2061));
    EXPECT_TRUE(chart_->ChartVisible());
    EXPECT_TRUE(chartButtonDown());
    EXPECT_TRUE(chart_->MarkActive());
    // Betelgeuse within the field shown.
    const chart::TStar& star = *chart_->Sky().StarSlots()[2061];
    const chart::TChartView& view = chart_->View();
    // Great-circle distance in degrees from the star to the view centre, by the spherical law of
    // cosines. The star lies in the field when this is under half the view angle.
    const double apart = std::acos(std::sin(star.Dec() * M_PI / 180) * std::sin(view.ViewCenterDec * M_PI / 180) +
                                   std::cos(star.Dec() * M_PI / 180) * std::cos(view.ViewCenterDec * M_PI / 180) *
                                       std::cos((star.RA() - view.ViewCenterRA) * M_PI / 180)) *
                         180 / M_PI;
    EXPECT_LT(apart, view.ViewAngle / 2);

    // A deep-sky object in the middle, by its designation.
    observing::TTonightRow nebula;
    // A nebula row has no HR number, so the chart must centre on its ra2000 and dec2000.
    nebula.object.kind = observing::TTonightKind::Nebula;
    nebula.designation = "M 42";
    nebula.ra2000 = 83.82;
    nebula.dec2000 = -5.39;
    actions_.centreChart(nebula);
    EXPECT_NEAR(chart_->View().ViewCenterDec, -5.39, 0.5);
    // std::remainder folds the difference into [−180, 180]. A centre reported as 443.82 therefore
    // gives 360, which folds to 0 and still passes.
    EXPECT_NEAR(std::remainder(chart_->View().ViewCenterRA - 83.82, 360.0), 0, 0.5);
    EXPECT_TRUE(chart_->MarkActive());
}

TEST_F(TonightLinksTest, ARowOpensTheVisibilityOfItsStarBodyOrDeepSkyObject) {
    actions_.starVisibility(2061);
    EXPECT_TRUE(visibility_->isVisible());
    EXPECT_EQ(visibility_->findChild<QLabel*>("LblStar")->text(), "Betelgeuse");
    // The same window switches to the planet, and its label changes with it.
    actions_.bodyVisibility(astro::TBody::Jupiter);
    EXPECT_EQ(visibility_->findChild<QLabel*>("LblStar")->text(), "Jupiter");

    // A deep-sky object by its designation and name, at its place.
    observing::TTonightRow nebula;
    nebula.object.kind = observing::TTonightKind::Nebula;
    nebula.designation = "M 42";
    nebula.name = "Great Orion Nebula";
    nebula.ra2000 = 83.82;
    nebula.dec2000 = -5.39;
    // The deep-sky command is checked before it is called, so a command that was never set fails
    // the test instead of being invoked.
    ASSERT_TRUE(actions_.deepSkyVisibility);
    actions_.deepSkyVisibility(nebula);
    // The label joins the designation and the name with ", ".
    EXPECT_EQ(visibility_->findChild<QLabel*>("LblStar")->text(), "M 42, Great Orion Nebula");
    // The transit must exist before its altitude can be read.
    ASSERT_TRUE(visibility_->Graph().star.transit);
    // Culminating 36 degrees high at Vienna.
    EXPECT_NEAR(static_cast<double>(visibility_->Graph().star.transitAltitude) * 180 / M_PI, 36.4, 0.5);
}

// "Booklet...": the night booklet of the rows in the order the window shows
// them, written to the chosen file and then opened.
TEST_F(TonightLinksTest, TheBookletHoldsTheRowsInTheOrderShown) {
    const observing::TObservingSite vienna{"Vienna", 48.2083, 16.3731, 171, "Europe/Vienna"};
    observing::TTonightCriteria criteria;
    criteria.magnitudeLimit = 0.5;
    criteria.kinds = {observing::TTonightKind::Star};
    // The magnitude limit of 0.5 with stars only keeps the list short. The fixed date also sets
    // the booklet's proposed file name.
    const observing::TTonightList list = observing::ComputeTonightList(
        observing::LoadTonightSources(BSCPaths::DataFolder()), vienna, {2026, 12, 13}, criteria);
    ASSERT_GE(list.rows.size(), 3u);
    // Shown by magnitude, faintest first: not the list's order of best time.
    std::vector<observing::TTonightRow> shown = list.rows;
    observing::SortTonightRows(shown, observing::TTonightColumn::Magnitude, true);
    // The shown order must differ from the list's own order, or the test could not tell which
    // order the booklet used.
    ASSERT_NE(shown.front().designation, list.rows.front().designation);

    testsupport::ScratchFolder folder;
    const std::string pdf = (folder.path() / "night.pdf").string();
    QString proposed;
    std::string opened;
    // Both callbacks are stubs. The first receives the proposed file name and returns the path to
    // write to. The second records the path that would be opened.
    const auto command = TonightBookletCommand(
        BSCPaths::DataFolder(), *main_,
        [&](const QString& name) {
            proposed = name;
            return QString::fromStdString(pdf);
        },
        [&](const std::string& path) { opened = path; });
    // The command is given the rows in shown order plus the whole list; the list's date appears in
    // the proposed name.
    command(shown, list);
    EXPECT_TRUE(proposed.endsWith("Night booklet - 2026-12-13.pdf")) << proposed.toStdString();
    EXPECT_EQ(opened, pdf);
    ASSERT_TRUE(fs::exists(pdf));

    // The list page names the stars in the order shown.
    const std::string text = (folder.path() / "night.txt").string();
    // Only the first page is extracted. A missing pdftotext skips the test instead of failing it.
    if (std::system(("pdftotext -l 1 \"" + pdf + "\" \"" + text + "\"").c_str()) != 0)
        GTEST_SKIP() << "pdftotext is not available";
    std::ifstream in(text);
    std::stringstream content;
    content << in.rdbuf();
    // Each name is searched for starting at the previous match, so the names must appear in the
    // shown order. Because the search starts at the match itself, two rows with the same name may
    // match one place.
    std::size_t last = 0;
    for (const auto& row : shown) {
        const std::size_t at = content.str().find(row.name, last);
        ASSERT_NE(at, std::string::npos) << row.name << " after offset " << last << " in\n" << content.str();
        last = at;
    }
}

}  // namespace
