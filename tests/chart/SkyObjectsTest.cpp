/*
 * Tests how the sky's tables are filled: catalogue stars from the database into slots indexed by
 * HR number, and faint stars and deep-sky objects from the data folder's files or from bytes. The
 * loaders report to a progress window, which ProgressRecorder captures to check its text,
 * percentages and that each begin is closed. A table counts as loaded only after a complete read,
 * and a skipped or rejected load leaves it unloaded so a later call tries again. SetEpoch moves
 * the loaded places from their J2000 positions, and a faint-star limit keeps only the stars that
 * can show around a chart's centre.
 */
#include "chart/engine/SkyObjects.h"

#include "catalogue/CatalogueDatabase.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/Star.h"
#include "chart/engine/TypedValues.h"

#include "DataFileFixtures.h"
#include "ProgressRecorder.h"
#include "StarDatabaseFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace chart;
using namespace chart::testing;

// An epoch far from the starting 2451545.0, so precession and proper motion visibly change the
// places compared below.
constexpr double Year2050 = 2469807.5;

// 9200 star slots and 2500 deep-sky slots exist from the start, all empty, with no table loaded
// and the constellation figures not ready.
TEST(SkyObjects, StartEmptyWithTheirFixedTableSizes) {
    const TSkyObjects sky;
    EXPECT_EQ(sky.StarSlots().size(), 9200u);
    EXPECT_EQ(sky.FaintStars().Size(), 0u);
    EXPECT_EQ(sky.DeepSkySlots().size(), 2500u);
    for (const auto& slot : sky.StarSlots()) EXPECT_FALSE(slot);
    EXPECT_FALSE(sky.StarsLoaded());
    EXPECT_FALSE(sky.FaintStarsLoaded());
    EXPECT_FALSE(sky.DeepSkyLoaded());
    EXPECT_FALSE(sky.ConstellationLinesReady());
    EXPECT_EQ(sky.Epoch(), 2451545.0);
}

// --- the catalogue stars ---------------------------------------------------------

TEST(LoadStars, MapsTheColumnsAndLeavesDefaultsForNulls) {
    StarDatabaseFixture database;
    // Fixture values are SQL literals, hence the quoted strings; positions are stored in radians
    // and read back in degrees.
    StarFixtureRow full = placedStar(2061, 1.5497, 0.1293);
    full.name = "'Betelgeuse'";
    full.pmRA = "0.027";
    full.pmDEC = "0.011";
    full.vmag = "0.5";
    full.flamsteed = "58";
    full.bayer = "'*a'";
    full.varID = "'Alp Ori'";
    full.con = "'Ori'";
    // The padded spectral type comes back trimmed of spaces on both sides.
    full.spectral = "'  M1-M2Ia-Iab '";
    full.markAsDouble = "1";
    full.markAsVariable = "1";
    // A row with only a position, whose RA of -0.25 radians is kept negative rather than wrapped,
    // as the RA2000 check shows.
    StarFixtureRow empty = placedStar(3, -0.25, -1.0);
    database.create({full, empty});

    TSkyObjects sky;
    ProgressRecorder progress;
    const TStarListSummary summary = sky.LoadStars(catalogue::TCatalogueDatabase(database.path()), progress);
    EXPECT_EQ(summary.Rows, 2u);
    EXPECT_EQ(summary.Stars, 2u);

    const TStar* star = sky.StarSlots()[2061].get();
    ASSERT_TRUE(star);
    EXPECT_EQ(star->HR(), 2061);
    EXPECT_EQ(star->Name(), "Betelgeuse");
    EXPECT_DOUBLE_EQ(star->RA2000(), 1.5497 * 180 / M_PI);
    EXPECT_DOUBLE_EQ(star->Dec2000(), 0.1293 * 180 / M_PI);
    EXPECT_EQ(star->RA(), star->RA2000());  // no epoch applied yet
    EXPECT_EQ(star->Dec(), star->Dec2000());
    // Proper motions are divided by 3600 on loading.
    EXPECT_DOUBLE_EQ(star->PMRA(), 0.027 / 3600);
    EXPECT_DOUBLE_EQ(star->PMDec(), 0.011 / 3600);
    EXPECT_EQ(star->Vmag(), 0.5);
    EXPECT_EQ(star->Flamsteed(), 58);
    EXPECT_EQ(star->Bayer(), "*a");
    EXPECT_EQ(star->VarID(), "Alp Ori");
    EXPECT_EQ(star->Con(), "Ori");
    EXPECT_EQ(star->Spectral(), "M1-M2Ia-Iab");
    EXPECT_TRUE(star->MarkAsDouble());
    EXPECT_TRUE(star->MarkAsVariable());

    const TStar* bare = sky.StarSlots()[3].get();
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Name(), "");
    EXPECT_DOUBLE_EQ(bare->RA2000(), -0.25 * 180 / M_PI);
    EXPECT_EQ(bare->PMRA(), 0);
    EXPECT_EQ(bare->PMDec(), 0);
    // A missing magnitude becomes 99; the other nulls become zero, empty or false.
    EXPECT_EQ(bare->Vmag(), 99);
    EXPECT_EQ(bare->Flamsteed(), 0);
    EXPECT_EQ(bare->Bayer(), "");
    EXPECT_EQ(bare->VarID(), "");
    EXPECT_EQ(bare->Con(), "");
    EXPECT_EQ(bare->Spectral(), "");
    EXPECT_FALSE(bare->MarkAsDouble());
    EXPECT_FALSE(bare->MarkAsVariable());

    EXPECT_TRUE(sky.StarsLoaded());
    // Star loading opens one unforced progress and reports a single step of 50 percent before
    // closing it.
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin Reading stars from BSC. Please wait.", "end"}));
    EXPECT_EQ(progress.percents, (std::vector<int>{50}));
}

// The catalogue's novae and clusters have no position; they are no stars
// at RA 0°, Dec 0°.
TEST(LoadStars, RowsWithoutAPositionAndHrNumbersBeyondTheSlotsAreLeftOut) {
    // The nova has an HR and a name but no coordinates; the half-placed row lacks only its Dec,
    // which is enough to leave it out.
    StarDatabaseFixture database;
    StarFixtureRow nova;
    nova.hr = "92";
    nova.name = "'NOVA 1572'";
    StarFixtureRow halfPlaced = placedStar(93);
    halfPlaced.fdec = "NULL";
    // HR 9200 and -1 fall outside slots 0..9199, while 9199, the last slot, is kept.
    database.create({placedStar(1), nova, halfPlaced, placedStar(9200), placedStar(-1), placedStar(9199)});
    TSkyObjects sky;
    TNoProgress progress;
    const TStarListSummary summary = sky.LoadStars(catalogue::TCatalogueDatabase(database.path()), progress);
    // Each row is counted once: 6 rows = 2 stars + 2 without position + 2 outside the table.
    EXPECT_EQ(summary.Rows, 6u);
    EXPECT_EQ(summary.Stars, 2u);
    EXPECT_EQ(summary.WithoutPosition, 2u);
    EXPECT_EQ(summary.OutsideTable, 2u);
    EXPECT_TRUE(sky.StarSlots()[1]);
    EXPECT_FALSE(sky.StarSlots()[92]);
    EXPECT_FALSE(sky.StarSlots()[93]);
    EXPECT_TRUE(sky.StarSlots()[9199]);
}

TEST(LoadStars, AnEmptyTableStillCountsAsLoaded) {
    StarDatabaseFixture database;
    database.create({});
    TSkyObjects sky;
    TNoProgress progress;
    sky.LoadStars(catalogue::TCatalogueDatabase(database.path()), progress);
    EXPECT_TRUE(sky.StarsLoaded());
    // An empty table holds no figure star, so the figures stay not ready even though loading
    // succeeded.
    EXPECT_FALSE(sky.ConstellationLinesReady());
    for (const auto& slot : sky.StarSlots()) EXPECT_FALSE(slot);
}

TEST(LoadStars, TheFiguresAreReadyOnlyWhenEveryFigureStarIsThere) {
    std::set<int> figureStars;
    // Entries above zero in the figure table are taken as HR numbers; the set removes repeats so
    // each star is written once.
    for (const std::int16_t entry : ConstellationFigures)
        if (entry > 0) figureStars.insert(entry);
    for (const bool complete : {true, false}) {
        std::vector<StarFixtureRow> rows;
        for (const int hr : figureStars)
            if (complete || hr != 424) rows.push_back(placedStar(hr));
        StarDatabaseFixture database;
        database.create(rows);
        TSkyObjects sky;
        TNoProgress progress;
        sky.LoadStars(catalogue::TCatalogueDatabase(database.path()), progress);
        EXPECT_EQ(sky.ConstellationLinesReady(), complete);
    }
}

TEST(LoadStars, AMissingColumnIsADatabaseErrorAndTheProgressCloses) {
    StarDatabaseFixture database;
    // The table lacks the other columns LoadStars reads, so the read fails with TDatabaseError;
    // open back at 0 and StarsLoaded false show no progress is left open and no loaded flag set.
    database.execute("CREATE TABLE BSC (HR INTEGER, NAME TEXT, FRA REAL, FDEC REAL)");
    TSkyObjects sky;
    ProgressRecorder progress;
    EXPECT_THROW(sky.LoadStars(catalogue::TCatalogueDatabase(database.path()), progress), catalogue::TDatabaseError);
    EXPECT_EQ(progress.open, 0);
    EXPECT_FALSE(sky.StarsLoaded());
}

// --- faint stars and deep-sky objects --------------------------------------------------

class DataFileLoadTest : public ::testing::Test {
protected:
    // Each test gets an empty scratch folder, default chart elements under which both files load,
    // an empty sky and a fresh recorder.
    ScratchFolder data;
    TChartElements elements;
    TSkyObjects sky;
    ProgressRecorder progress;
};

TEST_F(DataFileLoadTest, FaintStarsLoadOnceWithForcedProgressAtTheEpoch) {
    data.write("faint.dat", faintFile(sampleFaintStars(4)));
    sky.SetEpoch(Year2050);
    sky.LoadFaintStars(data.path(), elements, progress);
    EXPECT_TRUE(sky.FaintStarsLoaded());
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin Reading faint stars. Please wait. (forced)", "end"}));
    // Four stars report 25, 50 and 75 percent under a forced progress.
    EXPECT_EQ(progress.percents, (std::vector<int>{25, 50, 75}));
    ASSERT_EQ(sky.FaintStars().Size(), 4u);
    const TFaintStar* star = &sky.FaintStars().At(3);
    TFaintStar expected = sampleFaintStars(4)[3];
    // The expected place is the fourth sample star carried to the same epoch by its own method, so
    // loading applies the set epoch to each star.
    expected.UpdateToEpoch(Year2050);
    EXPECT_EQ(star->RA(), expected.RA());
    EXPECT_EQ(star->Dec(), expected.Dec());
    EXPECT_NE(star->RA(), star->RA2000());

    // Loaded once: a later call reads nothing, whatever the file holds now.
    data.write("faint.dat", "garbage");
    // The call count staying at two shows the second call began no progress at all.
    sky.LoadFaintStars(data.path(), elements, progress);
    EXPECT_EQ(progress.calls.size(), 2u);
}

TEST_F(DataFileLoadTest, NothingHappensWithoutTheFileOrWithTheOptionOff) {
    // The folder is empty here, so neither file exists and no progress is opened.
    sky.LoadFaintStars(data.path(), elements, progress);
    sky.LoadDeepSkyObjects(data.path(), elements);
    EXPECT_FALSE(sky.FaintStarsLoaded());
    EXPECT_FALSE(sky.DeepSkyLoaded());
    EXPECT_TRUE(progress.calls.empty());

    data.write("faint.dat", faintFile(sampleFaintStars(2)));
    data.write("deepsky.dat", deepSkyFile(sampleDeepSkyObjects()));
    elements.SetOption(ceFaintStars, false);
    elements.SetOption(ceDeepSky, false);
    // With the options off the files are not read and the flags stay false, which lets the next
    // call load them.
    sky.LoadFaintStars(data.path(), elements, progress);
    sky.LoadDeepSkyObjects(data.path(), elements);
    EXPECT_FALSE(sky.FaintStarsLoaded());
    EXPECT_FALSE(sky.DeepSkyLoaded());
    EXPECT_TRUE(sky.FaintStars().Empty());

    // The options dialog turns them on and loads again.
    elements.SetOption(ceFaintStars, true);
    elements.SetOption(ceDeepSky, true);
    sky.LoadFaintStars(data.path(), elements, progress);
    sky.LoadDeepSkyObjects(data.path(), elements);
    EXPECT_TRUE(sky.FaintStarsLoaded());
    EXPECT_TRUE(sky.DeepSkyLoaded());
}

TEST_F(DataFileLoadTest, AWrongHeaderLoadsNothingAndTriesAgainNextTime) {
    // Each file holds the other format, so its header is rejected without an exception, nothing is
    // kept and the progress is closed.
    data.write("faint.dat", deepSkyFile(sampleDeepSkyObjects()));
    data.write("deepsky.dat", faintFile(sampleFaintStars(2)));
    sky.LoadFaintStars(data.path(), elements, progress);
    sky.LoadDeepSkyObjects(data.path(), elements);
    EXPECT_FALSE(sky.FaintStarsLoaded());
    EXPECT_FALSE(sky.DeepSkyLoaded());
    EXPECT_EQ(progress.open, 0);
    EXPECT_TRUE(sky.FaintStars().Empty());
    EXPECT_FALSE(sky.DeepSkySlots()[0]);

    // The rejected file left the table unloaded, so a correct file read later is accepted.
    data.write("faint.dat", faintFile(sampleFaintStars(2)));
    sky.LoadFaintStars(data.path(), elements, progress);
    EXPECT_TRUE(sky.FaintStarsLoaded());
}

// A damaged faint-star file loads no star (none is drawn from it); a
// damaged deep-sky file keeps the objects read before the damage.
TEST_F(DataFileLoadTest, AReadErrorPropagatesClosesTheProgressAndKeepsWhatWasRead) {
    const std::string whole = faintFile(sampleFaintStars(3));
    data.write("faint.dat", whole.substr(0, whole.size() - 3));
    try {
        sky.LoadFaintStars(data.path(), elements, progress);
        ADD_FAILURE() << "the truncated file was accepted";
    } catch (const TReadError& error) {
        // The message names the file's full path followed by where the read stopped.
        EXPECT_NE(std::string(error.what()).find((data.path() / "faint.dat").string() + ": read error at byte"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(progress.open, 0);
    EXPECT_FALSE(sky.FaintStarsLoaded());
    EXPECT_TRUE(sky.FaintStars().Empty());

    const std::string deepSky = deepSkyFile(sampleDeepSkyObjects());
    data.write("deepsky.dat", deepSky.substr(0, deepSky.size() - 1));
    EXPECT_THROW(sky.LoadDeepSkyObjects(data.path(), elements), TReadError);
    EXPECT_FALSE(sky.DeepSkyLoaded());
    EXPECT_TRUE(sky.DeepSkySlots()[5]);
}

// The chart window reads faint.dat at its first faint-star chart, with the
// progress it showed at the start, and tells a damaged file itself, once,
// instead of the error escaping the drawing.
TEST_F(DataFileLoadTest, ADeferredReadShowsItsProgressAndHandsItsErrorOverOnce) {
    std::vector<std::string> failures;
    const auto failed = [&failures](const std::exception& error) { failures.emplace_back(error.what()); };
    data.write("faint.dat", faintFile(sampleFaintStars(2)));
    // Deferring only records the folder, options, progress and handler; nothing is read and no
    // progress opens until FaintStarsReady is asked.
    sky.DeferFaintStars(data.path(), elements, &progress, failed);
    EXPECT_FALSE(sky.FaintStarsLoaded());
    EXPECT_TRUE(progress.calls.empty());
    // The first FaintStarsReady reads the file with the progress passed to DeferFaintStars and
    // answers true.
    EXPECT_TRUE(sky.FaintStarsReady());
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin Reading faint stars. Please wait. (forced)", "end"}));
    EXPECT_EQ(sky.FaintStars().Size(), 2u);

    TSkyObjects damaged;
    const std::string whole = faintFile(sampleFaintStars(3));
    data.write("faint.dat", whole.substr(0, whole.size() - 3));
    damaged.DeferFaintStars(data.path(), elements, &progress, failed);
    // Asked twice, the damaged read answers false both times but calls the handler only once, with
    // the message a direct load throws, and leaves the table empty.
    EXPECT_FALSE(damaged.FaintStarsReady());
    EXPECT_FALSE(damaged.FaintStarsReady());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures.front().starts_with((data.path() / "faint.dat").string() + ": read error at byte"))
        << failures.front();
    EXPECT_EQ(progress.open, 0);
    EXPECT_TRUE(damaged.FaintStars().Empty());

    // Without a handler the error propagates, once.
    TSkyObjects unhandled;
    unhandled.DeferFaintStars(data.path(), elements, &progress);
    // The second call returns false rather than throwing again.
    EXPECT_THROW(unhandled.FaintStarsReady(), TReadError);
    EXPECT_FALSE(unhandled.FaintStarsReady());
}

TEST_F(DataFileLoadTest, DeepSkyObjectsLoadWithoutProgressAtTheEpoch) {
    data.write("deepsky.dat", deepSkyFile(sampleDeepSkyObjects()));
    sky.SetEpoch(Year2050);
    // Deep-sky objects open no progress, and each is precessed from its J2000 place to the set
    // epoch.
    sky.LoadDeepSkyObjects(data.path(), elements);
    EXPECT_TRUE(sky.DeepSkyLoaded());
    EXPECT_TRUE(progress.calls.empty());
    const TDeepSkyObject* object = sky.DeepSkySlots()[6].get();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->KindText(), "nebula");
    const TSkyPlace place = PrecessedFromJ2000(object->RA2000(), object->Dec2000(), Year2050);
    EXPECT_EQ(object->RA(), place.RA);
    EXPECT_EQ(object->Dec(), place.Dec);
    EXPECT_FALSE(sky.DeepSkySlots()[7]);
}

TEST_F(DataFileLoadTest, SetEpochCarriesOnlyTheLoadedTables) {
    data.write("deepsky.dat", deepSkyFile(sampleDeepSkyObjects()));
    sky.LoadDeepSkyObjects(data.path(), elements);
    // A faint-star file that failed halfway is not carried along.
    const std::string whole = faintFile(sampleFaintStars(3));
    data.write("faint.dat", whole.substr(0, whole.size() - 3));
    EXPECT_THROW(sky.LoadFaintStars(data.path(), elements, progress), TReadError);

    // SetEpoch updates the deep-sky objects already loaded; the faint table, left empty by the
    // failed read, has nothing to carry.
    sky.SetEpoch(Year2050);
    EXPECT_EQ(sky.Epoch(), Year2050);
    EXPECT_TRUE(sky.FaintStars().Empty());
    const TDeepSkyObject& object = *sky.DeepSkySlots()[0];
    EXPECT_EQ(object.RA(), PrecessedFromJ2000(object.RA2000(), object.Dec2000(), Year2050).RA);
}

// A chart of one part of the sky keeps only the faint stars that can show
// there, and finds among them what a table of all of them finds.
std::vector<int> idsNear(const TFaintStarTable& stars, double ra, double dec, double radius) {
    std::vector<int> ids;
    // Near gives slot positions as ints; each is cast for At and turned into the star's ID so two
    // tables can be compared.
    for (int slot : stars.Near(ra, dec, radius)) ids.push_back(stars.At(static_cast<std::size_t>(slot)).ID());
    return ids;
}

TEST(LimitedFaintStars, KeepOnlyTheStarsOfTheirPartOfTheSkyInFileOrder) {
    struct Case {
        double RA, Dec, Radius;
        std::vector<int> Kept;  // IDs
    };
    std::vector<TFaintStar> stars;
    // TFaintStar takes the ID, then Dec, then RA, so add swaps its arguments into that order.
    const auto add = [&](int id, double ra, double dec) { stars.emplace_back(id, dec, ra); };
    add(1, 100, 20);
    add(2, 50, 20);
    add(3, 51, 21);
    add(4, 50, -40);
    add(5, 0.5, 0);
    add(6, 359.2, 0.3);
    add(7, 0, 89.8);
    add(8, 180, 89.9);
    const std::string bytes = faintFile(stars);
    const Case cases[] = {
        {50, 20, 1, {2, 3}},           // 1.4° away: within the allowance
        {50, 20, 0.2, {2}},
        {50, 20, 60, {1, 2, 3, 4, 5, 6}},  // 52° to 60° away
        {359.5, 0, 1, {5, 6}},         // across right ascension 0
        {90, 89.5, 1, {7, 8}},         // around the pole
        {75, 0, 100, {1, 2, 3, 4, 5, 6, 7, 8}},  // too wide to limit
    };
    // Each case loads the same bytes twice, once with the limit set before loading and once whole.
    for (const Case& c : cases) {
        TSkyObjects limited, whole;
        ProgressRecorder progress;
        limited.LimitFaintStars(c.RA, c.Dec, c.Radius);
        limited.LoadFaintStars(bytes, "faint.dat", progress);
        whole.LoadFaintStars(bytes, "faint.dat", progress);
        std::vector<int> kept;
        for (std::size_t i = 0; i < limited.FaintStars().Size(); ++i) kept.push_back(limited.FaintStars().At(i).ID());
        // The kept stars come out in file order, not by distance.
        EXPECT_EQ(kept, c.Kept) << c.RA << " " << c.Dec << " " << c.Radius;
        // The largest motion matches the whole table's, so it also counts stars the limit left
        // out.
        EXPECT_EQ(limited.FaintStars().LargestMotion(), whole.FaintStars().LargestMotion());
        // Near with the case's own centre and radius finds the same IDs in the limited table as in
        // the whole one.
        EXPECT_EQ(idsNear(limited.FaintStars(), c.RA, c.Dec, c.Radius),
                  idsNear(whole.FaintStars(), c.RA, c.Dec, c.Radius))
            << c.RA << " " << c.Dec << " " << c.Radius;
    }
}

// A star that moves into the part by the epoch from farther than the limit
// allows for is found all the same: the file is read again without it.
TEST(LimitedFaintStars, AStarMovingInFromFarIsKept) {
    std::vector<TFaintStar> stars;
    stars.emplace_back(1, 20, 50);
    // Star 2 starts at Dec 25, about 4.9° from the centre, too far for the limit, but moves into
    // the circle by the epoch.
    TFaintStar& fast = stars.emplace_back(2, 25, 50);
    fast.SetPMDec(-0.1);  // five degrees south by 2050
    stars.emplace_back(3, -30, 200);
    TSkyObjects sky;
    ProgressRecorder progress;
    sky.SetEpoch(Year2050);
    sky.LimitFaintStars(50.6, 20.1, 1);
    sky.LoadFaintStars(faintFile(stars), "faint.dat", progress);
    EXPECT_EQ(idsNear(sky.FaintStars(), 50.6, 20.1, 1), (std::vector<int>{1, 2}));
    // Three stars, star 3 at RA 200 included: the second read keeps every star in the file.
    EXPECT_EQ(sky.FaintStars().Size(), 3u);
}

TEST(SkyObjects, ConstellationLabelsFollowTheEpochInZeroTo360) {
    TSkyObjects sky;
    // Labels are indexed by constellation from 1 to 89; each FOV is a fixed value the epoch does
    // not change.
    EXPECT_NEAR(sky.ConstellationLabels()[1].RA, 7.5, 1e-4);  // And
    EXPECT_NEAR(sky.ConstellationLabels()[1].Dec, 40, 1e-4);
    EXPECT_EQ(sky.ConstellationLabels()[89].FOV, 55);  // Serpens Cauda
    sky.SetEpoch(Year2050);
    for (std::size_t k = 1; k <= 89; ++k) {
        const TConstellationCenter& label = sky.ConstellationLabels()[k];
        EXPECT_GE(label.RA, 0) << k;
        EXPECT_LT(label.RA, 360) << k;
        EXPECT_EQ(label.FOV, ConstellationCenters[k].FOV);
    }
    // Tucana sits at 359.97° in 2000 and has moved past 0h by 2050.
    EXPECT_LT(sky.ConstellationLabels()[82].RA, 1);
    // Cetus, label 21, matches its J2000 place (25, -8.2) precessed to the epoch within 1e-4
    // degrees.
    const TSkyPlace cetus = PrecessedFromJ2000(25, -8.2, Year2050);
    EXPECT_NEAR(sky.ConstellationLabels()[21].RA, cetus.RA, 1e-4);
    EXPECT_NEAR(sky.ConstellationLabels()[21].Dec, cetus.Dec, 1e-4);
}

}  // namespace
