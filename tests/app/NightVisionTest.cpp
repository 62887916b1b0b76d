// Night vision over every window and dialog of the program: the night
// palette everywhere, nothing but dim red on screen, and the day back as it
// was, the chart's own colours included.

#include "app/BSCPaths.h"
#include "app/HelpWindow.h"
#include "app/NightVision.h"
#include "app/NightVisionSetting.h"
#include "app/SplashScreen.h"
#include "catalogue/ui/BSCMainForm.h"
#include "chart/window/StarChartColorDlg.h"
#include "chart/window/StarChartFrm.h"
#include "chart/window/StarChartGoToDlg.h"
#include "chart/window/StarChartOptionsDlg.h"
#include "datasheet/PDFDlg.h"
#include "observing/ui/ObservingSiteDlg.h"
#include "observing/ui/VisibilityForm.h"
#include "chart/LinkedDataFolder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

// Rectangles in failure messages as x,y w×h.
static void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace {

namespace fs = std::filesystem;
const fs::path BuiltData = LUMAREL_DATA_FOLDER;

// Pixels of any colour but red and orange-red, or bright: what night
// vision must leave none of. (The star mark and the graph's now line are
// orange-red on purpose: they must stand out on a red chart.)
int brightPixels(const QImage& image) {
    int count = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = rgb.pixel(x, y);
            if (qGreen(pixel) > 0x60 || qBlue(pixel) > 0x40) ++count;
        }
    return count;
}

// Where two pictures differ: the smallest rectangle holding every differing
// pixel (all of the picture when their sizes differ), empty when alike.
QRect differingArea(const QImage& one, const QImage& other) {
    if (one.size() != other.size()) return one.rect() | other.rect();
    const QImage a = one.convertToFormat(QImage::Format_RGB32);
    const QImage b = other.convertToFormat(QImage::Format_RGB32);
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) area |= QRect(x, y, 1, 1);
    return area;
}

class NightVisionTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(BuiltData / "bsc.sqlite") || !fs::exists(BuiltData / "bsc.qch"))
            GTEST_SKIP() << "no built data folder in " << BuiltData;
        folder_ = testsupport::LinkedDataFolder(
            BuiltData, "lumarel-night", {"bsc.sqlite", "faint.dat", "deepsky.dat", "red-night.csf", "black-white.csf"});
        BSCPaths::Initialize(folder_);
        night_ = std::make_unique<TNightVision>(*qApp);
    }
    void TearDown() override {
        // Last made, first gone, as in the program: the chart window writes
        // its settings into the main window's store as it goes.
        while (!windows_.empty()) windows_.pop_back();
        if (night_) night_->SetActive(false);
        night_.reset();
        fs::remove_all(folder_);
    }
    template <typename W>
    W* keep(std::unique_ptr<W> window) {
        W* raw = window.get();
        windows_.emplace_back(std::move(window));
        return raw;
    }

    fs::path folder_;
    std::unique_ptr<TNightVision> night_;
    std::vector<std::unique_ptr<QWidget>> windows_;
};

TEST_F(NightVisionTest, EveryWindowAndDialogTurnsDimRedAndBackAgain) {
    const std::string data = BSCPaths::DataFolder();
    auto* main = keep(std::make_unique<TBSCMainForm>(data));
    auto* chart = keep(std::make_unique<TStarChartFrm>(data));
    main->setChartWindow(chart);
    main->addNightVisionAction(night_->Action());
    chart->AddNightVisionAction(night_->Action());
    QObject::connect(night_.get(), &TNightVision::changed, chart, &TStarChartFrm::SetNightVision);
    auto* visibility = keep(std::make_unique<TVisibilityForm>(data));
    visibility->SetSite({"Berlin", 52.52, 13.405, 34});
    visibility->FollowStar(2061);
    main->show();
    chart->show();
    visibility->show();
    const chart::TArgb starsByDay = chart->Elements().GetColor(chart::ceStars);

    // The dialogs, each shown as the program shows it.
    std::vector<QWidget*> dialogs = {
        keep(std::make_unique<TStarChartGoToDlg>()),      keep(std::make_unique<TStarChartOptionsDlg>(data)),
        keep(std::make_unique<TStarChartColorDlg>(data)), keep(std::make_unique<TPDFDlg>(data)),
        keep(std::make_unique<TObservingSiteDlg>()),      keep(std::make_unique<TSplashScreen>()),
    };
    auto* message = keep(std::make_unique<QMessageBox>(QMessageBox::Warning, "Go to", "Invalid input in declination.",
                                                       QMessageBox::Ok));
    dialogs.push_back(message);
    auto* help = keep(std::make_unique<THelpWindow>(QString::fromStdString((BuiltData / "bsc.qch").string())));
    help->showKeyword("Visibility");
    for (QWidget* dialog : dialogs) dialog->show();
    QApplication::processEvents();

    // The switch is the same one in the star list's and the chart's menus.
    QAction* inGrid = main->findChild<QMenu*>("GridPopupMenu")->actions().constLast();
    EXPECT_EQ(inGrid, night_->Action());
    EXPECT_TRUE(chart->PopupMenu()->actions().contains(night_->Action()));
    inGrid->trigger();
    ASSERT_TRUE(night_->Active());
    QApplication::processEvents();

    const QColor nightGround = TNightVision::NightPalette().color(QPalette::Window);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        SCOPED_TRACE(window->objectName().toStdString() + " " + window->metaObject()->className());
        EXPECT_EQ(window->palette().color(QPalette::Window), nightGround);
        EXPECT_EQ(brightPixels(window->grab().toImage()), 0);
    }
    EXPECT_TRUE(chart->NightVision());
    EXPECT_NE(chart->Elements().GetColor(chart::ceStars), starsByDay);
    EXPECT_EQ(chart->UserColor(chart::ceStars), starsByDay) << "the user's colour is kept behind the night scheme";

    night_->Action()->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(night_->Active());
    EXPECT_FALSE(chart->NightVision());
    EXPECT_EQ(chart->Elements().GetColor(chart::ceStars), starsByDay);
    EXPECT_NE(main->palette().color(QPalette::Window), nightGround);
    EXPECT_GT(brightPixels(main->grab().toImage()), 1000) << "the day is back";
}

// The splash at start shows in the mode the program was left in, from its
// first paint: night vision saved on, no bright pixel.
TEST_F(NightVisionTest, SplashAtStartShowsInTheSavedMode) {
    const std::string data = BSCPaths::DataFolder();
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "saved on" : "saved off");
        {
            TBSCMainForm main(data);
            SaveNightVisionSwitches(*night_, main.settingsStore(), main);
            night_->SetActive(!saved);
            night_->SetActive(saved);
        }
        night_->SetActive(false);  // a new start begins in the day

        const std::unique_ptr<TSplashScreen> splash =
            ShowStartSplash(*night_, data + TBSCMainForm::SettingsFileName);
        EXPECT_EQ(night_->Active(), saved);
        const int bright = brightPixels(splash->grab().toImage());
        if (saved)
            EXPECT_EQ(bright, 0);
        else
            EXPECT_GT(bright, 10000);
    }
}

// Back to day, the windows are exactly as at a fresh day start: the fonts the
// night style sheet handed round (the buttons', "Search for", the designation
// line, the chart's navigation panel and status bar) do not stay behind.
TEST_F(NightVisionTest, DayComesBackExactlyAsAFreshStart) {
    const std::string data = BSCPaths::DataFolder();
    auto* main = keep(std::make_unique<TBSCMainForm>(data));
    auto* chart = keep(std::make_unique<TStarChartFrm>(data));
    main->setChartWindow(chart);
    main->show();
    chart->show();
    QApplication::processEvents();
    const QImage freshMain = main->grab().toImage();
    const QImage freshChart = chart->grab().toImage();

    night_->SetActive(true);
    QApplication::processEvents();
    night_->SetActive(false);
    QApplication::processEvents();
    EXPECT_EQ(differingArea(main->grab().toImage(), freshMain), QRect());
    EXPECT_EQ(differingArea(chart->grab().toImage(), freshChart), QRect());
}

// The switch's keys work in a modal dialog too (Go to, the PDF dialog), which
// shadows the application's shortcuts, and only once a press.
TEST_F(NightVisionTest, KeysSwitchInsideAModalDialog) {
    QWidget window;
    window.addAction(night_->Action());
    window.show();
    QDialog dialog(&window);
    auto* field = new QLineEdit(&dialog);
    std::vector<bool> seen;
    QTimer::singleShot(0, &dialog, [&] {
        field->setFocus();
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
            seen.push_back(night_->Active());
        }
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(field->text().isEmpty()) << field->text().toStdString();
}

}  // namespace
