// The night's colours: dimmed step by step over the whole program, kept in
// the settings, edited in the Colors dialog apart from the day colours, and
// kept out of exports, which are in the day colours whatever the screen
// shows.

#include "app/BSCPaths.h"
#include "app/HelpWindow.h"
#include "app/NightVision.h"
#include "support/NightPixels.h"
#include "app/NightVisionSettings.h"
#include "catalogue/ui/BSCMainForm.h"
#include "chart/LinkedDataFolder.h"
#include "chart/render/ChartCanvas.h"
#include "chart/window/StarChartColorDlg.h"
#include "chart/window/StarChartFrm.h"
#include "config/FreeBase.h"
#include "observing/ui/VisibilityForm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;
const fs::path BuiltData = LUMAREL_DATA_FOLDER;

using testsupport::BrightestRed;
using testsupport::BrightPixels;

QByteArray fileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class NightColoursTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(BuiltData / "bsc.sqlite") || !fs::exists(BuiltData / "bsc.qch"))
            GTEST_SKIP() << "no built data folder in " << BuiltData;
        folder_ = testsupport::LinkedDataFolder(BuiltData, "lumarel-night-colours",
                                                {"bsc.sqlite", "faint.dat", "deepsky.dat", "red-night.csf",
                                                 "black-white.csf"});
        BSCPaths::Initialize(folder_);
        night_ = std::make_unique<TNightVision>(*qApp);
        chart_ = std::make_unique<TStarChartFrm>(BSCPaths::DataFolder());
        chart_->AddNightVisionAction(night_->Action());
        night_->AddBrightnessMenu(*chart_->PopupMenu(), *chart_);
        QObject::connect(night_.get(), &TNightVision::changed, chart_.get(), &TStarChartFrm::SetNightVision);
        QObject::connect(night_.get(), &TNightVision::dimStepsChanged, chart_.get(),
                         &TStarChartFrm::SetNightDimSteps);
        chart_->show();
        chart_->GoToPosition(60, 0, 90);  // Orion, Sirius and Betelgeuse among them
        QApplication::processEvents();
    }
    void TearDown() override {
        chart_.reset();
        if (night_) night_->SetActive(false);
        night_.reset();
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    fs::path folder_;
    std::unique_ptr<TNightVision> night_;
    std::unique_ptr<TStarChartFrm> chart_;
};

// One step down halves the brightest red everywhere the night is drawn: the
// chart, the windows' text, the Visibility graph; the steps go from the
// menu and from the keys, also inside a modal dialog.
TEST_F(NightColoursTest, EachStepDownHalvesTheBrightestRed) {
    // The label on a window of its own: a label's ground is transparent at
    // night, and the window's is what the eye sees around the text.
    QWidget textWindow;
    auto* label = new QLabel(QStringLiteral("Betelgeuse"));
    QFont big = label->font();
    big.setPixelSize(48);
    big.setBold(true);
    label->setFont(big);
    (new QVBoxLayout(&textWindow))->addWidget(label);
    textWindow.show();
    TBSCMainForm main(BSCPaths::DataFolder());
    main.findChild<QToolButton*>("SBStarChart")->setChecked(true);  // as while the chart is shown
    main.show();
    TVisibilityForm visibility(BSCPaths::DataFolder());
    visibility.SetSite({"Berlin", 52.52, 13.405, 34});
    visibility.FollowStar(2061);
    visibility.show();
    THelpWindow help(QString::fromStdString((BuiltData / "bsc.qch").string()));
    help.showKeyword("Visibility");
    night_->SetActive(true);
    QApplication::processEvents();

    struct Measure {
        const char* what;
        std::function<int()> brightest;
    };
    const std::vector<Measure> measures = {
        {"chart", [&] { return BrightestRed(chart_->ChartImage()); }},
        {"text", [&] { return BrightestRed(textWindow.grab().toImage()); }},
        {"text colour", [&] { return QApplication::palette().color(QPalette::WindowText).red(); }},
        // Its brightest is the chart button's red frame, drawn by a style
        // sheet of the button's own.
        {"main window", [&] { return BrightestRed(main.grab().toImage()); }},
        {"help page", [&] { return BrightestRed(help.grab().toImage()); }},
        {"visibility graph",
         [&] { return BrightestRed(visibility.findChild<QWidget*>("NightGraph")->grab().toImage()); }},
    };
    std::vector<int> full;
    for (const Measure& measure : measures) full.push_back(measure.brightest());
    EXPECT_EQ(full[0], 0xff) << "the night chart's brightest stars";
    EXPECT_EQ(full[1], 0xc8) << "the night text";
    EXPECT_EQ(full[3], 0xff) << "the chart button's frame";

    const auto expectSteps = [&](int steps, const char* how) {
        SCOPED_TRACE(how);
        QApplication::processEvents();
        EXPECT_EQ(night_->DimSteps(), steps);
        // Within two levels: the halved colour rounds up, and antialiased
        // text blended with gamma may come out a level above its colour.
        for (std::size_t i = 0; i < measures.size(); ++i)
            EXPECT_NEAR(measures[i].brightest(), full[i] / double(1 << steps), 2.0) << measures[i].what;
        EXPECT_EQ(BrightPixels(chart_->grab().toImage()), 0);
    };
    QMenu* brightness = night_->BrightnessMenu();
    ASSERT_TRUE(chart_->PopupMenu()->actions().contains(brightness->menuAction()));
    brightness->actions().at(1)->trigger();
    expectSteps(1, "Dimmer in the chart's menu");
    chart_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart_.get()));
    QTest::keyClick(chart_.get(), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    expectSteps(2, "Ctrl+Shift+Down in the chart");

    // A modal dialog shadows the application's keys; the steps still go.
    QDialog dialog(chart_.get());
    auto* field = new QLineEdit(&dialog);
    QTimer::singleShot(0, &dialog, [&] {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
        dialog.accept();
    });
    dialog.exec();
    expectSteps(1, "Ctrl+Shift+Up in a modal dialog");

    // The steps end at full brightness.
    night_->BrighterAction()->trigger();
    night_->BrighterAction()->trigger();
    expectSteps(0, "Brighter beyond full");
}

// The level comes back at the next start, with night vision.
TEST_F(NightColoursTest, TheLevelIsKeptInTheSettings) {
    chart_.reset();
    night_.reset();
    const std::string file = (folder_ / "bsc.ini").string();
    {
        config::TFreeBase store;
        store.SetFileName(file);
        store.SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
        ASSERT_TRUE(store.Open());
        TNightVision first(*qApp);
        const QObject holder;
        ApplySavedNightVision(first, SavedNightVision(store));
        KeepNightVisionSettings(first, store, holder);
        EXPECT_EQ(first.DimSteps(), 0);
        first.Action()->trigger();
        first.DimmerAction()->trigger();
        first.DimmerAction()->trigger();
        store.Close();
        first.SetActive(false);
    }
    config::TFreeBase store;
    store.SetFileName(file);
    ASSERT_TRUE(store.Open());
    TNightVision second(*qApp);
    ApplySavedNightVision(second, SavedNightVision(store));
    EXPECT_TRUE(second.Active());
    EXPECT_EQ(second.DimSteps(), 2);
    EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), QColor(0x32, 0x0a, 0x08));
    second.SetActive(false);
}

// In night vision the Colors dialog shows and edits the night colours, in
// red only, pop-ups included; they are kept apart from the day colours, in
// the user's night scheme in the settings folder.
TEST_F(NightColoursTest, ColorsDialogEditsTheNightColoursInRed) {
    const chart::TArgb starsByDay = chart_->UserColor(chart::ceStars);
    night_->SetActive(true);
    night_->DimmerAction()->trigger();
    QApplication::processEvents();

    int dialogBright = -1, listBright = -1, chooserBright = -1;
    QString starsShown;
    QTimer::singleShot(0, chart_.get(), [&] {
        auto* dialog = qobject_cast<TStarChartColorDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QComboBox* stars = dialog->Picker(chart::ceStars);
        starsShown = stars->currentText();
        dialogBright = BrightPixels(dialog->grab().toImage());
        stars->showPopup();
        QApplication::processEvents();
        listBright = BrightPixels(stars->view()->window()->grab().toImage());
        stars->hidePopup();
        QTimer::singleShot(0, dialog, [&] {
            auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            chooserBright = BrightPixels(chooser->grab().toImage());
            if (auto* level = chooser->findChild<QSlider*>("RedLevel")) {
                level->setValue(0x80);
                chooser->accept();
            } else {
                ADD_FAILURE() << "no red level to choose";
                chooser->reject();
            }
        });
        emit stars->activated(TStarChartColorDlg::MoreColorsItem);
        dialog->accept();
    });
    ASSERT_TRUE(chart_->EditColors());
    EXPECT_EQ(starsShown, "#ff0000") << "the night scheme's stars";
    EXPECT_EQ(dialogBright, 0);
    EXPECT_EQ(listBright, 0);
    EXPECT_EQ(chooserBright, 0);

    EXPECT_EQ(chart_->NightColor(chart::ceStars), 0xFF800000u);
    EXPECT_EQ(chart_->Elements().GetColor(chart::ceStars), 0xFF400000u) << "shown one step down";
    EXPECT_EQ(chart_->UserColor(chart::ceStars), starsByDay) << "the day colour stays";
    std::stringstream scheme;
    scheme << std::ifstream(folder_ / "user-night.csf").rdbuf();
    EXPECT_NE(scheme.str().find("\r\nColor20=128\r\n"), std::string::npos) << scheme.str();

    night_->SetActive(false);
    EXPECT_EQ(chart_->Elements().GetColor(chart::ceStars), starsByDay);
    night_->SetActive(true);
    EXPECT_EQ(chart_->NightColor(chart::ceStars), 0xFF800000u) << "read back from the user's night scheme";
}

// Night vision switched on while the Colors dialog is open (its keys work
// there): the dialog turns to the night colours in red at once and edits
// those; the day colours stay.
TEST_F(NightColoursTest, ColorsDialogFollowsTheSwitch) {
    const chart::TArgb starsByDay = chart_->UserColor(chart::ceStars);
    int listBright = -1;
    QString starsShown;
    bool editsNight = false;
    QTimer::singleShot(0, chart_.get(), [&] {
        auto* dialog = qobject_cast<TStarChartColorDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QComboBox* stars = dialog->Picker(chart::ceStars);
        QTest::keyClick(stars, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
        starsShown = stars->currentText();
        editsNight = dialog->EditsNightColors();
        stars->showPopup();
        QApplication::processEvents();
        listBright = BrightPixels(stars->view()->window()->grab().toImage());
        stars->hidePopup();
        emit stars->activated(16);  // the night presets' #800000
        dialog->accept();
    });
    ASSERT_TRUE(chart_->EditColors());
    EXPECT_TRUE(night_->Active());
    EXPECT_TRUE(editsNight);
    EXPECT_EQ(starsShown, "#ff0000");
    EXPECT_EQ(listBright, 0);
    EXPECT_EQ(chart_->NightColor(chart::ceStars), 0xFF800000u);
    EXPECT_EQ(chart_->UserColor(chart::ceStars), starsByDay);
}

// Exports made at night are those made by day, byte for byte: the saved
// and the copied picture, the data sheet's chart with no scheme chosen and
// with one.
TEST_F(NightColoursTest, ExportsAtNightAreTheDayExports) {
    const fs::path picture = folder_ / "chart.jpg";
    struct Export {
        const char* what;
        std::function<QByteArray()> make;
    };
    const std::vector<Export> exports = {
        {"saved picture",
         [&] {
             chart_->SaveChartImage(picture.string(), 640, 500);
             return fileBytes(picture.string());
         }},
        {"copied picture",
         [&] {
             chart_->CopyChartToClipboard();
             const QImage copied = QApplication::clipboard()->image();
             return QByteArray(reinterpret_cast<const char*>(copied.constBits()), copied.sizeInBytes());
         }},
        {"data sheet image, no scheme", [&] { return fileBytes(chart_->RenderDataSheetImage({})); }},
        {"data sheet image, black and white",
         [&] { return fileBytes(chart_->RenderDataSheetImage((folder_ / "black-white.csf").string())); }},
        {"data sheet chart, no scheme",
         [&] {
             QImage image(800, 530, QImage::Format_ARGB32);
             image.fill(Qt::transparent);
             {
                 chart::TRasterChartCanvas canvas(image);
                 chart_->RenderDataSheetChart({}, canvas);
             }
             return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
         }},
    };
    std::vector<QByteArray> byDay;
    for (const Export& e : exports) byDay.push_back(e.make());
    night_->SetActive(true);
    night_->DimmerAction()->trigger();
    const QImage nightChart = chart_->ChartImage();
    for (std::size_t i = 0; i < exports.size(); ++i) {
        SCOPED_TRACE(exports[i].what);
        const QByteArray atNight = exports[i].make();
        EXPECT_FALSE(atNight.isEmpty());
        EXPECT_TRUE(atNight == byDay[i]);
    }
    EXPECT_EQ(chart_->ChartImage(), nightChart) << "the screen stays in the night colours";
}

}  // namespace
