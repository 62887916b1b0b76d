#include "astro/NumberText.h"
#include "observing/ObservingSite.h"
#include "observing/StarVisibility.h"

#include <gtest/gtest.h>

namespace {

TEST(ObservingSite, ReadsThePositionStringFormsAndRefusesWhatIsNoPlace) {
    const struct {
        const char* text;
        double latitude;
    } good[] = {{"52 31 12", 52.52}, {"-33.87", -33.87}, {"-0 30", -0.5}, {"90", 90}, {"52° 31' 12''", 52.52}};
    for (const auto& c : good) EXPECT_NEAR(observing::ParseLatitude(c.text), c.latitude, 1e-9) << c.text;
    EXPECT_NEAR(observing::ParseLongitude("-122 25"), -122.416666666, 1e-8);
    EXPECT_NEAR(observing::ParseLongitude("180"), 180, 1e-12);
    for (const char* bad : {"", "abc", "90 0 1", "-91", "52 61"}) {
        try {
            observing::ParseLatitude(bad);
            ADD_FAILURE() << "took " << bad;
        } catch (const observing::ESiteInput& error) {
            EXPECT_STREQ(error.what(), "Invalid input in latitude.");
        }
    }
    // A longitude past 180° is refused, not wrapped round to the other side.
    EXPECT_THROW(observing::ParseLongitude("200"), observing::ESiteInput);
    EXPECT_THROW(observing::ParseLongitude("-180 0 1"), observing::ESiteInput);
    EXPECT_EQ(observing::ParseHeight("4205"), 4205);
    EXPECT_EQ(observing::ParseHeight("-415"), -415);
    EXPECT_EQ(observing::ParseHeight("9000"), 9000);
    EXPECT_EQ(observing::ParseHeight("-500"), -500);
    for (const char* bad : {"high", "", "-1000", "1e9", "12 m", "9000.5", "1e7", "1e300", "-500.1"})
        EXPECT_THROW(observing::ParseHeight(bad), observing::ESiteInput) << bad;
}

// The dialog reads the user's separator, the command line and the settings a
// point, whatever separator the process has taken from the locale.
TEST(ObservingSite, ReadsTheSeparatorItIsGiven) {
    astro::SetDecimalSeparator(',');
    EXPECT_NEAR(observing::ParseLatitude("52.5"), 52.5, 1e-12);
    EXPECT_NEAR(observing::ParseLongitude("-33.87", '.'), -33.87, 1e-12);
    EXPECT_EQ(observing::ParseHeight("34.5"), 34.5);
    EXPECT_THROW(observing::ParseLatitude("52,5", '.'), observing::ESiteInput);
    EXPECT_NEAR(observing::ParseLatitude("52,5", ','), 52.5, 1e-12);
    EXPECT_EQ(observing::ParseHeight("34,5", ','), 34.5);
    astro::SetDecimalSeparator('.');
}

TEST(ObservingSite, TheNightInProgressOrComing) {
    // Berlin (13.4° E): local mean noon is 11:06 UT.
    const astro::TObserverSite berlin = observing::ObserverSiteOf({"", 52.5, 13.4, 0});
    const astro::Extended december13noon = 2461388.0L - 13.4L / 360;
    EXPECT_NEAR(observing::NightStartingNoon(berlin, 2461388.0L), december13noon, 1e-9);         // 12:00 UT
    EXPECT_NEAR(observing::NightStartingNoon(berlin, 2461388.0L + 0.4L), december13noon, 1e-9);  // 21:36 UT
    EXPECT_NEAR(observing::NightStartingNoon(berlin, 2461388.0L - 0.1L), december13noon - 1, 1e-9);  // 09:36 UT
}

}  // namespace
