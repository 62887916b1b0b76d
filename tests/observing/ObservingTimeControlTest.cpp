// The shared observing time, its control and the visibility window that
// follows it, driven through their controls.

#include "astro/IsoTime.h"
#include "config/FreeBase.h"
#include "observing/ObservingTime.h"
#include "observing/SiteTime.h"
#include "observing/ui/ObservingClock.h"
#include "observing/ui/ObservingTimeControl.h"
#include "observing/ui/VisibilityForm.h"
#include "support/ScratchFolder.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testsupport::ScratchFolder;

const std::string BuiltData = std::string(LUMAREL_DATA_FOLDER) + "/";
const observing::TObservingSite Vienna{"Vienna", 48.2083, 16.3731, 171, "Europe/Vienna"};

astro::Extended at(const char* iso) { return astro::ParseIsoTime(iso); }

void click(QWidget& parent, const char* name) {
    auto* button = parent.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

QString shownTime(QWidget& control) {
    return control.findChild<QDateEdit*>("EditObservingDate")->text() + " " +
           control.findChild<QTimeEdit*>("EditObservingTime")->text() + " " +
           control.findChild<QLabel*>("LblObservingZone")->text();
}

class ObservingClockTest : public testing::Test {
protected:
    void SetUp() override {
        if (!observing::IsKnownTimeZone("Europe/Vienna")) GTEST_SKIP() << "no time-zone database";
        openStore();
        clock_.SetSystemClock([this] { return systemNow_; });
    }
    void openStore() {
        store_ = std::make_unique<config::TFreeBase>();
        store_->SetFileName((folder_.path() / "bsc.ini").string());
        store_->SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
        ASSERT_TRUE(store_->Open());
    }

    ScratchFolder folder_;
    std::unique_ptr<config::TFreeBase> store_;
    astro::Extended systemNow_ = at("2026-10-24T20:00:00Z");
    TObservingClock clock_;
};

// Steps and "Now" in one window are seen in another window's control at
// once, on the site's clock, and written into the settings as they happen.
TEST_F(ObservingClockTest, AStepInOneControlShowsInEveryOneAndInTheSettings) {
    clock_.SetSettingsStore(*store_);
    const auto viennaZone = [] { return std::string("Europe/Vienna"); };
    TObservingTimeControl first(clock_, viennaZone);
    TObservingTimeControl second(clock_, viennaZone);
    EXPECT_EQ(shownTime(second), "2026-10-24 22:00 CEST");
    EXPECT_TRUE(second.findChild<QPushButton*>("BtnNow")->isChecked());

    // A day later across the autumn change: 25 hours on, still 22:00.
    click(first, "BtnDayOn");
    EXPECT_EQ(shownTime(second), "2026-10-25 22:00 CET");
    EXPECT_FALSE(second.findChild<QPushButton*>("BtnNow")->isChecked());
    EXPECT_EQ(store_->ReadString(observing::ObservingTimeSettingsKey, ""), "2026-10-25T21:00:00Z");
    click(second, "BtnHourBack");
    EXPECT_EQ(shownTime(first), "2026-10-25 21:00 CET");

    // While at now the present moves on.
    click(first, "BtnNow");
    EXPECT_EQ(store_->ReadString(observing::ObservingTimeSettingsKey, ""), "now");
    systemNow_ = at("2026-10-24T21:10:00Z");
    second.ShowInstant();
    EXPECT_EQ(shownTime(second), "2026-10-24 23:10 CEST");
}

// A date typed into the field is the chosen time, read on the site's clock.
TEST_F(ObservingClockTest, ATypedDateIsChosenOnTheSitesClock) {
    TObservingTimeControl control(clock_, [] { return std::string("Europe/Vienna"); });
    auto* date = control.findChild<QDateEdit*>("EditObservingDate");
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, "2026-12-19");
    QTest::keyClick(date, Qt::Key_Return);
    ASSERT_FALSE(clock_.IsNow());
    EXPECT_EQ(astro::FormatIsoUtc(clock_.Instant()), "2026-12-19T21:00:00Z");  // 22:00 CET
}

// The chosen time and now, each after a restart of the program.
TEST_F(ObservingClockTest, TheChosenTimeAndNowSurviveARestart) {
    clock_.SetSettingsStore(*store_);
    clock_.SetChosen(at("2026-12-19T21:00:00Z"));
    store_->Close();
    openStore();
    TObservingClock restarted;
    restarted.SetSettingsStore(*store_);
    EXPECT_FALSE(restarted.IsNow());
    EXPECT_EQ(astro::FormatIsoUtc(restarted.Instant()), "2026-12-19T21:00:00Z");

    restarted.SetNow();
    store_->Close();
    openStore();
    TObservingClock again;
    again.SetSystemClock([] { return at("2027-01-02T03:04:00Z"); });
    again.SetSettingsStore(*store_);
    EXPECT_TRUE(again.IsNow());
    EXPECT_EQ(astro::FormatIsoUtc(again.Instant()), "2027-01-02T03:04:00Z");
}

// The visibility window shows the observing time's instant and its night,
// and follows a step taken elsewhere at once.
TEST_F(ObservingClockTest, TheVisibilityWindowFollowsTheObservingTime) {
    if (!std::filesystem::exists(BuiltData + "bsc.sqlite")) GTEST_SKIP() << "no built bsc.sqlite in " << BuiltData;
    clock_.SetChosen(at("2026-12-13T21:00:00Z"));
    TVisibilityForm form(BuiltData);
    form.SetObservingClock(clock_);
    form.SetSite(Vienna);
    form.FollowStar(2061);
    form.show();
    EXPECT_EQ(form.ValueText("LblNow"), "2026-12-13 22:00 CET") << form.ValueText("LblMessage").toStdString();
    const astro::Extended firstNight = form.Graph().fromJD;
    ASSERT_NE(form.findChild<TObservingTimeControl*>("ObservingTimeControl"), nullptr);
    EXPECT_EQ(shownTime(*form.findChild<TObservingTimeControl*>("ObservingTimeControl")), "2026-12-13 22:00 CET");

    TObservingTimeControl elsewhere(clock_, [] { return std::string("Europe/Vienna"); });
    click(elsewhere, "BtnDayOn");
    EXPECT_EQ(form.ValueText("LblNow"), "2026-12-14 22:00 CET");
    EXPECT_NEAR(static_cast<double>(form.Graph().fromJD - firstNight), 1.0, 0.01) << "the next night's graph";
    click(elsewhere, "BtnHourOn");
    EXPECT_EQ(form.ValueText("LblNow"), "2026-12-14 23:00 CET");
}

}  // namespace
