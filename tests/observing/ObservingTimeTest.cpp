// The observing time in the settings and its steps on the site's clock.

#include "astro/IsoTime.h"
#include "config/FreeBase.h"
#include "observing/ObservingTime.h"
#include "observing/SiteTime.h"
#include "support/ReopenedSettings.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::ScratchFolder;

astro::Extended at(const char* iso) { return astro::ParseIsoTime(iso); }

std::string iso(astro::Extended jd) { return astro::FormatIsoUtc(jd); }

using ObservingTimeSettingsTest = testsupport::ReopenedSettingsTest;

TEST_F(ObservingTimeSettingsTest, AChosenTimeAndNowComeBackAfterARestart) {
    open();
    EXPECT_FALSE(observing::LoadObservingTime(*store_).chosen) << "nothing saved yet is now";

    observing::SaveObservingTime(*store_, {at("2026-12-19T20:30:00Z")});
    reopen();
    const observing::TObservingTime chosen = observing::LoadObservingTime(*store_);
    ASSERT_TRUE(chosen.chosen);
    EXPECT_EQ(iso(*chosen.chosen), "2026-12-19T20:30:00Z");
    EXPECT_EQ(store_->ReadString(observing::ObservingTimeSettingsKey, ""), "2026-12-19T20:30:00Z");

    // "Now" is kept as now, not as the instant it was saved at.
    observing::SaveObservingTime(*store_, {});
    reopen();
    EXPECT_EQ(store_->ReadString(observing::ObservingTimeSettingsKey, ""), "now");
    EXPECT_FALSE(observing::LoadObservingTime(*store_).chosen);

    // A text edited by hand into nonsense is now, not an error.
    store_->WriteString(observing::ObservingTimeSettingsKey, "next Saturday");
    EXPECT_FALSE(observing::LoadObservingTime(*store_).chosen);
}

// Vienna's clocks go back from 03:00 CEST to 02:00 CET on 2026-10-25 (01:00 UT)
// and forward from 02:00 CET to 03:00 CEST on 2026-03-29 (01:00 UT).
TEST(ObservingTimeSteps, AnHourIsRealTimeAndADayKeepsTheClocksReading) {
    if (!observing::IsKnownTimeZone("Europe/Vienna")) GTEST_SKIP() << "no time-zone database";
    const struct {
        const char* from;
        observing::TTimeStep step;
        const char* to;
        const char* clock;  // the site's clock reads then
    } cases[] = {
        // Autumn: 02:30 CEST, then the next hour is 02:30 CET, then 03:30 CET.
        {"2026-10-25T00:30:00Z", observing::TTimeStep::HourOn, "2026-10-25T01:30:00Z", "2026-10-25 02:30 CET"},
        {"2026-10-25T01:30:00Z", observing::TTimeStep::HourOn, "2026-10-25T02:30:00Z", "2026-10-25 03:30 CET"},
        {"2026-10-25T01:30:00Z", observing::TTimeStep::HourBack, "2026-10-25T00:30:00Z", "2026-10-25 02:30 CEST"},
        // Spring: from 01:30 CET the next hour reads 03:30 CEST.
        {"2026-03-29T00:30:00Z", observing::TTimeStep::HourOn, "2026-03-29T01:30:00Z", "2026-03-29 03:30 CEST"},
        // A day keeps 21:00 on the clock across either change: 23 or 25 hours.
        {"2026-10-24T19:00:00Z", observing::TTimeStep::DayOn, "2026-10-25T20:00:00Z", "2026-10-25 21:00 CET"},
        {"2026-10-25T20:00:00Z", observing::TTimeStep::DayBack, "2026-10-24T19:00:00Z", "2026-10-24 21:00 CEST"},
        {"2026-03-28T20:00:00Z", observing::TTimeStep::DayOn, "2026-03-29T19:00:00Z", "2026-03-29 21:00 CEST"},
        // An ordinary day is 24 hours.
        {"2026-12-13T20:00:00Z", observing::TTimeStep::DayOn, "2026-12-14T20:00:00Z", "2026-12-14 21:00 CET"},
    };
    for (const auto& c : cases) {
        const astro::Extended stepped = observing::StepObservingTime(at(c.from), c.step, "Europe/Vienna");
        EXPECT_EQ(iso(stepped), c.to) << c.from;
        EXPECT_EQ(observing::SiteLocalTimeText(stepped, "Europe/Vienna"), c.clock) << c.from;
    }
}

// What the fields of the control read and what they mean, both ways, on a
// southern site's clock seen from a computer in another zone.
TEST(ObservingTimeSteps, TheSitesClockReadsBackToTheSameInstant) {
    if (!observing::IsKnownTimeZone("Australia/Sydney")) GTEST_SKIP() << "no time-zone database";
    const astro::Extended jd = at("2026-12-13T10:00:00Z");
    const observing::TSiteClockReading reading = observing::SiteClockAt(jd, "Australia/Sydney");
    EXPECT_EQ(reading.day, 13);
    EXPECT_EQ(reading.hour, 21);  // AEDT, UTC+11
    EXPECT_EQ(iso(observing::InstantOfSiteClock(reading, "Australia/Sydney")), "2026-12-13T10:00:00Z");
    // A reading the autumn change shows twice is its first, in summer time.
    EXPECT_EQ(iso(observing::InstantOfSiteClock({2026, 10, 25, 2, 30}, "Europe/Vienna")), "2026-10-25T00:30:00Z");
    EXPECT_THROW(observing::InstantOfSiteClock({2026, 2, 30, 21, 0}, "Europe/Vienna"), std::invalid_argument);
    EXPECT_THROW(observing::StepObservingTime(jd, observing::TTimeStep::DayOn, "Mars/Olympus"),
                 observing::EUnknownTimeZone);
}

}  // namespace
