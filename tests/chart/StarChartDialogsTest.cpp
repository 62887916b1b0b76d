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
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "chart/window/ChartProgressWindow.h"
#include "app/ProgressForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path BuiltData = LUMAREL_DATA_FOLDER;

class StarChartDialogsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = fs::temp_directory_path() / ("lumarel-chart-dialogs-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        if (!fs::exists(BuiltData / "bsc.sqlite")) return;
        for (const char* name : {"bsc.sqlite", "faint.dat", "deepsky.dat"})
            if (fs::exists(BuiltData / name)) fs::create_symlink(BuiltData / name, folder_ / name);
        BSCPaths::Initialize(folder_);
        frame_ = std::make_unique<TStarChartFrm>(BSCPaths::DataFolder());
        frame_->show();
        frame_->PaintBox()->resize(640, 500);
    }

    static void TearDownTestSuite() {
        frame_.reset();
        fs::remove_all(folder_);
    }

    void SetUp() override {
        if (!frame_) GTEST_SKIP() << "no built bsc.sqlite in " << BuiltData;
        frame_->GoToPosition(180, 0, 90);
        frame_->Elements().ResetChartElements();
    }

    // Types into a box and moves the focus on, as leaving it does.
    static void enter(TStarChartGoToDlg& dialog, QLineEdit* box, const QString& text) {
        box->setFocus();
        box->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        (void)dialog;
    }

    static std::string readFile(const fs::path& path) {
        std::ifstream stream(path, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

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
    dialog.show();
    dialog.SetPage(TStarChartGoToDlg::CoordinatesPage);
    QLineEdit* boxes[] = {dialog.ELon, dialog.ELat, dialog.EViewAngle};
    for (const Case& c : cases) {
        messages.clear();
        enter(dialog, boxes[c.box], QString::fromUtf8(c.text));
        const double stored[] = {dialog.RA(), dialog.Dec(), dialog.FieldOfView()};
        EXPECT_DOUBLE_EQ(stored[c.box], c.stored) << c.text;
        EXPECT_EQ(messages.join("|"), QString(c.message)) << c.text;
    }
}

TEST_F(StarChartDialogsTest, GoToAppliedToTheChart) {
    TStarChartGoToDlg dialog;
    dialog.SetRA(30);
    dialog.SetDec(40);
    dialog.SetFieldOfView(25);
    dialog.SetPage(TStarChartGoToDlg::ConstellationPage);
    dialog.LBConstellation->setCurrentRow(astro::ConstellationIndex("Cru") - 1);
    frame_->ApplyGoTo(dialog);
    EXPECT_DOUBLE_EQ(frame_->View().ViewAngle, 16);

    // Chosen, then switched to coordinates: the coordinates win.
    dialog.SetPage(TStarChartGoToDlg::CoordinatesPage);
    frame_->ApplyGoTo(dialog);
    EXPECT_DOUBLE_EQ(frame_->View().ViewAngle, 25);
    EXPECT_DOUBLE_EQ(frame_->View().ViewCenterRA, 30);
    EXPECT_DOUBLE_EQ(frame_->View().ViewCenterDec, 40);
}

TEST_F(StarChartDialogsTest, OptionsEnabledStatesAndPassThrough) {
    TStarChartOptionsDlg dialog(BSCPaths::DataFolder());
    for (int i = 0; i < chart::ChartElementCount; ++i) dialog.SetOption(i, frame_->Elements().GetOption(i));
    dialog.SetOption(0, false);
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

TEST_F(StarChartDialogsTest, OptionsWithoutDataFilesDisableTheirBoxes) {
    const fs::path empty = folder_ / "empty";
    fs::create_directories(empty);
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
    ASSERT_EQ(frame_->Elements().GetColor(chart::ceUmbra), 0x80804030u);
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

    std::optional<QColor> answer;  // cancelled
    dialog.SetColorChooser([&](const QColor&) { return answer; });
    emit picker->activated(TStarChartColorDlg::MoreColorsItem);
    EXPECT_EQ(dialog.GetColor(chart::ceGrid), 0x123456u);
    answer = QColor(0x11, 0x22, 0x33);
    emit picker->activated(TStarChartColorDlg::MoreColorsItem);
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
    EXPECT_EQ(text.rfind("[Colors]\r\nColor0=", 0), 0u);
    EXPECT_NE(text.find("\r\nColor50=0\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nColor20=16777215\r\n"), std::string::npos);

    // An existing file keeps its other content; loading changes only keys present.
    const fs::path partial = folder_ / "partial.csf";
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
    QTimer::singleShot(0, [accept, change] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (change) change(*dialog);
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
    EXPECT_DOUBLE_EQ(frame_->View().ViewAngle, 16);

    answerNextDialog(true);
    frame_->SetViewAngle(30);
    EXPECT_TRUE(frame_->ShowGoToDialog(TStarChartGoToDlg::CoordinatesPage));
    EXPECT_DOUBLE_EQ(frame_->View().ViewAngle, 30);

    // Cancel after loading a scheme leaves the chart's colours.
    const fs::path scheme = folder_ / "cancelled.csf";
    std::ofstream(scheme, std::ios::binary) << "[Colors]\r\nColor50=255\r\n";
    const chart::TArgb background = frame_->Elements().GetColor(chart::ceBackground);
    answerNextDialog(false, [&scheme](QDialog& dialog) {
        static_cast<TStarChartColorDlg&>(dialog).LoadColorScheme(scheme.string());
    });
    EXPECT_FALSE(frame_->EditColors());
    EXPECT_EQ(frame_->Elements().GetColor(chart::ceBackground), background);
}

TEST_F(StarChartDialogsTest, ProgressWindowOpensWhenAllowed) {
    struct Case {
        bool force, option, starsLoaded, opens;
    };
    const Case cases[] = {
        {false, true, true, true},   {false, false, true, false}, {true, false, true, true},
        {true, true, false, false},  {false, true, false, false},
    };
    for (const Case& c : cases) {
        TChartProgressWindow progress(nullptr, [&] { return c.option; }, [&] { return c.starsLoaded; });
        progress.BeginProgress(chart::ReadingFaintStarsMessage, c.force);
        EXPECT_EQ(progress.Open(), c.opens) << c.force << c.option << c.starsLoaded;
        progress.SetProgress(40);
        progress.EndProgress();
        EXPECT_FALSE(progress.Open());
    }
}

}  // namespace
