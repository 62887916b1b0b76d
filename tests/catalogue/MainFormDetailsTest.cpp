/*
 * Tests the main window's star detail panel over a three-star catalogue with notes: which grid
 * rows appear for a star and what they show, how notes group by category, what a failing notes
 * query leaves behind, how row heights follow wrapped text, and where each widget sits. Each test
 * selects a star by typing into the search box and pressing Return, then reads captions and values
 * row by row from the panel's grids. A last test runs over the real catalogue database and skips
 * itself when that file is absent.
 */
#include "MainFormFixture.h"

#include "catalogue/StarDetails.h"
#include "catalogue/ui/DetailGrid.h"
#include "catalogue/ui/StarDetailPanel.h"

#include <QLabel>

#include <filesystem>

namespace {

using catalogue::TNoteRow;
using catalogue::TStarRow;

// Builds one notes row; the Sirius notes of category "C" have Count 1 and 2, and the panel joins
// them as "Colour one. Colour two.".
TNoteRow Note(int hr, const char* category, int count, const char* text) {
    TNoteRow note;
    note.HR = hr;
    note.Category = category;
    note.Count = count;
    note.Note = text;
    return note;
}

// Long enough to wrap onto several lines in the notes grid, which the row-height test relies on.
const char* LongNote =
    "AB -1.46 A1V, 8.49 A1V, 50.090y, a = 7.500\" or 49.94y, a = 7.62\".  D, 14.0v at 32\" from A. "
    "C, companion to B at 1.4\" suspected but not confirmed.";

// The detail panel as the user sees it, for stars of a small catalogue.
class MainFormDetailsTest : public MainFormTest {
protected:
    // Sirius fills every field and has notes in three categories; 58 Ori has a position and
    // spectral class only; HR 12 has no name, Bayer letter or Flamsteed number, and only a note
    // with an empty category.
    void SetUp() override {
        MainFormTest::SetUp();
        TStarRow sirius = Star(2491, "Sirius", "*a", 9, "CMa", -1.46);
        // Radians: 1.7677943 × 12/π = 6.75248 h, which is 6h 45m 08.9s; −0.2917511 × 180/π =
        // −16.7161°, which is −16° 42' 58''.
        sirius.FRA = 1.7677943;
        sirius.FDEC = -0.2917511;
        sirius.pmRA = -0.553;
        sirius.pmDEC = -1.205;
        sirius.Parallax = 0.375;
        sirius.RadVel = -8;
        sirius.RotVel = 13;
        sirius.GLON = 227.22;
        sirius.GLAT = -8.89;
        sirius.Spectral = "A1Vm";
        sirius.B_V = 0.0;
        sirius.U_B = -0.05;
        sirius.R_I = -0.03;
        // Shown in the multiple grid as "4", "AB", "10.3" and, with two decimals and a seconds
        // sign, "11.20\"".
        sirius.MultCnt = 4;
        sirius.MultID = "AB";
        sirius.Dmag = 10.3;
        sirius.Sep = 11.2;
        sirius.SAO = 151881;
        sirius.FK5 = 257;
        sirius.HD = 48915;
        TStarRow plain = Star(2047, nullptr, nullptr, 58, "Ori", 4.39);
        plain.FRA = 1.5;
        plain.FDEC = 0.2;
        plain.Spectral = "G0V";
        fixture.create({sirius, plain, Star(12, nullptr, nullptr, std::nullopt, "Cet", 6.0)},
                       {Note(2491, "D", 1, LongNote), Note(2491, "C", 1, "Colour one."),
                        Note(2491, "C", 2, "Colour two."), Note(2491, "N", 1, "SIRIUS."),
                        Note(12, "", 1, "A line without a category.")});
        form = openForm(fixture.dataFolder());
        // The panel is found by its object name; the ASSERT stops the test before any member uses
        // a null panel.
        panel = form->findChild<TStarDetailPanel*>("PanelDetails");
        ASSERT_NE(panel, nullptr);
    }

    void select(const QString& search) { typeAndEnter(*form, search); }

    // Collects column 0 of every row; values below does the same for column 1.
    static QStringList captions(const TDetailGridView* grid) {
        QStringList result;
        for (int row = 0; row < grid->rowCount(); ++row) result << grid->caption(row);
        return result;
    }

    static QStringList values(const TDetailGridView* grid) {
        QStringList result;
        for (int row = 0; row < grid->rowCount(); ++row) result << grid->value(row);
        return result;
    }

    std::unique_ptr<TBSCMainForm> form;
    TStarDetailPanel* panel = nullptr;
};

TEST_F(MainFormDetailsTest, PanelShowsEveryGridOfTheSelectedStar) {
    select("sirius");
    EXPECT_EQ(panel->titleLabel()->text(), "Sirius");
    // Names in this order: Bayer with constellation, Flamsteed, FK5, SAO, HR, HD.
    EXPECT_EQ(panel->otherNamesLabel()->text(), "alpha  CMa, 9 CMa, FK5: 257, SAO 151881, HR 2491, HD 48915");
    // The two place-of-date captions carry the window's current epoch, so they are built from it
    // rather than fixed.
    const QString epoch = QString::fromStdString(catalogue::EpochText(form->currentEpoch()));
    EXPECT_EQ(captions(panel->positionGrid()),
              (QStringList{"Right asc. (J2000)", "Declination (J2000)", "Right asc. (" + epoch + ")",
                           "Declination (" + epoch + ")", "Proper motion in RA", "Proper motion in DEC",
                           "Trigonometric Parallax", "Radial velocity", "Rotational velocity",
                           "Galactic longitude", "Galactic latitude"}));
    // Values 0 and 1 are the J2000 place, turned into text as worked out at the star's coordinates
    // in SetUp.
    EXPECT_EQ(values(panel->positionGrid()).mid(0, 2), (QStringList{"6h 45m 08.9s", "-16\u00b0 42' 58''"}));
    // From index 4 on: both proper motions, parallax, radial and rotational velocity, galactic
    // longitude and latitude.
    EXPECT_EQ(values(panel->positionGrid()).mid(4),
              (QStringList{"-0.553\"/a", "-1.205\"/a", "0.375\"", "-8 km/s", "13 km/s", "227.22\u00b0",
                           "-8.89\u00b0"}));
    // The place of date is the current star's, carried to the window's epoch.
    const catalogue::TStarDetails expected =
        catalogue::DescribeStar(*form->queries().currentRow(), form->currentStar(), form->currentEpoch());
    // The place of date depends on the current epoch, so it is compared with DescribeStar's text
    // for the same row, star and epoch.
    EXPECT_EQ(panel->positionGrid()->value(2).toStdString(), expected.position.rows[2].value);
    EXPECT_EQ(panel->positionGrid()->value(3).toStdString(), expected.position.rows[3].value);
    EXPECT_EQ(form->currentStar().HRNumber(), 2491);
    // The window's star is loaded with nutation off.
    EXPECT_FALSE(form->currentStar().ApplyNutationFlag());

    EXPECT_EQ(captions(panel->photometryGrid()),
              (QStringList{"Visual magnitude", "Spectral class", "B-V", "U-B", "R-I"}));
    EXPECT_EQ(values(panel->multipleGrid()), (QStringList{"4", "AB", "10.3", "11.20\""}));
    // Categories come out as C, D, N although the D note was created first.
    EXPECT_EQ(captions(panel->notesGrid()), (QStringList{"C", "D", "N"}));
    // Notes of one category share a row, their texts joined by a space.
    EXPECT_EQ(panel->notesGrid()->value(0), "Colour one. Colour two.");
    EXPECT_EQ(panel->notesGrid()->value(1), QString::fromUtf8(LongNote));
    EXPECT_EQ(form->currentDetails().title, "Sirius");
}

TEST_F(MainFormDetailsTest, RowsThatDoNotApplyLeaveNoGapAndAnEmptyGridOneRow) {
    select("58 Ori");
    EXPECT_EQ(panel->titleLabel()->text(), "58 Ori");
    // Two of the eleven position rows are dropped for this star; radial velocity following proper
    // motion in DEC shows the parallax row is gone with no gap left.
    EXPECT_EQ(panel->positionGrid()->rowCount(), 9);
    EXPECT_EQ(captions(panel->positionGrid()).mid(5, 2), (QStringList{"Proper motion in DEC", "Radial velocity"}));
    EXPECT_EQ(captions(panel->photometryGrid()), (QStringList{"Visual magnitude", "Spectral class"}));
    // A grid with nothing to show still has one row, with empty caption and value.
    EXPECT_EQ(captions(panel->multipleGrid()), QStringList{""});
    EXPECT_EQ(values(panel->multipleGrid()), QStringList{""});
    EXPECT_EQ(captions(panel->notesGrid()), QStringList{""});
    EXPECT_EQ(values(panel->notesGrid()), QStringList{""});

    select("12");
    // Without a name the title reads "SAO " and the other names hold just the HR number.
    EXPECT_EQ(panel->titleLabel()->text(), "SAO ");
    EXPECT_EQ(panel->otherNamesLabel()->text(), "HR 12");
    // Notes whose category is empty show no row.
    EXPECT_EQ(values(panel->notesGrid()), QStringList{""});
}

// A notes statement the database refuses is reported; the rest of the panel
// shows the new star and the notes stay empty.
TEST_F(MainFormDetailsTest, FailingNotesStatementLeavesTheOtherGridsFilled) {
    select("sirius");
    ASSERT_EQ(panel->notesGrid()->rowCount(), 3);
    // With the notes table gone, the next selection's notes query fails; exactly one error is
    // reported and it names the table.
    fixture.execute("DROP TABLE BSCNOTES");
    select("58 Ori");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains("BSCNOTES")) << errors.front().toStdString();
    EXPECT_EQ(panel->titleLabel()->text(), "58 Ori");
    EXPECT_EQ(panel->positionGrid()->rowCount(), 9);
    EXPECT_EQ(captions(panel->notesGrid()), QStringList{""});
    EXPECT_EQ(values(panel->notesGrid()), QStringList{""});
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(MainFormDetailsTest, NoteRowsAreFittedToTheirWrappedText) {
    select("sirius");
    const TDetailGridView* notes = panel->notesGrid();
    const QFontMetrics metrics(notes->font());
    // A one-line note row is at least 15 pixels but less than two line spacings tall.
    EXPECT_GE(notes->rowHeight(2), 15);  // one line
    EXPECT_LT(notes->rowHeight(2), 2 * metrics.lineSpacing());
    // The long note wraps onto several lines and its row grows with them.
    const int textWidth = notes->columnWidth(1) - 2 * TDetailGridView::TextMargin;
    const int wrapped = metrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, LongNote).height();
    EXPECT_GT(wrapped, 2 * metrics.height());
    EXPECT_EQ(notes->rowHeight(1), wrapped + 1);
    select("58 Ori");
    // With no notes the single empty row is 15 pixels high, while every row of the three data
    // grids is 17.
    EXPECT_EQ(notes->rowHeight(0), 15);
    for (const TDetailGridView* grid : {panel->positionGrid(), panel->photometryGrid(), panel->multipleGrid()})
        for (int row = 0; row < grid->rowCount(); ++row) EXPECT_EQ(grid->rowHeight(row), 17);
}

TEST_F(MainFormDetailsTest, PanelLayout) {
    struct Place {
        const char* name;
        QRect rect;
    };
    // Expected geometry of each named widget relative to its parent; the panel itself starts at y
    // = −5.
    const Place places[] = {
        {"PanelDetails", {360, -5, 613, 434}}, {"LblOtherNames", {4, 25, 405, 16}},
        {"SGPosition", {4, 60, 202, 189}},     {"SGPhotometry", {209, 60, 202, 88}},
        {"SGMultiple", {209, 163, 202, 86}},   {"SGNotes", {4, 269, 407, 158}},
        {"SBStarChart", {386, 8, 22, 22}},
    };
    for (const Place& place : places) {
        const QWidget* widget = form->findChild<QWidget*>(place.name);
        ASSERT_NE(widget, nullptr) << place.name;
        EXPECT_EQ(widget->geometry(), place.rect) << place.name;
    }
    for (auto [name, left, top] : {std::tuple{"LblStarName", 4, 8}, {"LblPosition", 4, 46},
                                   {"LblPhotometry", 209, 46}, {"LblMultiple", 209, 149}, {"LblNotes", 4, 255}})
        EXPECT_EQ(form->findChild<QWidget*>(name)->pos(), QPoint(left, top)) << name;
    EXPECT_EQ(form->findChild<QLabel*>("LblMultiple")->text(), "Double / Multiple Information");
    // Caption columns take six tenths of a data grid, the notes' category eight hundredths.
    EXPECT_EQ(panel->positionGrid()->columnWidth(0), 121);
    EXPECT_EQ(panel->positionGrid()->columnWidth(1), 80);
    EXPECT_EQ(panel->notesGrid()->columnWidth(0), 33);
    EXPECT_EQ(panel->notesGrid()->columnWidth(1), 344);
    const QFont titleFont = panel->titleLabel()->font();
    EXPECT_TRUE(titleFont.bold());
    EXPECT_EQ(titleFont.pixelSize(), 13);
    // The star's title is bold, 13 pixels high, in dark red.
    EXPECT_EQ(panel->titleLabel()->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
}

// The real catalogue, for a star with notes in many categories.
TEST_F(MainFormTest, RealCatalogueDetailsOfBetelgeuse) {
    // LUMAREL_DATA_FOLDER names the folder of the real database; without bsc.sqlite there the test
    // is skipped.
    const std::filesystem::path database = std::filesystem::path(LUMAREL_DATA_FOLDER) / "bsc.sqlite";
    if (!std::filesystem::exists(database)) GTEST_SKIP() << "no " << database;
    // The settings file goes to a folder of the test's own.
    std::filesystem::create_symlink(database, fixture.databasePath());
    auto form = openForm(fixture.dataFolder());
    // The real catalogue shows 9110 rows in the grid.
    EXPECT_EQ(grid(*form)->model()->rowCount(), 9110);
    typeAndEnter(*form, "Alpha Ori");
    const auto* panel = form->findChild<TStarDetailPanel*>("PanelDetails");
    EXPECT_EQ(panel->titleLabel()->text(), "Betelgeuse");
    EXPECT_EQ(panel->otherNamesLabel()->text(), "alpha  Ori, 58 Ori, FK5: 224, SAO 113271, HR 2061, HD 39801");
    EXPECT_EQ(panel->positionGrid()->rowCount(), 10);
    EXPECT_EQ(panel->positionGrid()->value(0), "5h 55m 10.3s");
    EXPECT_EQ(panel->photometryGrid()->value(1), "M1-2Ia-Iab");
    EXPECT_EQ(panel->multipleGrid()->value(3), "174.40\"");
    QStringList categories;
    for (int row = 0; row < panel->notesGrid()->rowCount(); ++row) categories << panel->notesGrid()->caption(row);
    EXPECT_EQ(categories, (QStringList{"D", "M", "N", "R", "RV", "S", "SB", "VAR"}));
    // More than three 13-pixel lines: the D note wraps.
    EXPECT_GT(panel->notesGrid()->rowHeight(0), 3 * 13);  // the long D note wraps
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
