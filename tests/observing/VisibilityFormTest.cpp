// The site dialog and the visibility window, driven through their
// controls over the built catalogue, and their settings across sessions.

#include "app/HelpKey.h"
#include "astro/BodyRiseTransitSet.h"
#include "astro/CalendarDate.h"
#include "astro/FixStar.h"
#include "astro/IsoTime.h"
#include "astro/Sexagesimal.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/FixStarLoading.h"
#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/DeepSkyLookup.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/TypedValueReader.h"
#include "config/FreeBase.h"
#include "observing/ui/NightGraphPainter.h"
#include "observing/SiteTime.h"
#include "observing/ui/ObservingSiteDlg.h"
#include "observing/ui/PlacePickerDlg.h"
#include "observing/SiteSettings.h"
#include "observing/TonightList.h"
#include "observing/TonightRiseSet.h"
#include "observing/ui/VisibilityForm.h"
#include "support/ComputerZone.h"
#include "support/CliRun.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
// Folder of the built catalogue and data files, set at build time by LUMAREL_DATA_FOLDER; the
// fixture and the deep-sky test skip when the files they need are not there.
const fs::path BuiltData = LUMAREL_DATA_FOLDER;
// Sites give name, latitude and longitude in degrees, height in metres and an optional zone;
// Berlin and Vienna name no zone and so keep the computer's clock, SydneySite and ViennaOnItsClock
// carry their zone names.
const observing::TObservingSite Berlin{"Berlin", 52.52, 13.405, 34};
const observing::TObservingSite Vienna{"Vienna", 48.2083, 16.3731, 171};
const observing::TObservingSite SydneySite{"Sydney", -33.87, 151.21, 40, "Australia/Sydney"};
const observing::TObservingSite ViennaOnItsClock{"Vienna", 48.2083, 16.3731, 171, "Europe/Vienna"};

// Radians as degrees, minutes and seconds at seconds precision, the text the window's angle labels
// must show.
QString dmsText(astro::Extended radians) {
    return QString::fromStdString(astro::FormatDMS(astro::RadToDMS(radians), astro::PrecisionSeconds));
}

// As the window writes its times: on the site's clock (these sites keep
// the computer's), to the minute.
QString localText(astro::Extended jd) { return QString::fromStdString(observing::SiteLocalTimeText(jd, "")); }

TEST(ObservingSiteDlg, TakesASiteAndNamesTheBoxThatIsNoAngle) {
    TObservingSiteDlg dialog;
    QStringList complaints;
    dialog.SetReporter([&](const QString& message) { complaints << message; });
    dialog.SetSite(Berlin);
    // SetSite fills the boxes in sexagesimal form: 52.52° is 52° and 0.52 × 60 = 31.2', that is
    // 31' 12''.
    EXPECT_EQ(dialog.ELatitude->text().toStdString(), "52\xC2\xB0 31' 12''");

    // One accepted entry and four refused ones; a null complaint marks acceptance, and box points
    // to the QLineEdit member whose text must be selected after its refusal.
    const struct {
        const char* latitude;
        const char* longitude;
        const char* height;
        const char* complaint;  // none: accepted
        QLineEdit* TObservingSiteDlg::*box;
    } cases[] = {
        {"-33 52", "151.21", "58", nullptr, nullptr},
        {"95", "151.21", "58", "Invalid input in latitude.", &TObservingSiteDlg::ELatitude},
        {"-33 52", "east", "58", "Invalid input in longitude.", &TObservingSiteDlg::ELongitude},
        {"-33 52", "200", "58", "Invalid input in longitude.", &TObservingSiteDlg::ELongitude},
        {"-33 52", "151.21", "high", "Invalid input in height.", &TObservingSiteDlg::EHeight},
    };
    // The accepted case comes first, and the refused cases after it check that its site survives a
    // wrong entry.
    for (const auto& c : cases) {
        complaints.clear();
        // Each pass resets the result to Rejected and shows the dialog again, since
        // QDialog::accept in the first case leaves it Accepted and hidden.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        dialog.ELatitude->setText(c.latitude);
        dialog.ELongitude->setText(c.longitude);
        dialog.EHeight->setText(c.height);
        dialog.EName->setText("Sydney");
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        if (!c.complaint) {
            EXPECT_TRUE(complaints.isEmpty()) << complaints.join(" ").toStdString();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.Site().name, "Sydney");
            // "-33 52" is read as degrees and minutes: -(33 + 52/60) = -33.866667.
            EXPECT_NEAR(dialog.Site().latitude, -33.866667, 1e-6);
            EXPECT_NEAR(dialog.Site().longitude, 151.21, 1e-9);
            EXPECT_EQ(dialog.Site().height, 58);
            continue;
        }
        // Each refused case spoils one box only, so one click on OK must bring exactly one
        // complaint.
        ASSERT_EQ(complaints.size(), 1) << c.latitude << " " << c.longitude << " " << c.height;
        EXPECT_TRUE(complaints[0].startsWith(c.complaint)) << complaints[0].toStdString();
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open on a wrong entry";
        // Takes the case's box out of the dialog through the pointer to member.
        QLineEdit* box = dialog.*(c.box);
        EXPECT_EQ(box->selectedText(), box->text()) << "the wrong text is selected to be typed over";
        EXPECT_NEAR(dialog.Site().latitude, -33.866667, 1e-6) << "the accepted site is kept";
    }
}

// What people write is taken as they mean it, whatever the locale's
// separator; a zone the database does not know is refused in its box.
TEST(ObservingSiteDlg, TakesWhatPeopleWriteAndTheSitesTimeZone) {
    TObservingSiteDlg dialog;
    QStringList complaints;
    dialog.SetReporter([&](const QString& message) { complaints << message; });
    // A site with an empty zone name.
    dialog.SetSite({"Berlin", 52.52, 13.405, 34, ""});
    EXPECT_EQ(dialog.CTimeZone->currentText().toStdString(), observing::SystemTimeZoneName())
        << "no zone yet: the computer's";
    // The same text under both decimal separators: "48,2" must be 48.2 even with a dot as
    // separator, and 16° 22' 30" E is 16 + 22/60 + 30/3600 = 16.375.
    for (const char separator : {'.', ','}) {
        astro::SetDecimalSeparator(separator);
        complaints.clear();
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        // A name in multi-byte UTF-8 must come back byte for byte.
        dialog.EName->setText("\xE6\x9D\xB1\xE4\xBA\xAC Z\xC3\xBCrich");
        dialog.ELatitude->setText("48,2");
        dialog.ELongitude->setText("16\xC2\xB0" "22'30\" E");
        dialog.EHeight->setText("180");
        dialog.CTimeZone->setCurrentText("Europe/Vienna");
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        EXPECT_TRUE(complaints.isEmpty()) << complaints.join(" ").toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Site().name, "\xE6\x9D\xB1\xE4\xBA\xAC Z\xC3\xBCrich");
        EXPECT_NEAR(dialog.Site().latitude, 48.2, 1e-12);
        EXPECT_NEAR(dialog.Site().longitude, 16.375, 1e-12);
        EXPECT_EQ(dialog.Site().timeZone, "Europe/Vienna");
    }
    // SetDecimalSeparator changes a setting held in astro, not in the dialog, so it goes back to
    // the dot before the refused entries and the tests after this one.
    astro::SetDecimalSeparator('.');

    // A longitude marked N, a latitude of 100.5 outside -90 to 90, a misspelled zone and an empty
    // zone, each refused with its own message.
    const struct {
        const char* latitude;
        const char* longitude;
        const char* zone;
        const char* complaint;
    } refused[] = {
        {"48 12 N", "16 22 N", "Europe/Vienna", "Invalid input in longitude. Degrees from -180 to 180"},
        {"100,5", "16.37", "Europe/Vienna", "Invalid input in latitude. Degrees from -90 to 90"},
        {"48.2", "16.37", "Europe/Vienn", "Unknown time zone \"Europe/Vienn\"."},
        {"48.2", "16.37", "", "Unknown time zone \"\"."},
    };
    // The site accepted in the separator loop, zone Europe/Vienna, must stay the dialog's site
    // through every refusal.
    for (const auto& c : refused) {
        complaints.clear();
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        dialog.ELatitude->setText(c.latitude);
        dialog.ELongitude->setText(c.longitude);
        dialog.CTimeZone->setCurrentText(c.zone);
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        ASSERT_EQ(complaints.size(), 1) << c.zone;
        EXPECT_TRUE(complaints[0].startsWith(c.complaint)) << complaints[0].toStdString();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Site().timeZone, "Europe/Vienna") << "the accepted site is kept";
    }
}

// "Places...": a place of the time-zone database fills name, position and
// zone and leaves the height; the user's own places are kept and removed by
// name in the settings, and fill the height too.
TEST(ObservingSiteDlg, PicksAPlaceAndKeepsTheUsersOwn) {
    // The picker lists the places of the time-zone database; with none there is nothing to pick.
    if (observing::ZonePlaces().empty()) GTEST_SKIP() << "no time-zone database";
    // A file named after the process id and removed first starts empty and keeps concurrent runs
    // apart.
    const fs::path file = fs::temp_directory_path() / ("lumarel-places-" + std::to_string(::getpid()) + ".ini");
    fs::remove(file);
    config::TFreeBase store;
    store.SetFileName(file.string());
    store.SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
    ASSERT_TRUE(store.Open());

    TObservingSiteDlg dialog;
    // The dialog keeps and removes the user's own places through this store.
    dialog.SetSettingsStore(&store);
    // Until a complaint is expected, any message fails the test.
    dialog.SetReporter([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    dialog.SetSite({"Backyard", 47.5, 9.75, 420, "Europe/Zurich"});
    // Each step sets inPicker before clicking Places; the runner calls it in place of running the
    // picker and reports whether the picker ended accepted.
    std::function<void(TPlacePickerDlg&)> inPicker;
    dialog.SetPlacePickerRunner([&](TPlacePickerDlg& picker) {
        inPicker(picker);
        return picker.result() == QDialog::Accepted;
    });
    // The picker's rows as text, for failure messages.
    const auto shown = [](TPlacePickerDlg& picker) {
        QStringList rows;
        for (int row = 0; row < picker.LPlaces->count(); ++row) rows << picker.LPlaces->item(row)->text();
        return rows;
    };

    // Typed letter by letter, the list narrows to Vienna.
    inPicker = [&](TPlacePickerDlg& picker) {
        // Unfiltered, the list holds more than 300 places.
        EXPECT_GT(picker.LPlaces->count(), 300);
        // Typed one key at a time, so the filter runs as each letter arrives.
        QTest::keyClicks(picker.ESearch, "vienn");
        ASSERT_EQ(picker.LPlaces->count(), 1) << shown(picker).join("\n").toStdString();
        EXPECT_TRUE(picker.LPlaces->item(0)->text().startsWith("Vienna  (48\u00B013' N, 16\u00B020' E, Europe/Vienna"))
            << picker.LPlaces->item(0)->text().toStdString();
        EXPECT_FALSE(picker.BtnRemove->isEnabled()) << "not one of the user's";
        QTest::mouseClick(picker.OKButton, Qt::LeftButton);
    };
    // Clicking Places hands a new picker to the runner set above.
    QTest::mouseClick(dialog.BtnPlaces, Qt::LeftButton);
    EXPECT_EQ(dialog.EName->text(), "Vienna");
    // The database gives Vienna's latitude to the minute, 48° 13', shown here with zero seconds.
    EXPECT_EQ(dialog.ELatitude->text().toStdString(), "48\xC2\xB0 13' 00''");
    EXPECT_EQ(dialog.CTimeZone->currentText(), "Europe/Vienna");
    EXPECT_EQ(dialog.EHeight->text(), "420") << "the database has no heights";
    // The boxes have changed, yet Site() keeps the accepted Backyard.
    EXPECT_EQ(dialog.Site().name, "Backyard") << "nothing is accepted before OK";

    // A site without a name cannot be kept by it.
    QStringList complaints;
    dialog.SetReporter([&](const QString& message) { complaints << message; });
    // A name of spaces alone counts as no name.
    dialog.EName->setText("  ");
    inPicker = [&](TPlacePickerDlg& picker) {
        QTest::mouseClick(picker.BtnKeep, Qt::LeftButton);
        // Rejecting closes the picker without taking a place.
        picker.reject();
    };
    QTest::mouseClick(dialog.BtnPlaces, Qt::LeftButton);
    EXPECT_EQ(complaints, QStringList{"Give the site a name to keep it by."});
    // The refused Keep wrote nothing to the store.
    EXPECT_TRUE(observing::LoadOwnPlaces(store).empty());
    dialog.SetReporter([](const QString& message) { ADD_FAILURE() << message.toStdString(); });

    // The edited site kept under its name, then picked back after other values.
    dialog.EName->setText("\xE6\x9D\xB1\xE4\xBA\xAC Observatory");
    // Hemisphere letters after the numbers are taken, as in "35 40 N" and "139.7 E".
    dialog.ELatitude->setText("35 40 N");
    dialog.ELongitude->setText("139.7 E");
    dialog.EHeight->setText("40");
    dialog.CTimeZone->setCurrentText("Asia/Tokyo");
    // Keep stores the dialog's current boxes as an own place; rejecting afterwards leaves the
    // dialog as it is.
    inPicker = [&](TPlacePickerDlg& picker) {
        QTest::mouseClick(picker.BtnKeep, Qt::LeftButton);
        picker.reject();
    };
    QTest::mouseClick(dialog.BtnPlaces, Qt::LeftButton);
    // Overwrites every box, so the values seen after the next pick can only come from the kept
    // place.
    dialog.SetSite({"Elsewhere", 0, 0, 0, "UTC"});
    inPicker = [&](TPlacePickerDlg& picker) {
        // The whole text set at once rather than key by key.
        picker.ESearch->setText("\xE6\x9D\xB1");  // as an input method enters it
        ASSERT_GE(picker.LPlaces->count(), 1);
        // The own place leads the filtered list, is marked as the user's and enables Remove.
        EXPECT_TRUE(picker.LPlaces->item(0)->text().contains("your place")) << shown(picker).join("\n").toStdString();
        EXPECT_TRUE(picker.BtnRemove->isEnabled());
        // A double click on the row picks it; OK is clicked only when the double click has not
        // already accepted.
        QTest::mouseDClick(picker.LPlaces->viewport(), Qt::LeftButton, {},
                           picker.LPlaces->visualItemRect(picker.LPlaces->item(0)).center());
        if (picker.result() != QDialog::Accepted) QTest::mouseClick(picker.OKButton, Qt::LeftButton);
    };
    QTest::mouseClick(dialog.BtnPlaces, Qt::LeftButton);
    // Name, height and zone come back from the kept place; unlike the database's places, own
    // places carry a height.
    EXPECT_EQ(dialog.EName->text().toStdString(), "\xE6\x9D\xB1\xE4\xBA\xAC Observatory");
    EXPECT_EQ(dialog.EHeight->text(), "40");
    EXPECT_EQ(dialog.CTimeZone->currentText(), "Asia/Tokyo");

    // Kept across sessions, and removed.
    store.Close();
    // Reopening shows the place reached the file.
    ASSERT_TRUE(store.Open());
    ASSERT_EQ(observing::LoadOwnPlaces(store).size(), 1u);
    inPicker = [&](TPlacePickerDlg& picker) {
        ASSERT_TRUE(picker.LPlaces->item(0)->text().contains("your place"));
        // Remove acts on the current row, so row 0 is made current first.
        picker.LPlaces->setCurrentRow(0);
        QTest::mouseClick(picker.BtnRemove, Qt::LeftButton);
        // After the removal, row 0 is a database place.
        EXPECT_FALSE(picker.LPlaces->item(0)->text().contains("your place"));
        picker.reject();
    };
    QTest::mouseClick(dialog.BtnPlaces, Qt::LeftButton);
    // The removal reached the store.
    EXPECT_TRUE(observing::LoadOwnPlaces(store).empty());
    store.Close();
    fs::remove(file);
}

// Fixture for the visibility window: it skips without bsc.sqlite and gives each test a settings
// file named after the process id, removed before and after.
class VisibilityFormTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(BuiltData / "bsc.sqlite")) GTEST_SKIP() << "no built bsc.sqlite in " << BuiltData;
        settings_ = fs::temp_directory_path() / ("lumarel-visibility-" + std::to_string(::getpid()) + ".ini");
        fs::remove(settings_);
        openStore();
    }
    void TearDown() override {
        store_.Close();
        fs::remove(settings_);
    }
    // Also called after Close to reopen the same file, which stands for a new session.
    void openStore() {
        store_.SetFileName(settings_.string());
        store_.SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
        ASSERT_TRUE(store_.Open());
    }
    // The form reads its data from the folder given with a trailing slash and takes its time from
    // a clock that returns now, so every value below is for the test's instant. The store is
    // handed over last, and the tests below expect the form to come back at that point with the
    // stored site, size and visibility.
    std::unique_ptr<TVisibilityForm> openForm(astro::Extended now) {
        auto form = std::make_unique<TVisibilityForm>(BuiltData.string() + "/");
        form->SetClock([now] { return now; });
        form->SetSettingsStore(store_);
        return form;
    }

    fs::path settings_;
    config::TFreeBase store_;
};

TEST_F(VisibilityFormTest, ShowsWhatTheCommandLineComputesForTheFollowedStar) {
    // The one instant this test works at, as a Julian date.
    const astro::Extended now = astro::ParseIsoTime("2026-12-13T22:00:00Z");
    auto form = openForm(now);
    form->SetSite(Berlin);
    form->FollowStar(2061);
    form->show();
    EXPECT_EQ(form->findChild<QLabel*>("LblStar")->text(), "Betelgeuse");

    // The same functions the command line calls, for the same instant.
    catalogue::TCatalogueQueries queries;
    // Star and site computed apart from the form; its labels must match these to the second.
    queries.ConfigureCatalogue(BuiltData.string() + "/");
    catalogue::SearchHR(queries, 2061);
    astro::TFixStar star;
    catalogue::LoadFixStar(star, *queries.currentRow(), true, now);
    const astro::TObserverSite site = observing::ObserverSiteOf(Berlin);
    const observing::TStarPosition position = observing::StarPositionAt(star, site, now);
    const auto dms = [](astro::Extended radians) {
        return QString::fromStdString(astro::FormatDMS(astro::RadToDMS(radians), astro::PrecisionSeconds));
    };
    EXPECT_EQ(form->ValueText("LblAltitude"), dms(position.place.altitude));
    EXPECT_EQ(form->ValueText("LblAzimuth"), dms(position.place.azimuth));
    // While the star is up the airmass is shown as a number.
    EXPECT_TRUE(form->ValueText("LblAirmass").contains('.'));
    // At 22h UT in December Betelgeuse is up in the east-south-east from Berlin.
    EXPECT_GT(position.place.altitude, 0.5L);
    EXPECT_GT(position.place.azimuth, astro::DegToRad(100.0L));
    EXPECT_LT(position.place.azimuth, astro::DegToRad(160.0L));

    // The night graph runs from the local mean noon before now to the next,
    // and the star culminates at its transit.
    const observing::TNightGraph& graph = form->Graph();
    // 289 samples span the noon-to-noon day with both ends, one every 24 × 60 / 288 = 5 minutes,
    // which is why the highest sample may lie up to 5 minutes from the transit.
    ASSERT_EQ(graph.samples.size(), 289u);
    EXPECT_LE(graph.fromJD, now);
    EXPECT_GT(graph.toJD, now);
    ASSERT_TRUE(graph.star.transit);
    const auto highest = std::max_element(graph.samples.begin(), graph.samples.end(),
                                          [](const auto& a, const auto& b) { return a.altitude < b.altitude; });
    EXPECT_NEAR(highest->jd, *graph.star.transit, 5.0L / 1440);

    // Following another star shows it at once.
    form->FollowStar(2326);
    EXPECT_EQ(form->findChild<QLabel*>("LblStar")->text(), "Canopus");
    // From 52.5° north a star more than 37.5° south of the equator never reaches the horizon.
    EXPECT_EQ(form->ValueText("LblRise"), "never rises");
    EXPECT_EQ(form->ValueText("LblAirmass"), "below the horizon");
    form->FollowStar(424);
    EXPECT_EQ(form->ValueText("LblRise"), "circumpolar");
    EXPECT_EQ(form->ValueText("LblSet"), "circumpolar");
    // A star without a position hides the graph and says why in LblMessage.
    form->FollowStar(92);  // NOVA 1572: no position
    EXPECT_TRUE(form->findChild<QLabel*>("LblMessage")->text().contains("no position"));
    EXPECT_FALSE(form->findChild<QWidget*>("NightGraph")->isVisibleTo(form.get()));
}

// After a search that found nothing the main window has it follow no star:
// the previous one goes. F1 opens its help page.
TEST_F(VisibilityFormTest, FollowingNoStarShowsNoneAndF1OpensItsHelpPage) {
    auto form = openForm(astro::ParseIsoTime("2026-12-13T22:00:00Z"));
    form->SetSite(Berlin);
    form->FollowStar(2061);
    form->show();
    ASSERT_EQ(form->findChild<QLabel*>("LblStar")->text(), "Betelgeuse");
    // Zero stands for no star: the name is cleared, LblMessage says so and the graph is hidden.
    form->FollowStar(0);
    EXPECT_EQ(form->findChild<QLabel*>("LblStar")->text(), "");
    EXPECT_EQ(form->findChild<QLabel*>("LblMessage")->text(), "No star is selected.");
    EXPECT_FALSE(form->findChild<QWidget*>("NightGraph")->isVisibleTo(form.get()));

    QStringList shown;
    // While it lives, THelpKey collects the keywords help is asked for through the given function.
    const THelpKey helpKey(*QCoreApplication::instance(), [&](const QString& keyword) { shown << keyword; });
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_EQ(shown, QStringList{"Visibility"});
}

TEST_F(VisibilityFormTest, WithoutASiteItAsksForOneAndShowsNothingUntilThen) {
    auto form = openForm(astro::ParseIsoTime("2026-12-13T22:00:00Z"));
    form->FollowStar(2061);
    int asked = 0;
    // The runner stands in for showing the site dialog; returning false is a cancel.
    form->SetSiteDialogRunner([&](TObservingSiteDlg&) {
        ++asked;
        return false;  // cancelled
    });
    form->ShowVisibility();
    EXPECT_EQ(asked, 1);
    // Cancelled, the window stays hidden and has no site.
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Site());

    // This time the runner fills the boxes and accepts without a name, and ShowVisibility must
    // then show the window.
    form->SetSiteDialogRunner([&](TObservingSiteDlg& dialog) {
        ++asked;
        dialog.ELatitude->setText("-33.87");
        dialog.ELongitude->setText("151.21");
        dialog.EHeight->setText("58");
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });
    form->ShowVisibility();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(form->isVisible());
    ASSERT_TRUE(form->Site());
    EXPECT_EQ(form->Site()->latitude, -33.87);
    // With a site the graph is shown.
    EXPECT_TRUE(form->findChild<QWidget*>("NightGraph")->isVisible());
}

TEST_F(VisibilityFormTest, SiteAndWindowAreKeptAcrossSessions) {
    const astro::Extended now = astro::ParseIsoTime("2026-12-13T22:00:00Z");
    {
        // The block destroys the form before the store is closed, so the reopened store must hold
        // what that form saved.
        auto form = openForm(now);
        form->SetSite({"Siding Spring", -31.2733, 149.0617, 1165});
        form->show();
        form->setGeometry(120, 90, 600, 480);
    }
    store_.Close();
    openStore();
    // The latitude is kept as text with six decimals.
    EXPECT_EQ(store_.ReadString("\\Observer\\Latitude", ""), "-31.273300");
    const auto stored = observing::LoadObservingSite(store_).site;
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "Siding Spring");
    EXPECT_EQ(stored->height, 1165);

    auto again = openForm(now);
    EXPECT_TRUE(again->isVisible()) << "it was open when the last session ended";
    // Only the size is compared with what was set.
    EXPECT_EQ(again->geometry().size(), QSize(600, 480));
    ASSERT_TRUE(again->Site());
    EXPECT_EQ(again->Site()->longitude, 149.0617);
    // Closing the window before destroying it stores that it was not open.
    again->close();
    again.reset();
    store_.Close();
    openStore();
    EXPECT_FALSE(openForm(now)->isVisible()) << "closed by the user: stays closed";

    // A damaged entry is no site, not a wrong one.
    store_.WriteString("\\Observer\\Latitude", "fifty");
    // A latitude that is not a number loads as no site at all.
    EXPECT_FALSE(observing::LoadObservingSite(store_).site);
}

// One stored latitude and height, and what the form must make of them.
struct TStoredSiteCase {
    const char* latitude;
    const char* height;
    std::optional<double> siteLatitude;  // nothing: no site
    double siteHeight;
    const char* notice;  // part of the window's notice; empty: none
};

// Lets gtest print a case as latitude / height in failure messages.
void PrintTo(const TStoredSiteCase& c, std::ostream* os) { *os << c.latitude << " / " << c.height; }

// Parameterised over TStoredSiteCase, with the fixture's skip and fresh settings file.
class StoredSiteTest : public VisibilityFormTest, public testing::WithParamInterface<TStoredSiteCase> {};

// The settings are read with the dialog's rules and ranges: what the dialog
// takes is taken, and a value it would refuse is ignored and said so, in the
// window that was open, which stays open.
TEST_P(StoredSiteTest, ReadsWhatTheDialogTakesAndSaysWhatItIgnores) {
    const TStoredSiteCase& c = GetParam();
    store_.WriteString("\\Observer\\Latitude", c.latitude);
    store_.WriteString("\\Observer\\Longitude", "13.405");
    store_.WriteString("\\Observer\\Height", c.height);
    // Stored as open, so the form shows itself once given the store and its notice can be seen.
    store_.WriteInteger("\\Visibility\\Visible", 1);
    auto form = openForm(astro::ParseIsoTime("2026-12-13T22:00:00Z"));
    EXPECT_TRUE(form->isVisible()) << "open when the last session ended";
    ASSERT_EQ(form->Site().has_value(), c.siteLatitude.has_value());
    if (c.siteLatitude) {
        EXPECT_NEAR(form->Site()->latitude, *c.siteLatitude, 1e-9);
        EXPECT_EQ(form->Site()->height, c.siteHeight);
    }
    // An empty notice in the case means none is expected.
    if (*c.notice) {
        EXPECT_TRUE(form->SettingsNotice().contains(c.notice)) << form->SettingsNotice().toStdString();
        EXPECT_TRUE(form->findChild<QLabel*>("LblSettingsNotice")->isVisible());
    } else {
        EXPECT_TRUE(form->SettingsNotice().isEmpty()) << form->SettingsNotice().toStdString();
    }
    // A site chosen in the dialog replaces the notice.
    form->SetSite(Berlin);
    EXPECT_TRUE(form->SettingsNotice().isEmpty());
}

// "+52.52" and "52 31 12" (52 + 31/60 + 12/3600 = 52.52) are forms the dialog takes; an empty
// height gives 0 m without notice; heights outside -500 to 9000 m are ignored with a notice and 0
// m used; a latitude of 95 gives no site.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredSiteTest,
    testing::Values(TStoredSiteCase{"52.52", "34", 52.52, 34, ""},
                    TStoredSiteCase{"+52.52", "34.5", 52.52, 34.5, ""},
                    TStoredSiteCase{"52 31 12", "", 52.52, 0, ""},
                    TStoredSiteCase{"52.52", "1e300", 52.52, 0, "height \"1e300\" in the settings is not a height of "
                                                                "-500 to 9000 m and is ignored; 0 m is used."},
                    TStoredSiteCase{"52.52", "1e7", 52.52, 0, "height \"1e7\""},
                    TStoredSiteCase{"52.52", "high", 52.52, 0, "height \"high\""},
                    TStoredSiteCase{"95", "34", std::nullopt, 0, "latitude \"95\" in the settings is not a latitude"}));

// However long the site's name, the window keeps its width: the name is cut
// short on screen, and neither the window nor its smallest width follows it.
TEST_F(VisibilityFormTest, ALongSiteNameDoesNotWidenTheWindow) {
    const astro::Extended now = astro::ParseIsoTime("2026-12-13T22:00:00Z");
    auto form = openForm(now);
    form->SetSite(Berlin);
    form->FollowStar(2061);
    form->show();
    // Width and smallest width taken with the short name, before any long one.
    const int width = form->width();
    const int smallest = form->minimumSizeHint().width();
    // Names of 150, 300 and 100000 W's.
    for (const int length : {150, 300, 100000}) {
        const std::string name(static_cast<std::size_t>(length), 'W');
        form->SetSite({name, 52.52, 13.405, 34});
        // Lets the layout react to the new text before the sizes are read.
        QApplication::processEvents();
        const auto* site = form->findChild<QLabel*>("LblSite");
        EXPECT_EQ(form->minimumSizeHint().width(), smallest) << length;
        EXPECT_EQ(form->width(), width) << length;
        // The site label ends inside the window.
        EXPECT_LE(site->geometry().right(), form->width()) << length;
        // The label's text starts with the whole name, whatever is cut when it is drawn.
        EXPECT_TRUE(site->text().startsWith(QString::fromStdString(name))) << length;
    }
}

// Sizes and places in bsc.ini that no screen has are taken only as far as
// the screen present reaches, and stored so at the end.
TEST_F(VisibilityFormTest, StoredPlaceIsLimitedToTheScreen) {
    // The primary screen's available area, the limit for stored places and sizes.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        int left, top, width, height;
        QRect expected;
    };
    // A 300 × 200 window stored at screen.right() - 100 would end 199 pixels past the right edge,
    // so it moves left until its right edge is screen.right(): left = screen.right() - 299, since
    // a QRect's right is left + width - 1; the bottom is handled alike. Both huge sizes shrink to
    // the whole screen, and the last case's far corner is pulled to the screen's left and bottom.
    const Case cases[] = {
        {0, 0, 2147483647, 2147483647, screen},
        {0, 0, 16777215, 16777215, screen},
        {screen.right() - 100, screen.bottom() - 100, 300, 200,
         QRect(screen.right() - 299, screen.bottom() - 199, 300, 200)},
        {-2147483647, 2147483647, 400, 300, QRect(screen.left(), screen.bottom() - 299, 400, 300)},
    };
    for (const Case& c : cases) {
        store_.WriteInteger("\\Visibility\\Left", c.left);
        store_.WriteInteger("\\Visibility\\Top", c.top);
        store_.WriteInteger("\\Visibility\\Width", c.width);
        store_.WriteInteger("\\Visibility\\Height", c.height);
        {
            auto form = openForm(astro::ParseIsoTime("2026-12-13T22:00:00Z"));
            EXPECT_EQ(form->geometry(), c.expected) << c.left << " " << c.width;
            // Writes the geometry the form took, so the file ends with the limited values.
            form->SaveSettings();
        }
        // The -1 defaults keep a missing entry apart from any stored value.
        const QRect stored(store_.ReadInteger("\\Visibility\\Left", -1), store_.ReadInteger("\\Visibility\\Top", -1),
                           store_.ReadInteger("\\Visibility\\Width", -1),
                           store_.ReadInteger("\\Visibility\\Height", -1));
        EXPECT_EQ(stored, c.expected) << c.left << " " << c.width;
    }
}

// Vienna on the evening of 20 December 2026, the Moon waxing gibbous in
// the south, Betelgeuse rising.
TEST_F(VisibilityFormTest, TheMoonOverTheNightIsShownBesideTheStar) {
    const astro::Extended now = astro::ParseIsoTime("2026-12-20T21:00:00Z");
    auto form = openForm(now);
    form->SetSite(Vienna);
    form->FollowStar(2061);
    form->show();
    const astro::TObserverSite site = observing::ObserverSiteOf(Vienna);
    const observing::TNightGraph& graph = form->Graph();
    ASSERT_TRUE(graph.moon);
    ASSERT_EQ(graph.moon->samples.size(), graph.samples.size());
    // First, two inner and last samples: the Moon's curve uses the star's instants and matches a
    // direct computation of its altitude to 1e-12.
    for (std::size_t i : {0u, 100u, 180u, 288u}) {
        const observing::TAltitudeSample& sample = graph.moon->samples[i];
        EXPECT_EQ(sample.jd, graph.samples[i].jd);
        EXPECT_NEAR(sample.altitude,
                    astro::TSolarSystemInstant(sample.jd).Of(astro::TBody::Moon, site).horizontal->altitude, 1e-12L)
            << "sample " << i;
    }
    // Moonrise and moonset: the body's rise and set after the night's noon.
    const astro::TStarEvents moon = astro::BodyRiseTransitSet(astro::TBody::Moon, site, graph.fromJD);
    ASSERT_TRUE(moon.rise && moon.set);
    // The difference in days times 86400 is in seconds; rise and set must be within a second of
    // BodyRiseTransitSet from the graph's start.
    EXPECT_NEAR(static_cast<double>(*graph.moon->events.rise - *moon.rise) * 86400, 0, 1);
    EXPECT_NEAR(static_cast<double>(*graph.moon->events.set - *moon.set) * 86400, 0, 1);
    EXPECT_EQ(form->ValueText("LblMoonrise"), localText(*moon.rise));
    EXPECT_EQ(form->ValueText("LblMoonset"), localText(*moon.set));
    // The illuminated fraction at fromJD + 0.5, half a day after the graph's noon, rounded to a
    // whole percent.
    const int percent =
        static_cast<int>(std::lround(static_cast<double>(astro::BodyPlace(astro::TBody::Moon, graph.fromJD + 0.5L)
                                                             .illuminatedFraction) *
                                     100));
    EXPECT_EQ(form->ValueText("LblMoon"), QString("%1 % illuminated, up").arg(percent));
    // The angle from the Moon now, the star's apparent place against the Moon's topocentric one.
    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(BuiltData.string() + "/");
    catalogue::SearchHR(queries, 2061);
    astro::TFixStar star;
    // Loaded for J2000 here; StarApparentPlace then carries the star to the test's instant.
    catalogue::LoadFixStar(star, *queries.currentRow(), true, astro::J2000);
    const astro::TApparentPlace betelgeuse = astro::StarApparentPlace(star, now);
    // The angle between the Moon and the star's apparent right ascension and declination at now,
    // in radians as the label text expects.
    const astro::Extended separation =
        observing::MoonSeparation(site, now, betelgeuse.rightAscension, betelgeuse.declination);
    EXPECT_EQ(form->ValueText("LblMoonSeparation"), dmsText(separation));
    // Near Aldebaran and the Pleiades that night, some forty degrees from Betelgeuse.
    EXPECT_GT(separation, astro::DegToRad(20.0L));
    EXPECT_LT(separation, astro::DegToRad(60.0L));
}

TEST_F(VisibilityFormTest, FollowsAPlanetUntilAStarIsFollowedAgain) {
    const astro::Extended now = astro::ParseIsoTime("2026-12-20T23:00:00Z");
    auto form = openForm(now);
    form->SetSite(Vienna);
    form->FollowStar(2061);
    form->show();
    const astro::TObserverSite site = observing::ObserverSiteOf(Vienna);

    // Following a body replaces the followed star.
    form->FollowBody(astro::TBody::Jupiter);
    EXPECT_EQ(form->findChild<QLabel*>("LblStar")->text(), "Jupiter");
    const observing::TStarPosition position = observing::BodyPositionAt(astro::TBody::Jupiter, site, now);
    const astro::TBodyPlace place = astro::TSolarSystemInstant(now).Of(astro::TBody::Jupiter, site);
    // Altitude and azimuth are those of the solar-system computation for the same site and
    // instant.
    EXPECT_EQ(form->ValueText("LblAltitude"), dmsText(place.horizontal->altitude));
    EXPECT_EQ(form->ValueText("LblAzimuth"), dmsText(place.horizontal->azimuth));
    // The apparent altitude comes from BodyPositionAt, apart from the plain altitude above.
    EXPECT_EQ(form->ValueText("LblApparentAltitude"), dmsText(position.apparentAltitude));
    const astro::TStarEvents events =
        astro::BodyRiseTransitSet(astro::TBody::Jupiter, site, form->Graph().fromJD);
    ASSERT_TRUE(events.rise && events.set && events.transit);
    EXPECT_EQ(form->ValueText("LblRise"), localText(*events.rise));
    EXPECT_EQ(form->ValueText("LblSet"), localText(*events.set));
    // The transit label begins with the time and goes on with more text.
    EXPECT_TRUE(form->ValueText("LblTransit").startsWith(localText(*events.transit)));
    // Sample 144 of 289 lies half a day after the graph's noon.
    const observing::TAltitudeSample& midnight = form->Graph().samples[144];
    EXPECT_NEAR(midnight.altitude,
                astro::TSolarSystemInstant(midnight.jd).Of(astro::TBody::Jupiter, site).horizontal->altitude, 1e-12L);

    // Another site: the body's curve and the Moon's are those of the new site,
    // not the ones kept from the last minute.
    form->SetSite(Berlin);
    const astro::TObserverSite berlin = observing::ObserverSiteOf(Berlin);
    // After the change of site, the same sample is recomputed for Berlin.
    const observing::TAltitudeSample& there = form->Graph().samples[144];
    EXPECT_NEAR(there.altitude,
                astro::TSolarSystemInstant(there.jd).Of(astro::TBody::Jupiter, berlin).horizontal->altitude, 1e-12L);
    const astro::TStarEvents moonThere = astro::BodyRiseTransitSet(astro::TBody::Moon, berlin, form->Graph().fromJD);
    EXPECT_EQ(form->ValueText("LblMoonrise"), localText(*moonThere.rise));
    // Back to Vienna before following the Moon.
    form->SetSite(Vienna);

    // The Moon is no distance from itself.
    form->FollowBody(astro::TBody::Moon);
    EXPECT_EQ(form->findChild<QLabel*>("LblStar")->text(), "Moon");
    // The separation label shows "-" in place of an angle.
    EXPECT_EQ(form->ValueText("LblMoonSeparation"), "-");

    form->FollowStar(2061);
    EXPECT_EQ(form->findChild<QLabel*>("LblStar")->text(), "Betelgeuse");
    // A star followed again has a Moon angle once more.
    EXPECT_NE(form->ValueText("LblMoonSeparation"), "-");
    EXPECT_FALSE(form->ValueText("LblMoonSeparation").isEmpty());
}

// A deep-sky object of the Tonight list: its rise, transit and set those of
// its row for the same night, its curve highest at the transit, the Moon's
// angle from it; a star followed again afterwards is that star once more.
TEST_F(VisibilityFormTest, FollowsADeepSkyObjectAtItsFixedPlace) {
    if (!fs::exists(BuiltData / "deepsky.dat")) GTEST_SKIP() << "no built deepsky.dat in " << BuiltData;
    const astro::Extended now = astro::ParseIsoTime("2026-12-13T22:00:00Z");
    auto form = openForm(now);
    form->SetSite(Vienna);
    form->FollowStar(2061);
    form->show();
    // Kept to check that following the star again brings back the same events exactly.
    const astro::TStarEvents betelgeuse = form->Graph().star;

    // The Tonight list for the same site and night, whose M 42 row the form must agree with.
    const observing::TTonightList list =
        observing::ComputeTonightList(observing::LoadTonightSources(BuiltData.string() + "/"), Vienna,
                                      observing::NightDateAt(Vienna, now), {});
    const auto row = std::find_if(list.rows.begin(), list.rows.end(),
                                  [](const observing::TTonightRow& r) { return r.designation == "M 42"; });
    ASSERT_NE(row, list.rows.end());
    // The chart's object, as a Shift-click hands it on, is the row's target.
    const std::vector<char> bytes = chart::ReadDataFile(BuiltData / chart::DeepSkyFileName);
    chart::TDeepSkySlots table(chart::DeepSkySlotCount);
    chart::TTypedValueReader reader(bytes, "deepsky.dat");
    chart::ReadDeepSkyObjects(reader, table);
    const chart::TDeepSkyObject* m42 = chart::FindDeepSkyObject(table, "M42");
    ASSERT_NE(m42, nullptr);
    const observing::TFixedTarget target = observing::FixedTargetOf(*m42);
    EXPECT_EQ(target.designation, row->designation);
    EXPECT_EQ(target.name, row->name);
    // The same J2000 place exactly, not only close.
    EXPECT_EQ(target.ra2000, row->ra2000);
    EXPECT_EQ(target.dec2000, row->dec2000);

    form->FollowPlace(target);
    // The label joins designation and name with a comma.
    EXPECT_EQ(form->findChild<QLabel*>("LblStar")->text(), "M 42, " + QString::fromStdString(row->name));
    EXPECT_FALSE(row->name.empty());

    const observing::TNightGraph& graph = form->Graph();
    EXPECT_LE(graph.fromJD, now);
    EXPECT_GT(graph.toJD, now);
    const astro::TStarEvents listed = observing::TonightRowEvents(list.night, *row);
    ASSERT_TRUE(graph.star.rise && graph.star.transit && graph.star.set);
    ASSERT_TRUE(listed.rise && listed.set && row->transit);
    constexpr astro::Extended Minute = 1.0L / 1440;
    // Rise, transit and set agree with the row's to within a minute.
    EXPECT_NEAR(*graph.star.transit, *row->transit, Minute);
    EXPECT_NEAR(*graph.star.rise, *listed.rise, Minute);
    EXPECT_NEAR(*graph.star.set, *listed.set, Minute);
    EXPECT_EQ(form->ValueText("LblRise"), localText(*graph.star.rise));
    EXPECT_EQ(form->ValueText("LblSet"), localText(*graph.star.set));
    EXPECT_TRUE(form->ValueText("LblTransit").startsWith(localText(*graph.star.transit) + "  ("));
    const auto highest = std::max_element(graph.samples.begin(), graph.samples.end(),
                                          [](const auto& a, const auto& b) { return a.altitude < b.altitude; });
    // The highest of the 5-minute samples lies within 5 minutes of the row's transit.
    EXPECT_NEAR(highest->jd, *row->transit, 5 * Minute);
    // M 42 stands 5 degrees south of the equator: from 48 degrees north it
    // culminates near 36 degrees.
    EXPECT_NEAR(static_cast<double>(astro::RadToDeg(graph.star.transitAltitude)), 90 - 48.2 - 5.4, 0.5);
    EXPECT_NE(form->ValueText("LblMoonSeparation"), "-");
    EXPECT_FALSE(form->ValueText("LblMoonSeparation").isEmpty());

    form->FollowStar(2061);
    EXPECT_EQ(form->findChild<QLabel*>("LblStar")->text(), "Betelgeuse");
    ASSERT_TRUE(form->Graph().star.transit);
    // Following the star again repeats the same computation, so the transit is equal, not just
    // close.
    EXPECT_EQ(*form->Graph().star.transit, *betelgeuse.transit);
    // At +44.3° from 48.2° north the place never sets, since its declination exceeds 90 - 48.2 =
    // 41.8°; with an empty name the label is the designation alone.
    form->FollowPlace({"NGC 7000", "", 314.7, 44.3});
    EXPECT_EQ(form->findChild<QLabel*>("LblStar")->text(), "NGC 7000");
    EXPECT_EQ(form->ValueText("LblRise"), "circumpolar");
    form->FollowBody(astro::TBody::Jupiter);
    EXPECT_EQ(form->findChild<QLabel*>("LblStar")->text(), "Jupiter");
}

TEST(NightGraphPainter, TheMoonsCurveIsDashedInItsOwnColour) {
    const astro::TObserverSite site = observing::ObserverSiteOf(Vienna);
    // The noon from which the night's frame runs.
    const astro::Extended noon = observing::NightStartingNoon(site, astro::ParseIsoTime("2026-12-20T21:00:00Z"));
    observing::TNightGraph graph = observing::NightFrameOf(site, noon);
    // The object far below, out of the plot; the Moon level at 45°.
    graph.samples = observing::NightAltitudes([](astro::Extended) { return astro::DegToRad(-80.0L); }, noon);
    auto moon = std::make_shared<observing::TMoonNight>();
    // The Moon at a steady 45° while the object sits at -80°, out of the plot, so along the 45°
    // line only the Moon's curve is drawn.
    moon->samples = observing::NightAltitudes([](astro::Extended) { return astro::DegToRad(45.0L); }, noon);
    moon->illuminatedFraction = 0.19L;
    graph.moon = moon;

    // Both the default colours and the night-vision ones must keep the Moon apart from the
    // object's curve.
    for (const TNightGraphColors& colors : {TNightGraphColors{}, NightVisionGraphColors()}) {
        EXPECT_NE(colors.moon, colors.curve);
        QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // Now is a day before the frame's noon, outside the graph's span, so the now mark does not
        // cross the Moon's line.
        PaintNightGraph(painter, image.rect(), graph, noon - 1, "UTC", colors);
        painter.end();
        const QRect plot = NightGraphPlotArea(image.rect());
        // The row of pixels where 45° falls, rounded to a whole pixel.
        const int y = static_cast<int>(std::lround(NightGraphPoint(plot, graph, noon, 45).y()));
        // Along the line: runs of the Moon's colour and gaps of sky between them.
        const auto isMoon = [&](int x) {
            // A pixel counts as Moon when its red, green and blue together differ from the Moon's
            // colour by less than 60.
            const QColor c = image.pixelColor(x, y);
            return std::abs(c.red() - colors.moon.red()) + std::abs(c.green() - colors.moon.green()) +
                       std::abs(c.blue() - colors.moon.blue()) <
                   60;
        };
        int dashes = 0, moonPixels = 0;
        bool previous = false;
        // Two pixels are left out at each end of the plot.
        for (int x = plot.left() + 2; x < plot.right() - 2; ++x) {
            const bool now = isMoon(x);
            moonPixels += now ? 1 : 0;
            // A dash starts where a Moon pixel follows one that is not.
            dashes += now && !previous ? 1 : 0;
            previous = now;
        }
        // More than 20 dashes, and Moon pixels between a third and nine tenths of the plot's
        // width: neither a solid line nor a faint one.
        EXPECT_GT(dashes, 20) << "a dashed line";
        EXPECT_GT(moonPixels, plot.width() / 3);
        EXPECT_LT(moonPixels, plot.width() * 9 / 10);
    }
}

TEST(NightGraphPainter, BandsFollowTheSunAndTheNowMarkIsDrawn) {
    // Berlin, the night of 13 December 2026: day at noon, night at midnight.
    astro::TFixStar star;  // a star in Taurus, up all night in December
    const astro::TObserverSite site = observing::ObserverSiteOf(Berlin);
    const astro::Extended noon = observing::NightStartingNoon(site, astro::ParseIsoTime("2026-12-13T22:00:00Z"));
    const observing::TNightGraph graph = observing::NightGraphOf(star, site, noon);
    // Berlin in December has a sunset and an astronomical dusk.
    ASSERT_TRUE(graph.night.sunset && graph.night.astronomicalDusk);

    QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const TNightGraphColors colors;
    // Six hours after the frame's noon.
    const astro::Extended now = noon + 0.25L;
    PaintNightGraph(painter, image.rect(), graph, now, "UTC", colors);
    painter.end();

    const QRect plot = NightGraphPlotArea(image.rect());
    const auto colourAt = [&](astro::Extended jd) {
        // At 80°, so the sampled pixel shows the band's colour.
        const QPointF point = NightGraphPoint(plot, graph, jd, 80);  // high up, clear of the curve and the ground
        return image.pixelColor(point.toPoint());
    };
    // 0.02 day is about 29 minutes after noon, still day; 0.5 day is midnight, full night.
    EXPECT_EQ(colourAt(noon + 0.02L), colors.day);
    EXPECT_EQ(colourAt(noon + 0.5L), colors.night);
    // Halfway between two events lies the band between them.
    EXPECT_EQ(colourAt((*graph.night.sunset + *graph.night.civilDusk) / 2), colors.civil);
    EXPECT_EQ(colourAt((*graph.night.nauticalDusk + *graph.night.astronomicalDusk) / 2), colors.astronomical);
    // The now mark: a red line from top to bottom.
    const int x = static_cast<int>(std::lround(NightGraphPoint(plot, graph, now, 0).x()));
    // Pixels count as red above 180 red and below 120 green; more than a third of the plot's
    // height must be so.
    int red = 0;
    for (int y = plot.top() + 1; y < plot.bottom(); ++y) {
        const QColor c = image.pixelColor(x, y);
        red += c.red() > 180 && c.green() < 120 ? 1 : 0;
    }
    EXPECT_GT(red, plot.height() / 3);
}


using testsupport::ComputerZone;

// The times of `lumarel-cli night --tz` for the site and date, one a word.
std::vector<std::string> nightOnTheCommandLine(const observing::TObservingSite& site, const std::string& date) {
    std::ostringstream number;
    // Runs the command line for the site's position, height, date and zone; a non-zero exit status
    // fails the test, and the output is split at whitespace, one time or "-" a word.
    const testsupport::CliRun run =
        testsupport::runCli({"night", "--lat", std::to_string(site.latitude), "--lon", std::to_string(site.longitude),
                             "--height", std::to_string(site.height), "--date", date, "--tz", site.timeZone});
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream words(run.out);
    std::vector<std::string> times;
    for (std::string word; words >> word;) times.push_back(word);
    return times;
}

// The window's Sun labels in the order the command line prints its times, so index i of one
// matches index i of the other.
constexpr const char* SunLabels[] = {"LblSunset",           "LblCivilDusk",    "LblNauticalDusk", "LblAstronomicalDusk",
                                     "LblAstronomicalDawn", "LblNauticalDawn", "LblCivilDawn",    "LblSunrise"};

// A Sydney site looked at from a computer in Los Angeles: Sydney's night on
// Sydney's clock, each time with the zone's letters, rounded to the minute.
TEST_F(VisibilityFormTest, TimesAreOnTheSitesClockAndSaySo) {
    // The computer's zone is Los Angeles for this test, so a time on the computer's clock would
    // differ from every site's.
    const ComputerZone losAngeles("America/Los_Angeles");
    struct TCase {
        observing::TObservingSite site;
        const char* now;
        const char* nowText;  // as the window writes the present instant
        const char* date;     // of the night's afternoon
        const char* caption;  // under the time axis
    };
    // 10:00 UT in Sydney at UTC+11 in December is 21:00 AEDT; 18:50:56 UT in Vienna at UTC+1 is
    // 19:50:56 CET; 21:00 UT in Berlin at UTC+2 in June is 23:00 CEST.
    const TCase cases[] = {
        {SydneySite, "2026-12-13T10:00:00Z", "2026-12-13 21:00 AEDT", "2026-12-13",
         "2026-12-13 to 2026-12-14, Australia/Sydney (AEDT)"},
        // 19:50:56 on the clock is 19:51, not 19:50.
        {ViennaOnItsClock, "2026-12-13T18:50:56Z", "2026-12-13 19:51 CET", "2026-12-13",
         "2026-12-13 to 2026-12-14, Europe/Vienna (CET)"},
        // Around midsummer the Sun stays above -18 degrees all night at Berlin.
        {{"Berlin", 52.52, 13.405, 34, "Europe/Berlin"}, "2026-06-21T21:00:00Z", "2026-06-21 23:00 CEST",
         "2026-06-21", "2026-06-21 to 2026-06-22, Europe/Berlin (CEST)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.site.timeZone);
        auto form = openForm(astro::ParseIsoTime(c.now));
        form->SetSite(c.site);
        form->FollowStar(2061);
        form->show();
        EXPECT_EQ(form->ValueText("LblNow"), c.nowText);
        const observing::TNightGraph& graph = form->Graph();
        const auto onTheClock = [&](astro::Extended jd) {
            return QString::fromStdString(observing::SiteLocalTimeText(jd, c.site.timeZone));
        };
        ASSERT_TRUE(graph.star.rise && graph.star.set && graph.star.transit);
        EXPECT_EQ(form->ValueText("LblRise"), onTheClock(*graph.star.rise));
        EXPECT_EQ(form->ValueText("LblSet"), onTheClock(*graph.star.set));
        EXPECT_TRUE(form->ValueText("LblTransit").startsWith(onTheClock(*graph.star.transit) + "  ("));
        ASSERT_TRUE(graph.moon && graph.moon->events.rise);
        EXPECT_EQ(form->ValueText("LblMoonrise"), onTheClock(*graph.moon->events.rise));
        // The caption names both dates of the night and the zone with its letters.
        EXPECT_EQ(NightAxisCaption(graph, c.site.timeZone), c.caption);

        // The Sun's events beside the graph are those of the command line.
        const std::vector<std::string> cli = nightOnTheCommandLine(c.site, c.date);
        // Eight times, one for each Sun label.
        ASSERT_EQ(cli.size(), std::size(SunLabels));
        for (std::size_t i = 0; i < cli.size(); ++i) {
            const QString shown = form->ValueText(SunLabels[i]);
            // An event the command line lacks shows "-" in the window too.
            if (cli[i] == "-") {
                EXPECT_EQ(shown, "-") << SunLabels[i];
                continue;
            }
            // Then the first 13 characters, date and hour, e.g. "2026-12-13 21", must equal the
            // command line's date and the two hour digits after its T.
            EXPECT_EQ(shown, onTheClock(astro::ParseIsoTime(cli[i]))) << SunLabels[i] << " " << cli[i];
            // The same day and hour as the command line's clock says.
            EXPECT_EQ(shown.left(13).toStdString(), cli[i].substr(0, 10) + " " + cli[i].substr(11, 2))
                << SunLabels[i] << " " << cli[i];
        }
    }
    // Midsummer at Berlin: no astronomical night, and the window says so.
    EXPECT_EQ(nightOnTheCommandLine({"Berlin", 52.52, 13.405, 34, "Europe/Berlin"}, "2026-06-21")[3], "-");
}

// The bands' legend beside the graph: each band's colour beside its name.
TEST_F(VisibilityFormTest, TheBandsHaveALegend) {
    auto form = openForm(astro::ParseIsoTime("2026-12-13T22:00:00Z"));
    form->SetSite(ViennaOnItsClock);
    form->FollowStar(2061);
    form->show();
    auto* legend = form->findChild<QWidget*>("NightGraphLegend");
    ASSERT_TRUE(legend);
    EXPECT_TRUE(legend->isVisibleTo(form.get()));
    // Rendered at its preferred size onto white.
    QImage image(legend->sizeHint(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    legend->render(&image);
    const TNightGraphColors colors;
    const QColor bands[] = {colors.day, colors.civil, colors.nautical, colors.astronomical, colors.night};
    // At x = 12, the middle of each line NightGraphLegendLineHeight high holds the band's colour,
    // from day to night in that order.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(image.pixelColor(12, i * NightGraphLegendLineHeight + NightGraphLegendLineHeight / 2), bands[i])
            << i;
}

// The hour labels under the graph on ordinary nights and on the nights the
// clocks change: on the site's clock at their true instants, none over
// another, no gap wider than a step between two, the last inside the widget.
TEST(NightGraphPainter, HourLabelsFollowTheSitesClockAcrossAChangeOfTheClocks) {
    struct TCase {
        observing::TObservingSite site;
        const char* evening;  // an instant in the night
        std::vector<std::pair<const char*, const char*>> marks;  // some hours and their instants
    };
    // Kathmandu is at UTC+5:45, so 18:15 UT is its midnight; Sydney's 11:00 UT is 22:00 AEDT;
    // Vienna's 19:00 UT in December is 20:00 CET; Greenwich shows 12:00 at both ends of the
    // noon-to-noon frame.
    const TCase cases[] = {
        // The clocks go forward at 2h CET: 02:00 is never shown, 04:00 CEST
        // comes 3 hours after 00:00 CET, and 01:00 CET fills the gap.
        {ViennaOnItsClock,
         "2026-03-28T22:00:00Z",
         {{"00:00", "2026-03-28T23:00:00Z"}, {"01:00", "2026-03-29T00:00:00Z"}, {"04:00", "2026-03-29T02:00:00Z"}}},
        // And back at 3h CEST: 02:00 comes twice.
        {ViennaOnItsClock,
         "2026-10-24T22:00:00Z",
         {{"02:00", "2026-10-25T00:00:00Z"}, {"02:00", "2026-10-25T01:00:00Z"}, {"04:00", "2026-10-25T03:00:00Z"}}},
        {ViennaOnItsClock, "2026-12-13T22:00:00Z", {{"20:00", "2026-12-13T19:00:00Z"}}},
        // The last hour lies on the plot's right edge.
        {{"Greenwich", 51.4769, 0, 46, "Europe/London"},
         "2026-12-13T22:00:00Z",
         {{"12:00", "2026-12-13T12:00:00Z"}, {"12:00", "2026-12-14T12:00:00Z"}}},
        // Nepal's clock turns its hours at a quarter past the UT hour.
        {{"Kathmandu", 27.7, 85.32, 1400, "Asia/Kathmandu"},
         "2026-12-13T18:00:00Z",
         {{"00:00", "2026-12-13T18:15:00Z"}}},
        {SydneySite, "2026-12-13T10:00:00Z", {{"22:00", "2026-12-13T11:00:00Z"}}},
    };
    // The default font, used to measure the labels.
    QFont font;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.site.timeZone) + " " + c.evening);
        const astro::TObserverSite site = observing::ObserverSiteOf(c.site);
        const observing::TNightGraph graph =
            observing::NightFrameOf(site, observing::NightStartingNoon(site, astro::ParseIsoTime(c.evening)));
        const std::vector<TNightHourMark> marks = NightHourMarks(graph, c.site.timeZone);
        for (const auto& [text, instant] : c.marks) {
            const astro::Extended jd = astro::ParseIsoTime(instant);
            EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](const TNightHourMark& mark) {
                // Within 1e-6 day, under a tenth of a second.
                return mark.text == text && std::fabs(static_cast<double>(mark.jd - jd)) < 1e-6;
            })) << text << " at " << instant;
        }
        // Every mark is on a full hour of the site's clock, Kathmandu's included.
        for (const TNightHourMark& mark : marks) EXPECT_TRUE(mark.text.endsWith(":00")) << mark.text.toStdString();
        for (const QSize size : {QSize(600, 300), QSize(420, 220), QSize(1200, 400)}) {
            const QRect area(QPoint(0, 0), size);
            const QRect plot = NightGraphPlotArea(area);
            // One label step in pixels: the plot's width times the step's hours over 24.
            const double step = plot.width() * NightAxisStepHours(area, font) / 24.0;
            // 2-hour steps at 600 pixels and wider, 4-hour steps below that.
            EXPECT_EQ(NightAxisStepHours(area, font), size.width() >= 600 ? 2 : 4) << size.width();
            const std::vector<TNightAxisLabel> labels = NightAxisLabels(area, graph, c.site.timeZone, font);
            ASSERT_GE(labels.size(), 4u) << size.width();
            // The first label starts within a step of the plot's left and the last ends within a
            // step of its right, inside both plot and widget.
            EXPECT_LE(labels.front().box.left() - plot.left(), step) << size.width();
            EXPECT_LE(plot.right() - labels.back().box.right(), step) << size.width();
            EXPECT_LE(labels.back().box.right(), area.right()) << size.width();
            EXPECT_LE(labels.back().box.right(), plot.right()) << size.width();
            EXPECT_GE(labels.front().box.left(), area.left()) << size.width();
            // Neighbouring labels must not touch and must leave no more than a step between them.
            for (std::size_t i = 1; i < labels.size(); ++i) {
                EXPECT_GT(labels[i].box.left(), labels[i - 1].box.right())
                    << size.width() << ": " << labels[i - 1].text.toStdString() << " over "
                    << labels[i].text.toStdString();
                EXPECT_LE(labels[i].box.left() - labels[i - 1].box.right(), step)
                    << size.width() << ": gap after " << labels[i - 1].text.toStdString();
            }
        }
    }
}

}  // namespace
