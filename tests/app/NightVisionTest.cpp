// Night vision over every window and dialog of the program: the night
// palette everywhere, nothing but dim red on screen, and the day back as it
// was, the chart's own colours included.

#include "app/BSCPaths.h"
#include "app/HelpWindow.h"
#include "app/NightVision.h"
#include "support/NightPixels.h"
#include "app/NightVisionSettings.h"
#include "app/SplashScreen.h"
#include "catalogue/ui/BSCMainForm.h"
#include "catalogue/ui/ResultExport.h"
#include "chart/window/ChartNavPanel.h"
#include "chart/window/StarChartColorDlg.h"
#include "chart/window/StarChartFrm.h"
#include "chart/window/StarChartGoToDlg.h"
#include "chart/window/StarChartOptionsDlg.h"
#include "datasheet/PDFDlg.h"
#include "observing/ui/ObservingSiteDlg.h"
#include "observing/ui/VisibilityForm.h"
#include "chart/LinkedDataFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Rectangles in failure messages as x,y w×h.
static void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

static void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }

namespace {

namespace fs = std::filesystem;
const fs::path BuiltData = LUMAREL_DATA_FOLDER;

using testsupport::BrightPixels;

// Where two pictures differ: the smallest rectangle holding every pixel that
// differs by at least the step in some colour channel (all of the picture
// when their sizes differ), empty when alike.
QRect differingArea(const QImage& one, const QImage& other, int step = 1) {
    if (one.size() != other.size()) return one.rect() | other.rect();
    const QImage a = one.convertToFormat(QImage::Format_RGB32);
    const QImage b = other.convertToFormat(QImage::Format_RGB32);
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(a.pixel(x, y)) - qRed(b.pixel(x, y))) >= step ||
                std::abs(qGreen(a.pixel(x, y)) - qGreen(b.pixel(x, y))) >= step ||
                std::abs(qBlue(a.pixel(x, y)) - qBlue(b.pixel(x, y))) >= step)
                area |= QRect(x, y, 1, 1);
    return area;
}

// What a button or label draws as its picture (its icon, else its text): the
// smallest rectangle holding the pixels that clearly change when it is taken
// away (the faintest edge of a letter may vanish in one colour and not in
// another).
QRect pictureArea(QWidget& widget) {
    const QImage with = widget.grab().toImage();
    QImage without;
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        const QIcon icon = button->icon();
        const QString text = button->text();
        button->setIcon(QIcon());
        button->setText(QString());
        without = button->grab().toImage();
        button->setIcon(icon);
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        const QString text = label->text();
        label->setText(QString());
        without = label->grab().toImage();
        label->setText(text);
    }
    return differingArea(with, without);
}

// The box or circle of a check box or radio button, with its mark when
// checked: the smallest rectangle of what stands out of the background
// (a clear step in some colour channel), its text taken away.
QRect indicatorArea(QAbstractButton& box) {
    const QString text = box.text();
    box.setText(QString());
    const QImage image = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    box.setText(text);
    const QRgb ground = image.pixel(image.width() - 1, image.height() - 1);
    const auto step = [](int a, int b) { return std::abs(a - b) >= 0x20; };
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (step(qRed(pixel), qRed(ground)) || step(qGreen(pixel), qGreen(ground)) ||
                step(qBlue(pixel), qBlue(ground)))
                area |= QRect(x, y, 1, 1);
        }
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
        EXPECT_EQ(BrightPixels(window->grab().toImage()), 0);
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
    EXPECT_GT(BrightPixels(main->grab().toImage()), 1000) << "the day is back";
}

// The main window's menu bar and its menus turn dark red with the rest,
// its entry of the switch checked with the context menu's, and the window
// keeps its height (the client area stays where it is).
TEST_F(NightVisionTest, TheMenuBarTurnsDimRedWithItsMenus) {
    auto* main = keep(std::make_unique<TBSCMainForm>(BSCPaths::DataFolder()));
    main->addExportActions();
    main->addNightVisionAction(night_->Action());
    night_->AddBrightnessMenu(main->gridMenu(), *main);
    main->addMenuBar(night_->BrightnessMenu());
    main->show();
    QApplication::processEvents();
    QMenuBar* bar = main->menuBar();
    ASSERT_NE(bar, nullptr);
    const QSize byDay = main->size();
    EXPECT_GT(BrightPixels(bar->grab().toImage()), 100) << "by day the bar is bright";

    night_->Action()->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(night_->Active());
    EXPECT_EQ(main->size(), byDay);
    EXPECT_EQ(main->clientArea()->geometry().bottom(), main->height() - 1);
    EXPECT_EQ(BrightPixels(bar->grab().toImage()), 0);
    for (QAction* title : bar->actions()) {
        SCOPED_TRACE(title->text().toStdString());
        QMenu* menu = title->menu();
        ASSERT_NE(menu, nullptr);
        for (QAction* entry : menu->actions())
            if (entry == night_->Action()) EXPECT_TRUE(entry->isChecked());
        menu->popup(main->mapToGlobal(QPoint(0, bar->height())));
        QApplication::processEvents();
        EXPECT_EQ(BrightPixels(menu->grab().toImage()), 0);
        menu->hide();
    }
    // An open menu's title is drawn highlighted: still dark red.
    bar->setActiveAction(bar->actions().constFirst());
    QApplication::processEvents();
    EXPECT_EQ(BrightPixels(bar->grab().toImage()), 0);
    bar->setActiveAction(nullptr);
}

// The splash at start shows in the mode the program was left in, from its
// first paint: night vision saved on, no bright pixel.
TEST_F(NightVisionTest, SplashAtStartShowsInTheSavedMode) {
    const std::string data = BSCPaths::DataFolder();
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "saved on" : "saved off");
        {
            TBSCMainForm main(data);
            KeepNightVisionSettings(*night_, main.settingsStore(), main);
            night_->SetActive(!saved);
            night_->SetActive(saved);
        }
        night_->SetActive(false);  // a new start begins in the day

        const std::unique_ptr<TSplashScreen> splash =
            ShowStartSplash(*night_, data + TBSCMainForm::SettingsFileName);
        EXPECT_EQ(night_->Active(), saved);
        const int bright = BrightPixels(splash->grab().toImage());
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

// By night every control stays as legible and usable as by day: check boxes,
// checked or not, show their box; small buttons keep their pictures and
// captions their text at the day's size; a menu's separator shows.
TEST_F(NightVisionTest, ControlsKeepTheirDayPicturesByNight) {
    const std::string data = BSCPaths::DataFolder();
    auto* main = keep(std::make_unique<TBSCMainForm>(data));
    auto* chart = keep(std::make_unique<TStarChartFrm>(data));
    main->setChartWindow(chart);
    auto* options = keep(std::make_unique<TStarChartOptionsDlg>(data));
    auto* pdf = keep(std::make_unique<TPDFDlg>(data));
    for (QWidget* window : std::initializer_list<QWidget*>{main, chart, options, pdf}) window->show();
    chart->findChild<TChartNavPanel*>()->SetCollapsed(false);  // its buttons shown
    QApplication::processEvents();

    struct TControl {
        QWidget* widget;
        std::string name;
        std::function<QRect()> measure;
    };
    std::vector<TControl> controls;
    for (QWidget* window : std::initializer_list<QWidget*>{main, chart, options, pdf})
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) continue;
            const std::string name = window->objectName().toStdString() + "/" + button->objectName().toStdString() +
                                     " \"" + button->text().toStdString() + "\"";
            if (qobject_cast<QCheckBox*>(button))
                for (const bool checked : {false, true})
                    controls.push_back({button, name + (checked ? " checked" : " unchecked"), [button, checked] {
                                            const bool was = button->isChecked();
                                            button->setChecked(checked);
                                            const QRect area = indicatorArea(*button);
                                            button->setChecked(was);
                                            return area;
                                        }});
            else
                controls.push_back({button, name, [button] { return pictureArea(*button); }});
        }
    for (QLabel* label : chart->findChildren<QLabel*>())
        if (label->text() == "Nav/Zoom")
            controls.push_back({label, "Nav/Zoom", [label] { return pictureArea(*label); }});
    ASSERT_GT(controls.size(), 30u);

    QMenu menu;
    menu.addAction("Observing Site...");
    QAction* separator = menu.addSeparator();
    menu.addAction("Night vision");
    menu.show();
    const auto separatorPixels = [&] {
        const QRect band = menu.actionGeometry(separator);
        const QImage image = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb ground = image.pixel(band.left() + 1, band.top());
        int visible = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                if (std::abs(qRed(image.pixel(x, y)) - qRed(ground)) >= 0x20 ||
                    std::abs(qGreen(image.pixel(x, y)) - qGreen(ground)) >= 0x20)
                    ++visible;
        return visible;
    };

    std::vector<QRect> byDay;
    for (const TControl& control : controls) byDay.push_back(control.measure());
    const int separatorByDay = separatorPixels();
    night_->SetActive(true);
    QApplication::processEvents();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i].name);
        const QRect byNight = controls[i].measure();
        EXPECT_FALSE(byDay[i].isEmpty());
        EXPECT_EQ(byNight.size(), byDay[i].size()) << "by day " << byDay[i].width() << "x" << byDay[i].height();
        EXPECT_EQ(BrightPixels(controls[i].widget->grab().toImage()), 0);
    }
    EXPECT_GT(separatorByDay, 20);
    EXPECT_GT(separatorPixels(), separatorByDay / 2) << "by day " << separatorByDay;
    EXPECT_EQ(BrightPixels(menu.grab().toImage()), 0);
}

// A line edit's text cursor inverts what is under it, a white bar on the
// night's black: by night it is a red one instead, where the text goes on.
TEST_F(NightVisionTest, TextCursorShowsInRedByNight) {
    QWidget window;
    auto* field = new QLineEdit("Vega", &window);
    field->setGeometry(10, 10, 120, 22);
    window.resize(140, 42);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    field->setCursorPosition(2);
    night_->SetActive(true);
    QApplication::processEvents();

    const QImage image = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(BrightPixels(image), 0);
    const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    int red = 0;
    for (int y = caret.top(); y <= caret.bottom(); ++y)
        if (image.pixel(caret.left(), y) == TNightVision::NightPalette().color(QPalette::Text).rgb()) ++red;
    EXPECT_GE(red, caret.height() - 1) << "the cursor at " << caret.left() << "," << caret.top();
}

// A window made while night vision is on (a start in the saved night) has the
// fonts, and so the captions, of one made by day.
TEST_F(NightVisionTest, WindowsMadeByNightKeepTheDayFonts) {
    const std::string data = BSCPaths::DataFolder();
    const auto captionArea = [&] {
        TStarChartFrm chart(data);
        chart.show();
        QApplication::processEvents();
        for (QLabel* label : chart.findChildren<QLabel*>())
            if (label->text() == "Nav/Zoom") return pictureArea(*label);
        return QRect();
    };
    const QRect byDay = captionArea();
    night_->SetActive(true);
    const QRect byNight = captionArea();
    EXPECT_FALSE(byDay.isEmpty());
    EXPECT_EQ(byNight.size(), byDay.size());
}

// The file dialogs (the data sheet's "Save as...", "Export list", the chart's
// picture, a colour scheme) show their folder and file icons and their tool
// buttons in red by night, the buttons' pictures at the day's size.
TEST_F(NightVisionTest, FileDialogsTurnRedWithTheirPicturesWhole) {
    const std::string data = BSCPaths::DataFolder();
    const QString folder = QString::fromStdString(folder_.string());
    fs::create_directories(folder_ / "Sky");
    for (const char* file : {"vega.pdf", "list.csv", "chart.jpg"}) std::ofstream(folder_ / file) << "x";
    BSCPaths::SetExportFolder(folder_.string() + "/");
    auto* main = keep(std::make_unique<TBSCMainForm>(data));
    auto* chart = keep(std::make_unique<TStarChartFrm>(data));
    auto* colours = keep(std::make_unique<TStarChartColorDlg>(data));
    main->show();

    struct TCase {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<TCase> cases = {
        {"PDF Save as", [&] { AskPdfFileName(main, folder + "/sirius.pdf"); }},
        {"Export list", [&] { AskCsvFileName(main, folder + "/stars.csv"); }},
        {"Save picture", [&] { chart->SaveAsGraphics(); }},
        {"Load colour scheme", [&] { colours->findChild<QAbstractButton*>("SBLoadColorScheme")->click(); }},
    };
    struct TSeen {
        bool listed = false;  // the folder's entries were there to look at
        int bright = -1;
        std::map<std::string, QRect> pictures;
    };
    // Opens the dialog, waits for its folder's icons and looks at it.
    const auto look = [](const TCase& dialogCase) {
        TSeen seen;
        QTimer::singleShot(0, [&seen] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            auto* list = dialog->findChild<QListView*>("listView");
            auto* model = dialog->findChild<QFileSystemModel*>();
            seen.listed = QTest::qWaitFor(
                [&] { return list && model && model->rowCount(list->rootIndex()) >= 4; }, 5000);
            QTest::qWait(300);  // the icons come from a thread of their own
            seen.bright = BrightPixels(dialog->grab().toImage());
            for (QToolButton* button : dialog->findChildren<QToolButton*>())
                if (button->isVisible() && !button->icon().isNull())
                    seen.pictures[button->objectName().toStdString()] = pictureArea(*button);
            dialog->reject();
        });
        dialogCase.open();
        return seen;
    };

    for (const TCase& dialogCase : cases) {
        SCOPED_TRACE(dialogCase.name);
        const TSeen day = look(dialogCase);
        night_->SetActive(true);
        const TSeen night = look(dialogCase);
        night_->SetActive(false);
        EXPECT_TRUE(day.listed && night.listed);
        EXPECT_GT(day.bright, 500) << "the day's dialog shows";
        EXPECT_EQ(night.bright, 0);
        EXPECT_GE(day.pictures.size(), 4u);
        for (const auto& [button, area] : day.pictures) {
            SCOPED_TRACE(button);
            ASSERT_TRUE(night.pictures.count(button));
            EXPECT_FALSE(area.isEmpty());
            EXPECT_EQ(night.pictures.at(button).size(), area.size())
                << "by day " << area.width() << "x" << area.height();
        }
    }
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
