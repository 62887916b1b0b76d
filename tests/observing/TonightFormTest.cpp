// The Tonight window over the built data: the core's rows for the site and
// the night of the observing time, its sorting, filters, row commands,
// exports and night colours, driven through its controls.

#include "app/NightVision.h"
#include "config/FreeBase.h"
#include "astro/IsoTime.h"
#include "observing/SiteTime.h"
#include "observing/TonightExport.h"
#include "observing/TonightList.h"
#include "observing/ui/ObservingClock.h"
#include "observing/ui/TonightFilterBar.h"
#include "observing/ui/TonightForm.h"
#include "observing/ui/TonightTableModel.h"
#include "support/NightPixels.h"
#include "support/ScratchFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::ScratchFolder;

const std::string BuiltData = std::string(LUMAREL_DATA_FOLDER) + "/";
const observing::TObservingSite Vienna{"Vienna", 48.2083, 16.3731, 171, "Europe/Vienna"};

std::vector<std::string> designations(const std::vector<observing::TTonightRow>& rows) {
    std::vector<std::string> result;
    for (const auto& row : rows) result.push_back(row.designation);
    return result;
}

class TonightFormTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(BuiltData + "bsc.sqlite") || !std::filesystem::exists(BuiltData + "deepsky.dat"))
            GTEST_SKIP() << "no built data in " << BuiltData;
        if (!observing::IsKnownTimeZone("Europe/Vienna")) GTEST_SKIP() << "no time-zone database";
        clock_.SetChosen(astro::ParseIsoTime("2026-12-13T20:00:00Z"));
        form_ = std::make_unique<TTonightForm>(BuiltData, clock_);
        form_->SetSiteSource([this] { return site_; });
        form_->SetErrorReporter([this](const QString& message) { reported_ << message; });
        form_->show();
    }

    // What the list's core computes for the same site, night and criteria.
    observing::TTonightList core(const observing::TTonightCriteria& criteria) const {
        static const observing::TTonightSources sources = observing::LoadTonightSources(BuiltData);
        return observing::ComputeTonightList(sources, *site_, observing::NightDateAt(*site_, clock_.Instant()),
                                             criteria);
    }
    template <typename T>
    T* child(const char* name) const {
        T* widget = form_->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString text(const char* label) const { return child<QLabel>(label)->text(); }

    std::optional<observing::TObservingSite> site_ = Vienna;
    TObservingClock clock_;
    std::unique_ptr<TTonightForm> form_;
    QStringList reported_;
};

// One code path: the table holds the core's rows, in order of best time,
// with their count; the filters' defaults are the core's.
TEST_F(TonightFormTest, TheTableHoldsTheCoresRowsForTheNight) {
    const observing::TTonightList expected = core({});
    ASSERT_GT(expected.rows.size(), 50u);
    EXPECT_EQ(designations(form_->Model().Rows()), designations(expected.rows));
    EXPECT_EQ(text("LblCount"), QString("%1 objects").arg(expected.rows.size()));
    EXPECT_TRUE(text("LblNight").startsWith("Night of 2026-12-13: sunset ")) << text("LblNight").toStdString();
    EXPECT_TRUE(text("LblNight").contains("nautical darkness"));

    // A row's times are on the site's clock with its zone.
    const observing::TTonightRow& first = form_->Model().Row(0);
    const int best = TTonightTableModel::SectionOf(observing::TTonightColumn::Best);
    const QString bestText = form_->Model().index(0, best).data().toString();
    EXPECT_EQ(bestText, QString::fromStdString(observing::SiteLocalTimeText(first.best, "Europe/Vienna")).section(' ', 1));
    EXPECT_TRUE(bestText.endsWith(" CET")) << bestText.toStdString();
    for (std::size_t i = 1; i < form_->Model().Rows().size(); ++i)
        EXPECT_LE(form_->Model().Rows()[i - 1].best, form_->Model().Rows()[i].best);

    // A star that never reaches 30 degrees from Vienna is not in it; Betelgeuse is.
    const auto listed = designations(form_->Model().Rows());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "HR 2061"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "HR 2326"), listed.end()) << "Canopus";
}

// A click on a column's header sorts by it, the next the other way round,
// as the list's own sort does.
TEST_F(TonightFormTest, AHeaderClickSortsByItsColumn) {
    QHeaderView* header = form_->Table().horizontalHeader();
    for (const observing::TTonightColumn column : observing::AllTonightColumns) {
        const int section = TTonightTableModel::SectionOf(column);
        // Two clicks: one order, then the other.
        std::optional<Qt::SortOrder> firstOrder;
        for (int click = 0; click < 2; ++click) {
            SCOPED_TRACE(std::string(observing::TonightColumnWord(column)) + " click " + std::to_string(click));
            // The sort is stable: rows alike in the column keep their order.
            std::vector<observing::TTonightRow> expected = form_->Model().Rows();
            form_->Table().scrollTo(form_->Model().index(0, section));
            const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
            EXPECT_EQ(header->sortIndicatorSection(), section);
            const Qt::SortOrder order = header->sortIndicatorOrder();
            if (firstOrder) EXPECT_NE(order, *firstOrder);
            firstOrder = order;
            observing::SortTonightRows(expected, column, order == Qt::DescendingOrder);
            EXPECT_EQ(designations(form_->Model().Rows()), designations(expected));
        }
    }
    // By magnitude the brightest comes first.
    form_->Table().sortByColumn(TTonightTableModel::SectionOf(observing::TTonightColumn::Magnitude),
                                Qt::AscendingOrder);
    ASSERT_TRUE(form_->Model().Row(0).magnitude);
    EXPECT_LT(*form_->Model().Row(0).magnitude, -1) << form_->Model().Row(0).designation;
}

// Each filter control changes the list at once, to what the core lists
// with that criterion.
TEST_F(TonightFormTest, TheFiltersGiveTheCoresListForThem) {
    TTonightFilterBar& filters = form_->Filters();
    child<QCheckBox>("CBMagnitudeLimit")->setChecked(true);
    child<QDoubleSpinBox>("SpinMagnitude")->setValue(2);
    observing::TTonightCriteria criteria;
    criteria.magnitudeLimit = 2;
    EXPECT_EQ(designations(form_->Model().Rows()), designations(core(criteria).rows));
    for (const auto& row : form_->Model().Rows()) EXPECT_LE(row.magnitude.value_or(99), 2) << row.designation;

    child<QSpinBox>("SpinMinAltitude")->setValue(50);
    child<QComboBox>("CBDarkness")->setCurrentIndex(2);
    criteria.minimumAltitude = 50;
    criteria.darkness = observing::TDarkness::Astronomical;
    EXPECT_EQ(filters.Criteria().darkness, observing::TDarkness::Astronomical);
    EXPECT_EQ(designations(form_->Model().Rows()), designations(core(criteria).rows));

    child<QCheckBox>("CBMoonless")->setChecked(true);
    criteria.moonless = true;
    EXPECT_EQ(designations(form_->Model().Rows()), designations(core(criteria).rows));

    auto* constellation = child<QComboBox>("CBConstellation");
    constellation->setCurrentIndex(constellation->findData("Ori"));
    criteria.constellation = "Ori";
    EXPECT_EQ(designations(form_->Model().Rows()), designations(core(criteria).rows));
    for (const auto& row : form_->Model().Rows()) EXPECT_EQ(row.constellation, "Ori");

    // The kinds: stars left out leave no star; no kind at all, nothing and why.
    child<QCheckBox>("CBMagnitudeLimit")->setChecked(false);
    constellation->setCurrentIndex(0);
    QMenu* kinds = child<QToolButton>("BtnKinds")->menu();
    kinds->findChild<QAction*>("MIKindStar")->setChecked(false);
    ASSERT_FALSE(form_->Model().Rows().empty());
    for (const auto& row : form_->Model().Rows()) EXPECT_NE(row.object.kind, observing::TTonightKind::Star);
    for (QAction* action : kinds->actions()) action->setChecked(false);
    EXPECT_EQ(form_->Model().rowCount(), 0);
    EXPECT_EQ(text("LblEmptyReason"), "No kind of object is chosen.");
    EXPECT_TRUE(child<QLabel>("LblEmptyReason")->isVisible());
    EXPECT_FALSE(child<QPushButton>("BtnExportCsv")->isEnabled());
}

// A night without darkness: no rows, and the core's reason shown.
TEST_F(TonightFormTest, AnEmptyListSaysWhy) {
    site_ = observing::TObservingSite{"Svalbard", 78.0, 15.6, 10, "Arctic/Longyearbyen"};
    clock_.SetChosen(astro::ParseIsoTime("2026-06-21T20:00:00Z"));
    EXPECT_EQ(form_->Model().rowCount(), 0);
    EXPECT_EQ(text("LblCount"), "0 objects");
    const QString reason = text("LblEmptyReason");
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(reason.toStdString(), core({}).emptyReason);
    EXPECT_TRUE(child<QLabel>("LblEmptyReason")->isVisible());

    site_.reset();
    form_->Refresh();
    EXPECT_TRUE(text("LblEmptyReason").startsWith("No observing site is set."));
}

// The filters and the sort order set in one session are the window's in
// the next, with the core's rows for them in that order; a damaged value
// leaves its control at the default and the others as saved.
TEST_F(TonightFormTest, OpensWithTheFiltersAndSortOrderOfTheLastSession) {
    ScratchFolder folder;
    auto store = std::make_unique<config::TFreeBase>();
    const auto open = [&] {
        store = std::make_unique<config::TFreeBase>();
        store->SetFileName((folder.path() / "bsc.ini").string());
        store->SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
        ASSERT_TRUE(store->Open());
    };
    open();
    form_->SetSettingsStore(*store);

    child<QSpinBox>("SpinMinAltitude")->setValue(25);
    child<QSpinBox>("SpinMinMinutes")->setValue(90);
    child<QComboBox>("CBDarkness")->setCurrentIndex(2);
    child<QCheckBox>("CBMoonless")->setChecked(true);
    child<QCheckBox>("CBMagnitudeLimit")->setChecked(true);
    child<QDoubleSpinBox>("SpinMagnitude")->setValue(4.5);
    QMenu* kinds = child<QToolButton>("BtnKinds")->menu();
    for (QAction* action : kinds->actions()) action->setChecked(action->objectName() == "MIKindStar");
    auto* constellation = child<QComboBox>("CBConstellation");
    constellation->setCurrentIndex(constellation->findData("Ori"));
    const int magnitude = TTonightTableModel::SectionOf(observing::TTonightColumn::Magnitude);
    form_->Table().sortByColumn(magnitude, Qt::DescendingOrder);

    observing::TTonightCriteria criteria;
    criteria.minimumAltitude = 25;
    criteria.minimumMinutes = 90;
    criteria.darkness = observing::TDarkness::Astronomical;
    criteria.moonless = true;
    criteria.magnitudeLimit = 4.5;
    criteria.kinds = {observing::TTonightKind::Star};
    criteria.constellation = "Ori";
    std::vector<observing::TTonightRow> expected = core(criteria).rows;
    ASSERT_GE(expected.size(), 3u) << "too few rows to show an order";
    observing::SortTonightRows(expected, observing::TTonightColumn::Magnitude, true);

    const auto reopenWindow = [&] {
        form_.reset();  // saves, as closing the program does
        store->Close();
        ASSERT_EQ(store->LastError(), 0);
        open();
        form_ = std::make_unique<TTonightForm>(BuiltData, clock_);
        form_->SetSiteSource([this] { return site_; });
        form_->SetSettingsStore(*store);
        ASSERT_TRUE(form_->isVisible()) << "it was open when the program closed";
    };
    reopenWindow();
    EXPECT_EQ(child<QSpinBox>("SpinMinAltitude")->value(), 25);
    EXPECT_EQ(child<QSpinBox>("SpinMinMinutes")->value(), 90);
    EXPECT_EQ(child<QComboBox>("CBDarkness")->currentText(), "astronomical");
    EXPECT_TRUE(child<QCheckBox>("CBMoonless")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("CBMagnitudeLimit")->isChecked());
    EXPECT_TRUE(child<QDoubleSpinBox>("SpinMagnitude")->isEnabled());
    EXPECT_EQ(child<QDoubleSpinBox>("SpinMagnitude")->value(), 4.5);
    for (QAction* action : child<QToolButton>("BtnKinds")->menu()->actions()) {
        if (action->isSeparator()) continue;
        EXPECT_EQ(action->isChecked(), action->objectName() == "MIKindStar") << action->objectName().toStdString();
    }
    EXPECT_EQ(child<QComboBox>("CBConstellation")->currentData().toString(), "Ori");
    const QHeaderView* header = form_->Table().horizontalHeader();
    EXPECT_EQ(header->sortIndicatorSection(), magnitude);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(designations(form_->Model().Rows()), designations(expected));

    // An altitude edited by hand beyond the control's range.
    form_.reset();
    store->WriteInteger("\\Tonight\\Min Altitude", 200);
    reopenWindow();
    EXPECT_EQ(child<QSpinBox>("SpinMinAltitude")->value(), 30);
    EXPECT_EQ(child<QSpinBox>("SpinMinMinutes")->value(), 90);
    EXPECT_EQ(child<QComboBox>("CBConstellation")->currentData().toString(), "Ori");
    criteria.minimumAltitude = 30;
    expected = core(criteria).rows;
    observing::SortTonightRows(expected, observing::TTonightColumn::Magnitude, true);
    EXPECT_EQ(designations(form_->Model().Rows()), designations(expected));
    // The window saves into the store as it closes: it goes before the store does.
    form_.reset();
}

// The observing time moved by a day in another window: the next night.
TEST_F(TonightFormTest, FollowsTheObservingTime) {
    clock_.Step(observing::TTimeStep::DayOn, "Europe/Vienna");
    EXPECT_TRUE(text("LblNight").startsWith("Night of 2026-12-14:"));
    EXPECT_EQ(designations(form_->Model().Rows()), designations(core({}).rows));
}

// The row's commands reach the other windows with the row's object; a
// deep-sky object is not in the main window's list, so that entry is
// disabled for it.
TEST_F(TonightFormTest, RowCommandsGoToTheOtherWindows) {
    QStringList done;
    TTonightActions actions;
    actions.selectStar = [&](int hr) { done << QString("select %1").arg(hr); };
    actions.centreChart = [&](const observing::TTonightRow& row) {
        done << "centre " + QString::fromStdString(row.designation);
    };
    actions.starVisibility = [&](int hr) { done << QString("visibility %1").arg(hr); };
    actions.bodyVisibility = [&](astro::TBody) { done << "visibility body"; };
    actions.deepSkyVisibility = [&](const observing::TTonightRow& row) {
        done << "visibility " + QString::fromStdString(row.designation);
    };
    form_->SetActions(actions);
    EXPECT_FALSE(child<QPushButton>("BtnBooklet")->isEnabled()) << "no booklet maker";

    const auto rowOf = [&](auto pick) {
        const auto& rows = form_->Model().Rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (pick(rows[i])) return static_cast<int>(i);
        return -1;
    };
    const int betelgeuse = rowOf([](const auto& row) { return row.object.hr == 2061; });
    const int deepSky = rowOf([](const auto& row) { return observing::IsDeepSkyKind(row.object.kind); });
    ASSERT_GE(betelgeuse, 0);
    ASSERT_GE(deepSky, 0);
    const QString deepSkyName = QString::fromStdString(form_->Model().Row(deepSky).designation);

    const auto entry = [&](int row, const char* name) { return form_->RowMenu(row).findChild<QAction*>(name); };
    for (const char* name : {"MITonightSelect", "MITonightCentre", "MITonightVisibility"})
        entry(betelgeuse, name)->trigger();
    EXPECT_EQ(done, (QStringList{"select 2061", "centre HR 2061", "visibility 2061"}));

    done.clear();
    EXPECT_FALSE(entry(deepSky, "MITonightSelect")->isEnabled());
    entry(deepSky, "MITonightCentre")->trigger();
    entry(deepSky, "MITonightVisibility")->trigger();
    EXPECT_EQ(done, (QStringList{"centre " + deepSkyName, "visibility " + deepSkyName}));

    // A double-click: a star selected (the main window centres the chart on
    // it) and the chart centred; another object centred.
    done.clear();
    QTableView& table = form_->Table();
    table.scrollTo(form_->Model().index(betelgeuse, 0));
    const QRect cell = table.visualRect(form_->Model().index(betelgeuse, 1));
    // The press before the double-click picks the cell, as a real mouse's does.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(done, (QStringList{"select 2061", "centre HR 2061"}));
}

// The exports write the core's texts of the rows as shown, through the
// program's writer; a file that cannot be written is reported by name.
TEST_F(TonightFormTest, ExportsWriteTheCoresTextsOfTheRowsShown) {
    ScratchFolder folder;
    QString asked;
    QString answer;
    form_->SetFileDialog([&](const QString& proposed, const QString&) {
        asked = proposed;
        return answer;
    });
    form_->Table().sortByColumn(TTonightTableModel::SectionOf(observing::TTonightColumn::Magnitude),
                                Qt::AscendingOrder);
    const auto read = [](const std::filesystem::path& path) {
        QFile file(QString::fromStdString(path.string()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        return file.readAll().toStdString();
    };

    answer = QString::fromStdString((folder.path() / "night.csv").string());
    QTest::mouseClick(child<QPushButton>("BtnExportCsv"), Qt::LeftButton);
    EXPECT_TRUE(asked.endsWith("Tonight 2026-12-13.csv")) << asked.toStdString();
    EXPECT_EQ(read(folder.path() / "night.csv"), observing::TonightCsv(form_->Model().Rows(), {true, "Europe/Vienna"}));

    answer = QString::fromStdString((folder.path() / "night.skylist").string());
    QTest::mouseClick(child<QPushButton>("BtnExportSkyList"), Qt::LeftButton);
    EXPECT_TRUE(asked.endsWith(".skylist"));
    EXPECT_EQ(read(folder.path() / "night.skylist"), observing::TonightSkyList(form_->Model().Rows()));
    EXPECT_TRUE(reported_.isEmpty());

    // A folder that does not exist: the message names the file.
    answer = QString::fromStdString((folder.path() / "no such folder" / "night.csv").string());
    form_->ExportCsv();
    ASSERT_EQ(reported_.size(), 1);
    EXPECT_TRUE(reported_.front().contains("no such folder/night.csv")) << reported_.front().toStdString();

    // Cancelled: nothing written, nothing said.
    answer.clear();
    form_->ExportSkyList();
    EXPECT_EQ(reported_.size(), 1);
}

// In night vision the window, its table and filters included, has no
// bright pixel, dimmed or not.
TEST_F(TonightFormTest, NightVisionLeavesNoBrightPixel) {
    TNightVision night(*qApp);
    EXPECT_GT(testsupport::BrightPixels(form_->grab().toImage()), 0) << "the day look has bright pixels";
    form_->Table().selectRow(0);
    night.SetActive(true);
    QApplication::processEvents();
    EXPECT_EQ(testsupport::BrightPixels(form_->grab().toImage()), 0);
    night.SetDimSteps(2);
    QApplication::processEvents();
    EXPECT_EQ(testsupport::BrightPixels(form_->grab().toImage()), 0);
    night.SetActive(false);
}

}  // namespace
