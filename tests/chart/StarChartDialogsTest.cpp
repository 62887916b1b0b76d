// The chart window's dialogs: go-to, options and colours, each driven
// through its controls and applied to a chart window over the built data.

#include "app/BSCPaths.h"
#include "astro/Constellations.h"
#include "chart/engine/ColorSchemeFile.h"
#include "chart/engine/IniFile.h"
#include "chart/window/ChartPaintArea.h"
#include "chart/window/StarChartColorDlg.h"
#include "chart/window/StarChartFrm.h"
#include "chart/window/StarChartGoToDlg.h"
#include "chart/window/StarChartOptionsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "chart/window/ChartProgressWindow.h"
#include "app/ProgressForm.h"
#include "chart/LinkedDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Tests for the chart window's go-to, options and colour dialogs and its progress window, each
// driven through its own controls. One chart window is shared by the whole suite; it is built once
// over a linked copy of the built data, and before each test it is reset to a known view and
// default elements. Tests that need no window construct the dialog on their own. Dialogs that the
// frame opens modally are answered by a zero-delay timer queued before the call, which fires
// inside the dialog's event loop. Text is entered by focusing a box and leaving it with Tab or
// Return, so that the validation tied to focus and keys runs.
const fs::path BuiltData = LUMAREL_DATA_FOLDER;

class StarChartDialogsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // folder_ is set before the data check, so TearDownTestSuite has a path to remove even
        // when the suite is skipped.
        folder_ = testsupport::LinkedDataFolder(BuiltData, "lumarel-chart-dialogs");
        // Without the built database frame_ stays null, and SetUp then skips every test in the
        // suite.
        if (!fs::exists(BuiltData / "bsc.sqlite")) return;
        BSCPaths::Initialize(folder_);
        frame_ = std::make_unique<TStarChartFrm>(BSCPaths::DataFolder());
        frame_->show();
        // The paint area gets a fixed 640×500 size once, so every test renders the chart at the
        // same size.
        frame_->PaintBox()->resize(640, 500);
    }

    static void TearDownTestSuite() {
        // The window is destroyed before the folder it was opened on is removed.
        frame_.reset();
        fs::remove_all(folder_);
    }

    void SetUp() override {
        if (!frame_) GTEST_SKIP() << "no built bsc.sqlite in " << BuiltData;
        // Arguments are view angle, RA and Dec, as the coupling tests read them back: a 180° view
        // centred on RA 0, Dec 90. Resetting the elements stops option or colour changes in one
        // test from reaching the next; ModalDialogsCancelAndOK depends on the grid being on by
        // default.
        frame_->GoToPosition(180, 0, 90);
        frame_->Elements().ResetChartElements();
    }

    // Shows the dialog on its coordinates page, active as on the screen.
    static void showCoordinates(TStarChartGoToDlg& dialog) {
        dialog.show();
        dialog.SetPage(TStarChartGoToDlg::CoordinatesPage);
        // Focus checks such as hasFocus() only hold while the dialog is the active window, so the
        // test waits until it is.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Types into a box and leaves it with Tab; the message about invalid
    // text comes once the focus has moved.
    static void enter(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Tab);
        // Events queued by the focus change run here, before the caller reads the stored value and
        // the messages.
        QApplication::processEvents();
    }

    static std::string readFile(const fs::path& path) {
        // Binary mode keeps the "\r\n" line ends that the scheme tests look for.
        std::ifstream stream(path, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    // Static so that a single window serves every test in the suite.
    static inline std::unique_ptr<TStarChartFrm> frame_;
    static inline fs::path folder_;
};

TEST_F(StarChartDialogsTest, GoToOKFollowsThePage) {
    TStarChartGoToDlg dialog;
    dialog.SetPage(TStarChartGoToDlg::ConstellationPage);
    EXPECT_FALSE(dialog.OKButton->isEnabled());
    dialog.SetPage(TStarChartGoToDlg::CoordinatesPage);
    EXPECT_TRUE(dialog.OKButton->isEnabled());
    dialog.SetPage(TStarChartGoToDlg::ConstellationPage);
    // List rows count from 0 and constellation indices from 1, hence the −1; Constellation() hands
    // back the 1-based index.
    dialog.LBConstellation->setCurrentRow(astro::ConstellationIndex("Cru") - 1);
    EXPECT_TRUE(dialog.OKButton->isEnabled());
    EXPECT_EQ(dialog.Constellation(), astro::ConstellationIndex("Cru"));
}

TEST_F(StarChartDialogsTest, GoToBoxesAreReadOnLeaving) {
    struct Case {
        const char* text;
        int box;  // 0 right ascension, 1 declination, 2 field of view
        double stored;
        const char* message;  // empty when the text parses
    };
    // The cases run in order on one dialog, so each expected value builds on the ones before. "5h
    // 30m" is 5.5 h × 15 = 82.5°. "1" is raised to 2 and "200" lowered to 180. "-10" leaves 180
    // with no message. Invalid text gives a message and keeps the last good value, for example
    // −20.5 after "north".
    const Case cases[] = {
        {"5h 30m", 0, 82.5, ""},
        {"-20 30", 1, -20.5, ""},
        {"1", 2, 2, ""},
        {"200", 2, 180, ""},
        {"-10", 2, 180, ""},
        {"north", 1, -20.5, "Invalid input in declination."},
        {"soon", 0, 82.5, "Invalid input in right ascension."},
        {"wide", 2, 180, "Invalid input."},
    };
    TStarChartGoToDlg dialog;
    QStringList messages;
    dialog.SetMessageReporter([&](const QString& message) { messages << message; });
    dialog.SetFieldOfView(60);
    showCoordinates(dialog);
    QLineEdit* boxes[] = {dialog.ELon, dialog.ELat, dialog.EViewAngle};
    for (const Case& c : cases) {
        messages.clear();
        QLineEdit* box = boxes[c.box];
        enter(box, QString::fromUtf8(c.text));
        const double stored[] = {dialog.RA(), dialog.Dec(), dialog.FieldOfView()};
        EXPECT_DOUBLE_EQ(stored[c.box], c.stored) << c.text;
        EXPECT_EQ(messages.join("|"), QString(c.message)) << c.text;
        // Invalid text: back in the box with its text selected, so that
        // typing replaces it.
        const bool invalid = *c.message != '\0';
        EXPECT_EQ(box->hasFocus(), invalid) << c.text;
        if (invalid) {
            EXPECT_EQ(box->selectedText(), box->text()) << c.text;
        }
    }
    // Typing after an invalid entry must replace the selected "north" rather than append to it.
    dialog.ELat->setFocus();
    dialog.ELat->setText("north");
    QTest::keyClick(dialog.ELat, Qt::Key_Tab);
    QApplication::processEvents();
    QTest::keyClicks(dialog.ELat, "-45");
    EXPECT_EQ(dialog.ELat->text(), "-45");
}

// Enter in a box confirms the dialog with the typed value; with invalid
// text it shows the message and the dialog stays open on that box. OK
// pressed with the mouse over invalid text does the same.
TEST_F(StarChartDialogsTest, GoToEnterTakesTheTypedValueOrStaysOnInvalidText) {
    struct Case {
        const char* what;
        int box;  // 0 right ascension, 1 declination, 2 field of view
        const char* text;
        bool byMouse;
        double stored;  // the box's value afterwards
        const char* message;
    };
    // Every case gets a fresh dialog holding RA 30, Dec 40 and field 25, which invalid text leaves
    // alone. "5h 30m 27s" is (5 + 30/60 + 27/3600) × 15 = 82.6125. "-20 30 36" is −(20 + 0.5 +
    // 0.01) = −20.51. "12 30" is 12.5.
    const Case cases[] = {
        {"valid right ascension", 0, "5h 30m 27s", false, 82.6125, ""},
        {"valid declination", 1, "-20 30 36", false, -20.51, ""},
        {"valid field of view", 2, "12 30", false, 12.5, ""},
        {"invalid right ascension", 0, "5h 30.0mQ", false, 30, "Invalid input in right ascension."},
        {"invalid declination", 1, "north", false, 40, "Invalid input in declination."},
        {"invalid field of view", 2, "wide", false, 25, "Invalid input."},
        {"invalid text, OK clicked", 0, "soon", true, 30, "Invalid input in right ascension."},
    };
    for (const Case& c : cases) {
        TStarChartGoToDlg dialog;
        QStringList messages;
        dialog.SetMessageReporter([&](const QString& message) { messages << message; });
        dialog.SetRA(30);
        dialog.SetDec(40);
        dialog.SetFieldOfView(25);
        showCoordinates(dialog);
        QLineEdit* const boxes[] = {dialog.ELon, dialog.ELat, dialog.EViewAngle};
        QLineEdit* box = boxes[c.box];
        box->setFocus();
        box->setText(QString::fromUtf8(c.text));
        if (c.byMouse)
            QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();

        const bool invalid = *c.message != '\0';
        const double stored[] = {dialog.RA(), dialog.Dec(), dialog.FieldOfView()};
        EXPECT_NEAR(stored[c.box], c.stored, 1e-9) << c.what;
        EXPECT_EQ(messages.join("|"), QString(c.message)) << c.what;
        // A dialog still open has never been accepted, so result() keeps QDialog::Rejected.
        EXPECT_EQ(dialog.result(), invalid ? QDialog::Rejected : QDialog::Accepted) << c.what;
        EXPECT_EQ(dialog.isVisible(), invalid) << c.what;
        if (!invalid) continue;
        EXPECT_TRUE(box->hasFocus()) << c.what;
        EXPECT_EQ(box->selectedText(), box->text()) << c.what;
        // Because the whole text is selected, one key replaces it.
        QTest::keyClicks(box, "1");
        EXPECT_EQ(box->text(), "1") << c.what;
    }
}

// With the real message box: once it is closed the box has the focus and
// its text selected.
TEST_F(StarChartDialogsTest, GoToMessageBoxLeavesTheTextSelected) {
    TStarChartGoToDlg dialog;
    dialog.SetRA(30);
    showCoordinates(dialog);
    int shown = 0;
    QTimer closer;
    // Polls every 20 ms and accepts any modal message box; shown counts them, so a second message
    // for the same entry would fail the check.
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++shown;
            message->accept();
        }
    });
    closer.start(20);
    dialog.ELon->setFocus();
    dialog.ELon->setText("soon");
    QTest::keyClick(dialog.ELon, Qt::Key_Return);
    // Gives the closer several ticks to find and close the box.
    QTest::qWait(100);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(dialog.ELon->hasFocus());
    EXPECT_FALSE(dialog.ELon->text().isEmpty());
    EXPECT_EQ(dialog.ELon->selectedText(), dialog.ELon->text());
    QTest::keyClicks(dialog.ELon, "6h");
    EXPECT_EQ(dialog.ELon->text(), "6h");
    QTest::keyClick(dialog.ELon, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // After the message closes, the corrected "6h" is accepted as 6 × 15 = 90°.
    EXPECT_DOUBLE_EQ(dialog.RA(), 90);
}

TEST_F(StarChartDialogsTest, GoToAppliedToTheChart) {
    TStarChartGoToDlg dialog;
    dialog.SetRA(30);
    dialog.SetDec(40);
    dialog.SetFieldOfView(25);
    dialog.SetPage(TStarChartGoToDlg::ConstellationPage);
    dialog.LBConstellation->setCurrentRow(astro::ConstellationIndex("Cru") - 1);
    // ApplyGoTo follows the page: on the constellation page it frames the chosen constellation and
    // ignores the coordinates held in the dialog.
    frame_->ApplyGoTo(dialog);
    EXPECT_DOUBLE_EQ(frame_->View().ViewAngle, 16);

    // Chosen, then switched to coordinates: the coordinates win.
    dialog.SetPage(TStarChartGoToDlg::CoordinatesPage);
    // The constellation row is still selected, yet the coordinates page uses RA, Dec and field of
    // view.
    frame_->ApplyGoTo(dialog);
    EXPECT_DOUBLE_EQ(frame_->View().ViewAngle, 25);
    EXPECT_DOUBLE_EQ(frame_->View().ViewCenterRA, 30);
    EXPECT_DOUBLE_EQ(frame_->View().ViewCenterDec, 40);
}

TEST_F(StarChartDialogsTest, OptionsEnabledStatesAndPassThrough) {
    TStarChartOptionsDlg dialog(BSCPaths::DataFolder());
    for (int i = 0; i < chart::ChartElementCount; ++i) dialog.SetOption(i, frame_->Elements().GetOption(i));
    // Element 0 is not a named box; its value passes through the dialog and ApplyOptions
    // unchanged, just as element 60 keeps its true value.
    dialog.SetOption(0, false);
    // Switching stars off disables the star-dependent boxes but keeps them checked, so their
    // options come back when stars are on again.
    QTest::mouseClick(dialog.Box(chart::ceStars), Qt::LeftButton);
    EXPECT_FALSE(dialog.GetOption(chart::ceStars));
    for (int index : {chart::ceStarNames, chart::ceBayerLetters, chart::ceFlamsteedNumbers, chart::ceFaintStars}) {
        EXPECT_FALSE(dialog.Box(index)->isEnabled()) << index;
        EXPECT_TRUE(dialog.Box(index)->isChecked()) << index;
    }
    dialog.Box(chart::ceDeepSky)->click();
    EXPECT_FALSE(dialog.Box(chart::ceGalaxies)->isEnabled());

    frame_->ApplyOptions(dialog);
    EXPECT_FALSE(frame_->Elements().GetOption(chart::ceStars));
    EXPECT_TRUE(frame_->Elements().GetOption(chart::ceStarNames));
    EXPECT_FALSE(frame_->Elements().GetOption(0));
    EXPECT_TRUE(frame_->Elements().GetOption(60));
}

// The right column: the five overlay boxes from the top, then "Show legend"
// and "Show progress" together at the bottom, level with the last box of
// the left column; the tab order follows the columns.
TEST_F(StarChartDialogsTest, OptionsColumnsInTheirOrder) {
    TStarChartOptionsDlg dialog(BSCPaths::DataFolder());
    dialog.show();
    const auto top = [&dialog](int index) { return dialog.Box(index)->geometry().top(); };
    // One row's height is taken from the first two boxes of the right column.
    const int row = top(chart::ceConBoundaries) - top(chart::ceGrid);
    ASSERT_GT(row, 0);
    const int right[] = {chart::ceGrid,         chart::ceConBoundaries, chart::ceConNames, chart::ceConstellations,
                         chart::ceEcliptic,     chart::ceLegend,        chart::ceProgress};
    for (std::size_t i = 1; i < std::size(right); ++i) EXPECT_GT(top(right[i]), top(right[i - 1])) << right[i];
    EXPECT_EQ(top(chart::ceProgress) - top(chart::ceLegend), row);
    // A gap wider than one row separates legend and progress from the overlay boxes above them.
    EXPECT_GT(top(chart::ceLegend) - top(chart::ceEcliptic), row);
    EXPECT_EQ(top(chart::ceProgress), top(chart::ceGalaxyClusters));

    const int left[] = {chart::ceStars,           chart::ceStarNames,         chart::ceBayerLetters,
                        chart::ceFlamsteedNumbers, chart::ceFaintStars,        chart::ceDeepSky,
                        chart::ceOpenClusters,    chart::ceGlobularClusters,  chart::ceNebulae,
                        chart::cePlanetaryNebulae, chart::ceGalaxies,         chart::ceGalaxyClusters};
    std::vector<int> tabOrder(std::begin(left), std::end(left));
    tabOrder.insert(tabOrder.end(), std::begin(right), std::end(right));
    // nextInFocusChain() shows that Tab moves down the left column, then on to the right column.
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        EXPECT_EQ(dialog.Box(tabOrder[i - 1])->nextInFocusChain(), dialog.Box(tabOrder[i])) << tabOrder[i];
}

TEST_F(StarChartDialogsTest, OptionsWithoutDataFilesDisableTheirBoxes) {
    const fs::path empty = folder_ / "empty";
    fs::create_directories(empty);
    // With an empty data folder the boxes whose elements need data files are disabled; star names
    // needs none and stays enabled.
    TStarChartOptionsDlg dialog(empty.string());
    EXPECT_FALSE(dialog.Box(chart::ceFaintStars)->isEnabled());
    EXPECT_FALSE(dialog.Box(chart::ceDeepSky)->isEnabled());
    EXPECT_FALSE(dialog.Box(chart::ceOpenClusters)->isEnabled());
    EXPECT_TRUE(dialog.Box(chart::ceStarNames)->isEnabled());
}

TEST_F(StarChartDialogsTest, FirstColorOKMakesEverySlotOpaque) {
    TStarChartColorDlg dialog(BSCPaths::DataFolder());
    for (int i = 0; i < chart::ChartElementCount; ++i)
        dialog.SetColor(i, chart::ArgbToColorRef(frame_->Elements().GetColor(i)));
    // The umbra's default is half transparent (alpha 0x80).
    ASSERT_EQ(frame_->Elements().GetColor(chart::ceUmbra), 0x80804030u);
    // The dialog holds colours without alpha, so applying them sets the top byte of every element
    // to 0xFF.
    frame_->ApplyColors(dialog);
    EXPECT_EQ(frame_->Elements().GetColor(chart::ceUmbra), 0xFF804030u);
    for (int i = 0; i < chart::ChartElementCount; ++i)
        EXPECT_EQ(frame_->Elements().GetColor(i) >> 24, 0xFFu) << i;
}

TEST_F(StarChartDialogsTest, PickersAndMoreColors) {
    TStarChartColorDlg dialog(BSCPaths::DataFolder());
    dialog.SetColor(chart::ceGrid, 0x123456);
    QComboBox* picker = dialog.Picker(chart::ceGrid);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->itemText(TStarChartColorDlg::MoreColorsItem), "More Colors...");

    // An empty optional stands for a cancelled colour chooser, which leaves the picker's colour
    // unchanged.
    std::optional<QColor> answer;  // cancelled
    dialog.SetColorChooser([&](const QColor&) { return answer; });
    emit picker->activated(TStarChartColorDlg::MoreColorsItem);
    EXPECT_EQ(dialog.GetColor(chart::ceGrid), 0x123456u);
    answer = QColor(0x11, 0x22, 0x33);
    emit picker->activated(TStarChartColorDlg::MoreColorsItem);
    // The colour is stored with red in the low byte, so red 0x11, green 0x22, blue 0x33 become
    // 0x332211.
    EXPECT_EQ(dialog.GetColor(chart::ceGrid), 0x332211u);
    emit picker->activated(0);  // black
    EXPECT_EQ(dialog.GetColor(chart::ceGrid), 0u);
}

TEST_F(StarChartDialogsTest, SchemeSavedAndLoaded) {
    TStarChartColorDlg dialog(BSCPaths::DataFolder());
    for (int i = 0; i < chart::ChartElementCount; ++i)
        dialog.SetColor(i, chart::ArgbToColorRef(chart::DefaultChartColor(i)));
    const fs::path file = folder_ / "saved.csf";
    dialog.SaveColorScheme(file.string());
    const std::string text = readFile(file);
    // The file opens with the [Colors] section and writes each colour as a decimal number with
    // CRLF line ends; 16777215 is 0xFFFFFF.
    EXPECT_EQ(text.rfind("[Colors]\r\nColor0=", 0), 0u);
    EXPECT_NE(text.find("\r\nColor50=0\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nColor20=16777215\r\n"), std::string::npos);

    // An existing file keeps its other content; loading changes only keys present.
    const fs::path partial = folder_ / "partial.csf";
    // The file holds a comment line, only one colour key and a second section, to show what
    // loading and saving leave untouched.
    std::ofstream(partial, std::ios::binary) << "; mine\r\n[Colors]\r\nColor50=255\r\n[Other]\r\nx=1\r\n";
    TStarChartColorDlg other(BSCPaths::DataFolder());
    other.SetColor(51, 77);
    other.LoadColorScheme(partial.string());
    EXPECT_EQ(other.GetColor(50), 255u);
    EXPECT_EQ(other.GetColor(51), 77u);
    other.SaveColorScheme(partial.string());
    const std::string rewritten = readFile(partial);
    EXPECT_EQ(rewritten.rfind("; mine\r\n[Colors]\r\nColor50=255\r\n", 0), 0u);
    EXPECT_NE(rewritten.find("[Other]\r\nx=1\r\n"), std::string::npos);

    // A missing file changes nothing.
    other.LoadColorScheme((folder_ / "none.csf").string());
    EXPECT_EQ(other.GetColor(50), 255u);
}

TEST_F(StarChartDialogsTest, ShippedSchemesFollowTheFormat) {
    for (const char* name : {"black-white.csf", "red-night.csf"}) {
        const fs::path path = BuiltData / name;
        ASSERT_TRUE(fs::exists(path)) << name;
        chart::TColorRefs colors{};
        // A sentinel that each shipped scheme must overwrite, so any element a scheme does not set
        // is caught.
        colors.fill(0xABCDEF);
        chart::ReadColorScheme(chart::TIniFile::Load(path), colors);
        for (int i = 0; i < chart::ChartElementCount; ++i) EXPECT_NE(colors[i], 0xABCDEFu) << name << " " << i;
    }
    chart::TColorRefs colors{};
    chart::ReadColorScheme(chart::TIniFile::Load(BuiltData / "black-white.csf"), colors);
    EXPECT_EQ(colors[chart::ceBackground], 0xFFFFFFu);
    EXPECT_EQ(colors[chart::ceStars], 0u);
}

// Closes the dialog that the next exec() opens, after letting the test
// change it.
void answerNextDialog(bool accept, std::function<void(QDialog&)> change = {}) {
    // A zero-delay timer fires only when an event loop runs, which is the exec() of the dialog
    // opened next. This must therefore be called before the call that opens it. A failed ASSERT
    // returns only from the lambda.
    QTimer::singleShot(0, [accept, change] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (change) change(*dialog);
        // Accept or reject closes the dialog, so exec() returns and the frame call under test goes
        // on.
        accept ? dialog->accept() : dialog->reject();
    });
}

TEST_F(StarChartDialogsTest, ModalDialogsCancelAndOK) {
    const QImage before = frame_->ChartImage();
    answerNextDialog(false, [](QDialog& dialog) {
        static_cast<TStarChartOptionsDlg&>(dialog).Box(chart::ceGrid)->click();
    });
    EXPECT_FALSE(frame_->EditOptions());
    EXPECT_TRUE(frame_->Elements().GetOption(chart::ceGrid));
    // QImage shares its data, so the same bits pointer shows that cancelling did not render a new
    // image.
    EXPECT_EQ(frame_->ChartImage().constBits(), before.constBits());  // not redrawn

    answerNextDialog(true, [](QDialog& dialog) {
        static_cast<TStarChartOptionsDlg&>(dialog).Box(chart::ceGrid)->click();
    });
    EXPECT_TRUE(frame_->EditOptions());
    EXPECT_FALSE(frame_->Elements().GetOption(chart::ceGrid));

    answerNextDialog(true, [](QDialog& dialog) {
        static_cast<TStarChartGoToDlg&>(dialog).LBConstellation->setCurrentRow(astro::ConstellationIndex("Cru") - 1);
    });
    EXPECT_TRUE(frame_->ShowGoToDialog(TStarChartGoToDlg::ConstellationPage));
    // On the constellation page Crux is framed at a view angle of 16.
    EXPECT_DOUBLE_EQ(frame_->View().ViewAngle, 16);

    answerNextDialog(true);
    frame_->SetViewAngle(30);
    // OK on the coordinates page, with nothing changed, keeps the 30° set just before, because the
    // dialog is filled from the current view.
    EXPECT_TRUE(frame_->ShowGoToDialog(TStarChartGoToDlg::CoordinatesPage));
    EXPECT_DOUBLE_EQ(frame_->View().ViewAngle, 30);

    // Cancel after loading a scheme leaves the chart's colours.
    const fs::path scheme = folder_ / "cancelled.csf";
    std::ofstream(scheme, std::ios::binary) << "[Colors]\r\nColor50=255\r\n";
    const chart::TArgb background = frame_->Elements().GetColor(chart::ceBackground);
    answerNextDialog(false, [&scheme](QDialog& dialog) {
        static_cast<TStarChartColorDlg&>(dialog).LoadColorScheme(scheme.string());
    });
    // The scheme only changed the dialog's copy of the colours; cancelling throws that copy away.
    EXPECT_FALSE(frame_->EditColors());
    EXPECT_EQ(frame_->Elements().GetColor(chart::ceBackground), background);
}

TEST_F(StarChartDialogsTest, ProgressWindowOpensWhenAllowed) {
    struct Case {
        bool force, option, starsLoaded, opens;
    };
    // The window opens only when stars are loaded and the call either forces it or the option
    // allows it: (force false, option true, loaded true) opens, while (force true, option true,
    // loaded false) does not.
    const Case cases[] = {
        {false, true, true, true},   {false, false, true, false}, {true, false, true, true},
        {true, true, false, false},  {false, true, false, false},
    };
    for (const Case& c : cases) {
        TChartProgressWindow progress(nullptr, [&] { return c.option; }, [&] { return c.starsLoaded; });
        progress.BeginProgress(chart::ReadingFaintStarsMessage, c.force);
        EXPECT_EQ(progress.Open(), c.opens) << c.force << c.option << c.starsLoaded;
        progress.SetProgress(40);
        // EndProgress closes the window in every case, whether or not it opened.
        progress.EndProgress();
        EXPECT_FALSE(progress.Open());
    }
}

}  // namespace
