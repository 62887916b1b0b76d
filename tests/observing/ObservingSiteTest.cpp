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
            EXPECT_STREQ(error.what(),
                         "Invalid input in latitude. Degrees from -90 to 90, north positive: 48.2, 48 12, 52 31 12.5, "
                         "48\xC2\xB0"
                         "12'30\", or with N or S instead of the sign: 48\xC2\xB0"
                         "12'N, 33.87 S.");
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

// What people write for a place, as the dialog reads it: a point or a comma
// whatever the locale, degree, minute and second marks (typed or as a
// keyboard or word processor puts them), decimals in the last part, and the
// hemisphere's letter instead of a sign.
TEST(ObservingSite, ReadsTheFormsPeopleWrite) {
    const struct {
        const char* text;
        bool latitude;  // else a longitude
        double degrees;
    } cases[] = {
        {"48\xC2\xB0" "12'N", true, 48.2},
        {"16\xC2\xB0" "22'E", false, 16 + 22 / 60.0},
        {"48.2N", true, 48.2},
        {"16.37 E", false, 16.37},
        {"48,2", true, 48.2},
        {"-33,87", true, -33.87},
        {"52 31.2", true, 52.52},
        {"52\xC2\xB0" "31'12\"", true, 52.52},
        {"52\xC2\xB0 31' 12''", true, 52.52},
        {"52 31 12.5", true, 52 + 31 / 60.0 + 12.5 / 3600},
        {"52 31 12,5", true, 52 + 31 / 60.0 + 12.5 / 3600},
        {"33 52 S", true, -(33 + 52 / 60.0)},
        {"S 33 52", true, -(33 + 52 / 60.0)},
        {"33.87s", true, -33.87},
        {"118.25 W", false, -118.25},
        {"118\xC2\xB0 15\xE2\x80\xB2 W", false, -118.25},       // prime
        {"48\xC2\xBA" "12\xE2\x80\x99" "30\xE2\x80\x9D N", true, 48 + 12 / 60.0 + 30 / 3600.0},  // º ’ ”
        {"0 30 W", false, -0.5},
        {"90 N", true, 90},
        {"180 W", false, -180},
        // What it took before, unchanged.
        {"52 31 12", true, 52.52},
        {"-0 30", true, -0.5},
        {"+12 30", true, 12.5},
        {"-122 25", false, -122 - 25 / 60.0},
        {"  52.5\t", true, 52.5},
    };
    for (const auto& c : cases) {
        const double value = c.latitude ? observing::ParseLatitude(c.text, observing::TypedDecimalMarks)
                                        : observing::ParseLongitude(c.text, observing::TypedDecimalMarks);
        EXPECT_NEAR(value, c.degrees, 1e-9) << c.text;
    }
    const struct {
        const char* text;
        bool latitude;
    } refused[] = {
        {"91 N", true},          // out of range
        {"90 0 1 S", true},
        {"180 0 1 E", false},
        {"181", false},
        {"48 12 N", false},      // a latitude's letter on a longitude
        {"16 E", true},          // and a longitude's on a latitude
        {"-48 N", true},         // a sign and a letter
        {"N 48 S", true},        // two letters
        {"48.5 12", true},       // decimals before the last part
        {"48 60", true},         // 60 minutes
        {"48 12 60", true},      // 60 seconds
        {"48 12 30 5", true},    // four parts
        {"48,2,1", true},
        {"N", true},
        {"", true},
        {"abc", true},
        {"4x8", true},
        {"48 12 N 3", true},
        {"1e1", true},
        {"east", false},
    };
    for (const auto& c : refused) {
        try {
            c.latitude ? observing::ParseLatitude(c.text, observing::TypedDecimalMarks)
                       : observing::ParseLongitude(c.text, observing::TypedDecimalMarks);
            ADD_FAILURE() << "took " << c.text;
        } catch (const observing::ESiteInput& error) {
            // The message names the range and the forms, and the comma the dialog takes.
            const std::string message = error.what();
            EXPECT_NE(message.find(c.latitude ? "from -90 to 90" : "from -180 to 180"), std::string::npos) << message;
            EXPECT_NE(message.find(c.latitude ? "48\xC2\xB0" "12'N" : "16\xC2\xB0" "22'E"), std::string::npos)
                << message;
            EXPECT_NE(message.find("A comma may stand for the point."), std::string::npos) << message;
        }
    }
    // The command line and the settings read the same forms with a point only.
    EXPECT_NEAR(observing::ParseLatitude("48\xC2\xB0" "12'N"), 48.2, 1e-9);
    EXPECT_THROW(observing::ParseLatitude("48,2"), observing::ESiteInput);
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
