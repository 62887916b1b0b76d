// The places to pick a site from and the site in the settings file: the
// time-zone database's table, the user's own places, and names in any
// script through bsc.ini.

#include "config/FreeBase.h"
#include "observing/PlaceList.h"
#include "observing/SiteSettings.h"
#include "observing/SiteTime.h"
#include "support/ReopenedSettings.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using testsupport::ScratchFolder;

TEST(PlaceList, ReadsIso6709Positions) {
    const struct {
        const char* text;
        double latitude;
        double longitude;
    } good[] = {
        {"+4813+01620", 48 + 13 / 60.0, 16 + 20 / 60.0},                             // Vienna
        {"-3352+15113", -(33 + 52 / 60.0), 151 + 13 / 60.0},                          // Sydney
        {"+404251-0740023", 40 + 42 / 60.0 + 51 / 3600.0, -(74 + 23 / 3600.0)},      // New York
        {"-5448-06818", -(54 + 48 / 60.0), -(68 + 18 / 60.0)},                        // Ushuaia
        {"+0000+00000", 0, 0},
    };
    for (const auto& c : good) {
        const auto position = observing::ParseIso6709(c.text);
        ASSERT_TRUE(position) << c.text;
        EXPECT_NEAR(position->latitude, c.latitude, 1e-9) << c.text;
        EXPECT_NEAR(position->longitude, c.longitude, 1e-9) << c.text;
    }
    for (const char* bad : {"", "+4813", "4813+01620", "+4813+0162", "+4860+01620", "+9100+00000", "+4813+18100",
                            "+48a3+01620", "+4813+01620+", "+481300+01620"})
        EXPECT_FALSE(observing::ParseIso6709(bad)) << bad;
}

TEST(PlaceList, TakesEachZonesCityFromTheTableAndFindsItAsTheUserTypes) {
    std::istringstream table(
        "# tzdb timezone descriptions\n"
        "#codes\tcoordinates\tTZ\tcomments\n"
        "AT\t+4813+01620\tEurope/Vienna\n"
        "AR\t-3436-05827\tAmerica/Argentina/Buenos_Aires\tBuenos Aires (BA, CF)\n"
        "CH,DE,LI\t+4723+00832\tEurope/Zurich\tBüsingen\n"
        "XX\tnowhere\tEtc/Broken\n"
        "AU\t-3352+15113\tAustralia/Sydney\tNew South Wales (most areas)\n");
    const std::vector<observing::TPlace> places = observing::ReadZoneTable(table);
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[0].site.name, "Buenos Aires");
    EXPECT_EQ(places[0].site.timeZone, "America/Argentina/Buenos_Aires");
    EXPECT_NEAR(places[0].site.latitude, -(34 + 36 / 60.0), 1e-9);
    EXPECT_EQ(places[3].site.name, "Zurich");
    EXPECT_FALSE(places[3].own);

    const auto names = [&](const std::string& search) {
        std::string joined;
        for (const auto& place : observing::MatchingPlaces(places, search)) joined += place.site.name + ";";
        return joined;
    };
    EXPECT_EQ(names(""), "Buenos Aires;Sydney;Vienna;Zurich;");
    EXPECT_EQ(names("vie"), "Vienna;");
    EXPECT_EQ(names("EUROPE/"), "Vienna;Zurich;");
    EXPECT_EQ(names("aires"), "Buenos Aires;");
    EXPECT_EQ(names("Tokyo"), "");
    // Letter case aside in any script.
    std::vector<observing::TPlace> own = {{{"Zürich Sternwarte", 47.37, 8.55, 408, "Europe/Zurich"}, true},
                                          {{"東京", 35.68, 139.69, 40, "Asia/Tokyo"}, true}};
    EXPECT_EQ(observing::MatchingPlaces(own, "ZÜRICH").size(), 1u);
    EXPECT_EQ(observing::MatchingPlaces(own, "東").size(), 1u);
}

// The system's own table, where it is installed: its principal places, each
// with its zone.
TEST(PlaceList, TheSystemsTimeZoneDatabaseGivesThePrincipalPlaces) {
    if (!std::filesystem::exists(observing::ZoneTableFile())) GTEST_SKIP() << "no " << observing::ZoneTableFile();
    const std::vector<observing::TPlace> places = observing::ZonePlaces();
    EXPECT_GT(places.size(), 300u);
    const auto vienna = observing::MatchingPlaces(places, "Europe/Vienna");
    ASSERT_EQ(vienna.size(), 1u);
    EXPECT_EQ(vienna[0].site.name, "Vienna");
    EXPECT_NEAR(vienna[0].site.latitude, 48.22, 0.01);
    EXPECT_NEAR(vienna[0].site.longitude, 16.33, 0.01);
    for (const auto& place : places) EXPECT_TRUE(observing::IsKnownTimeZone(place.site.timeZone)) << place.site.timeZone;
}

using SiteSettingsTest = testsupport::ReopenedSettingsTest;

TEST_F(SiteSettingsTest, NamesInAnyScriptComeBackAsTheyWere) {
    for (const char* name : {"Z\xC3\xBCrich", "\xE6\x9D\xB1\xE4\xBA\xAC", "Zürich – Üetliberg ★", "Berlin", ""}) {
        open();
        observing::SaveObservingSite(*store_, {name, 47.37, 8.55, 408, "Europe/Zurich"});
        reopen();
        const observing::TStoredSite stored = observing::LoadObservingSite(*store_);
        ASSERT_TRUE(stored.site) << name;
        EXPECT_EQ(stored.site->name, name);
        EXPECT_EQ(stored.site->timeZone, "Europe/Zurich");
        EXPECT_TRUE(stored.problems.empty());
        store_->Close();
        std::filesystem::remove(folder_.path() / "bsc.ini");
    }
}

// Settings of earlier versions: the name and the numbers only, as texts in
// Windows-1252; and a version that knows only that name changing it later.
TEST_F(SiteSettingsTest, SettingsOfEarlierVersionsLoadAsBefore) {
    ::setenv("TZ", "America/Los_Angeles", 1);
    open();
    store_->WriteString("\\Observer\\Name", "M\xC3\xBCnster Sternwarte");  // kept as 1252 in the file
    store_->WriteString("\\Observer\\Latitude", "51.960000");
    store_->WriteString("\\Observer\\Longitude", "7.630000");
    store_->WriteString("\\Observer\\Height", "60.0");
    reopen();
    observing::TStoredSite stored = observing::LoadObservingSite(*store_);
    ASSERT_TRUE(stored.site);
    EXPECT_EQ(stored.site->name, "M\xC3\xBCnster Sternwarte");
    EXPECT_EQ(stored.site->timeZone, "America/Los_Angeles") << "no zone saved: the computer's";
    EXPECT_TRUE(stored.problems.empty());

    observing::SaveObservingSite(*store_, {"\xE6\x9D\xB1\xE4\xBA\xAC", 35.68, 139.69, 40, "Asia/Tokyo"});
    store_->WriteString("\\Observer\\Name", "Kyoto");  // as an earlier version saves its site
    store_->WriteString("\\Observer\\Time Zone", "Asia/Atlantis");
    reopen();
    stored = observing::LoadObservingSite(*store_);
    ASSERT_TRUE(stored.site);
    EXPECT_EQ(stored.site->name, "Kyoto");
    EXPECT_EQ(stored.site->timeZone, "America/Los_Angeles");
    ASSERT_EQ(stored.problems.size(), 1u);
    EXPECT_NE(stored.problems[0].find("\"Asia/Atlantis\""), std::string::npos) << stored.problems[0];
    ::unsetenv("TZ");
}

TEST_F(SiteSettingsTest, OwnPlacesAreKeptAndRemovedByName) {
    open();
    EXPECT_TRUE(observing::LoadOwnPlaces(*store_).empty());
    std::vector<observing::TPlace> places = {
        {{"Backyard", 48.2, 16.37, 180, "Europe/Vienna"}, true},
        {{"\xE6\x9D\xB1\xE4\xBA\xAC", 35.68, 139.69, 40, "Asia/Tokyo"}, true},
        {{"Siding Spring", -31.27, 149.07, 1165, "Australia/Sydney"}, true},
    };
    observing::SaveOwnPlaces(*store_, places);
    reopen();
    std::vector<observing::TPlace> loaded = observing::LoadOwnPlaces(*store_);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[1].site.name, "\xE6\x9D\xB1\xE4\xBA\xAC");
    EXPECT_EQ(loaded[2].site.height, 1165);
    EXPECT_EQ(loaded[2].site.timeZone, "Australia/Sydney");
    EXPECT_TRUE(loaded[0].own);
    // The first removed: two remain, in order, with their own values.
    loaded.erase(loaded.begin());
    observing::SaveOwnPlaces(*store_, loaded);
    reopen();
    loaded = observing::LoadOwnPlaces(*store_);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].site.name, "\xE6\x9D\xB1\xE4\xBA\xAC");
    EXPECT_EQ(loaded[1].site.name, "Siding Spring");
    EXPECT_NEAR(loaded[1].site.latitude, -31.27, 1e-9);
}

}  // namespace
