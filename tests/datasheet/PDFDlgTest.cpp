/*
 * Tests the PDF creation dialog and the export functions that drive it. The first tests build a
 * TPDFDlg on a scratch scheme folder and check its layout, its list of colour schemes, its
 * switches, the checks it makes on OK and its browse action. The fixture tests then run
 * ExportDataSheet and ExportBooklet with a one-star catalogue and a fake chart window. Each dialog
 * step is scripted through the showDialog callback. They check what is written, which answers are
 * copied back into the context, and how cancel, failed writes and existing files are handled. The
 * last tests cover the replace question, the progress window and the message shown when no viewer
 * exists.
 */
#include "datasheet/PDFDlg.h"

#include "app/BSCPaths.h"
#include "astro/FixStar.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/StarDetails.h"
#include "catalogue/ui/ChartWindowLink.h"
#include "catalogue/CatalogueFixture.h"
#include "chart/render/ChartCanvas.h"
#include "datasheet/BookletExport.h"
#include "datasheet/DataSheetExport.h"
#include "datasheet/PdfContent.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A scratch folder for one test, named from the tag and the process id so that parallel test
// processes do not share it.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag)
        : path_(fs::temp_directory_path() / ("lumarel-pdfdlg-" + tag + "-" + std::to_string(::getpid()))) {
        // Removing before creating means a folder left by an earlier run with the same id starts
        // out empty.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload reports a failed removal through ec instead of throwing, so the
        // destructor cannot throw.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // The folder name ends in "/" because tests append file names to it directly and compare it
    // with BSCPaths::ExportFolder().
    std::string folder() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// One expected control: its object name and its geometry in dialog coordinates.
struct TGeometryCase {
    const char* name;
    QRect geometry;
};

// Fixes the dialog size and the pixel geometry of each named child, so any layout change must also
// update the table below.
TEST(PDFDlgTest, HasTheDesignedControls) {
    TempFolder folder("layout");
    TPDFDlg dialog(folder.folder());
    EXPECT_EQ(dialog.windowTitle(), "Create PDF Document");
    EXPECT_EQ(dialog.size(), QSize(291, 212));
    const TGeometryCase controls[] = {
        {"ETitle", {8, 19, 273, 19}},          {"EFileName", {8, 57, 273, 19}},
        {"FLBColorProfile", {8, 98, 145, 55}}, {"CBIncludeStarChart", {161, 94, 122, 20}},
        {"CBOpenAfterCreation", {161, 113, 122, 36}}, {"CBVectorChart", {8, 159, 273, 20}},
        {"OKBtn", {8, 185, 75, 25}},           {"CancelBtn", {89, 185, 75, 25}},
    };
    for (const TGeometryCase& control : controls) {
        const QWidget* widget = dialog.findChild<QWidget*>(control.name);
        // ASSERT returns from the whole test, so a missing control stops the loop before its
        // geometry is read.
        ASSERT_NE(widget, nullptr) << control.name;
        EXPECT_EQ(widget->geometry(), control.geometry) << control.name;
    }
    EXPECT_TRUE(dialog.findChild<QPushButton*>("OKBtn")->isDefault());
    EXPECT_EQ(dialog.findChild<QLabel*>("LblOpenAfterCreation")->text(), "Open document after creation");
    EXPECT_TRUE(dialog.findChild<QLabel*>("LblOpenAfterCreation")->wordWrap());
    EXPECT_EQ(dialog.findChild<QCheckBox*>("CBIncludeStarChart")->text(), "Include star chart");
    EXPECT_EQ(dialog.findChild<QCheckBox*>("CBVectorChart")->text(), "Chart as vector graphics");
}

// Only the .csf files are listed, sorted by name: "a.csf" comes before "b.csf" although it was
// written second, and "notes.txt" is left out, which gives a count of 2.
TEST(PDFDlgTest, ListsTheColourSchemesAndSelectsByFullPath) {
    TempFolder folder("schemes");
    // Each temporary stream is flushed and closed at the end of its statement, so all three files
    // exist before the dialog reads the folder.
    for (const char* name : {"b.csf", "a.csf", "notes.txt"}) std::ofstream(folder.file(name)) << "[x]\n";
    TPDFDlg dialog(folder.folder());
    const auto* list = dialog.findChild<QListWidget*>("FLBColorProfile");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "a.csf");
    EXPECT_FALSE(list->item(0)->icon().isNull());
    // With nothing selected yet, the profile path is empty.
    EXPECT_EQ(dialog.colorProfilePath(), "");

    dialog.selectColorProfile(folder.file("b.csf"));
    // Comparing as paths accepts spellings that differ only in their separators.
    EXPECT_EQ(fs::path(dialog.colorProfilePath()), fs::path(folder.file("b.csf")));
    // Selecting a file that is not in the folder, or an empty path, clears the selection instead
    // of keeping the previous one.
    dialog.selectColorProfile(folder.file("gone.csf"));
    EXPECT_EQ(dialog.colorProfilePath(), "");
    dialog.selectColorProfile("");
    EXPECT_EQ(dialog.colorProfilePath(), "");
}

// The caption label acts as part of the switch: each click inverts the value, true to false and
// back to true.
TEST(PDFDlgTest, ClickingTheOpenCaptionTogglesTheSwitch) {
    TempFolder folder("caption");
    TPDFDlg dialog(folder.folder());
    dialog.setOpenAfterCreation(true);
    auto* caption = dialog.findChild<QLabel*>("LblOpenAfterCreation");
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_FALSE(dialog.openAfterCreation());
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_TRUE(dialog.openAfterCreation());
}

// Covers all four combinations. The include box follows availability alone, and the vector box
// needs both availability and inclusion.
TEST(PDFDlgTest, ChartSwitchIsEnabledOnlyWithAChart) {
    TempFolder folder("chart");
    TPDFDlg dialog(folder.folder());
    auto* include = dialog.findChild<QCheckBox*>("CBIncludeStarChart");
    auto* vector = dialog.findChild<QCheckBox*>("CBVectorChart");
    // The vector switch only means something for a chart that is included.
    for (bool available : {false, true})
        for (bool included : {false, true}) {
            dialog.setChartAvailable(available);
            // The include value is set even while the chart is unavailable, so the vector box must
            // stay disabled although it is checked.
            dialog.setIncludeStarChart(included);
            EXPECT_EQ(include->isEnabled(), available);
            EXPECT_EQ(vector->isEnabled(), available && included) << available << included;
        }
}

// Four unusable names: empty, blanks only, a file in a folder that does not exist, and the folder
// itself. Each one is refused with one message, which gives 4 in all, and the typed values stay as
// they were.
TEST(PDFDlgTest, RefusesOkWithoutAUsableFileNameAndKeepsTheValues) {
    TempFolder folder("accept");
    TPDFDlg dialog(folder.folder());
    QStringList messages;
    dialog.setMessageReporter([&messages](const QString& message) { messages << message; });
    dialog.setTitle("My title");
    for (const std::string& name : {std::string(""), std::string("   "), folder.file("missing/HR1.pdf"), folder.folder()}) {
        // Setting the result to Rejected first means the check below proves that accept() left it
        // unchanged.
        dialog.setResult(QDialog::Rejected);
        dialog.setFileName(QString::fromStdString(name));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << name;
        EXPECT_EQ(dialog.title(), "My title");
        // The name is kept exactly as typed, blanks included, so the user can correct it.
        EXPECT_EQ(dialog.fileName().toStdString(), name);
    }
    EXPECT_EQ(messages.size(), 4);
    dialog.setFileName(QString::fromStdString(folder.file("HR1.pdf")));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A title longer than a document may carry is refused with the reason, the
// text kept for the user to shorten.
TEST(PDFDlgTest, RefusesATitleBeyondTheLimitWithAMessage) {
    TempFolder folder("title");
    TPDFDlg dialog(folder.folder());
    QStringList messages;
    dialog.setMessageReporter([&messages](const QString& message) { messages << message; });
    dialog.setFileName(QString::fromStdString(folder.file("HR1.pdf")));
    // 1001 characters are 2002 bytes in UTF-8. The message counts 1001, and 1000 of them are
    // accepted below, so the limit counts characters rather than bytes.
    const QString tooLong(1001, QChar(0x00E9));  // é: two bytes each in UTF-8, one character
    dialog.setTitle(tooLong);
    dialog.setResult(QDialog::Rejected);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front(), "The document title has 1001 characters; a title may have at most 1000.");
    EXPECT_EQ(dialog.title(), tooLong);
    // Exactly at the limit, 1000 characters, the title is accepted.
    dialog.setTitle(tooLong.left(1000));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Browse hands the current name to the save dialog. A non-empty answer replaces the name, and an
// empty answer, which stands for cancel, leaves it.
TEST(PDFDlgTest, BrowseTakesTheSaveDialogsAnswerUnlessCancelled) {
    TempFolder folder("browse");
    TPDFDlg dialog(folder.folder());
    dialog.setFileName("/old.pdf");
    QString answer = "/new/HR2.pdf";
    QString asked;
    dialog.setSaveDialog([&](QWidget*, const QString& current) {
        asked = current;
        return answer;
    });
    // The action is found by its object name, and triggering it does what a click on the browse
    // button does.
    auto* browse = dialog.findChild<QAction*>("BrowseAction");
    ASSERT_NE(browse, nullptr);
    browse->trigger();
    EXPECT_EQ(asked, "/old.pdf");
    EXPECT_EQ(dialog.fileName(), "/new/HR2.pdf");
    // An empty answer stands for a cancelled save dialog.
    answer.clear();
    browse->trigger();
    EXPECT_EQ(dialog.fileName(), "/new/HR2.pdf");
}

// A chart window that is visible or not and hands out a prepared picture.
class FakeChart : public TChartWindowLink {
public:
    // Only the visibility and the two rendering calls matter to these tests, so the other
    // overrides do nothing.
    void SetSettingsStore(config::TFreeBase&) override {}
    void SetEpoch(astro::Extended) override {}
    void CenterOnStar(int) override {}
    bool ChartVisible() const override { return visible; }
    void SetChartVisible(bool v) override { visible = v; }
    // Records each scheme it is asked for, in order, and returns the path in picture, which is
    // empty unless a test sets it.
    std::string RenderDataSheetImage(const std::string& schemePath) override {
        schemes.push_back(schemePath);
        return picture;
    }
    // Records the scheme and the canvas size, then draws "Vega" so that the page content can be
    // searched for "(Vega) Tj".
    void RenderDataSheetChart(const std::string& schemePath, chart::TChartCanvas& canvas) override {
        vectorSchemes.push_back(schemePath);
        vectorSize = QSize(canvas.Width(), canvas.Height());
        canvas.DrawText("Vega", QPointF(10, 10), canvas.Font({chart::LabelFamily, 8, false}), 0xFFFFFFFF);
    }

    // Visible by default, so the dialog offers the chart unless a test hides it.
    bool visible = true;
    std::string picture;
    // An empty list means that no raster picture was requested.
    std::vector<std::string> schemes;
    std::vector<std::string> vectorSchemes;
    QSize vectorSize;
};

// A one-star catalogue, HR 2061 with a C and an N note, with that star loaded for epoch 2025.5. It
// adds a "night.csf" scheme and sends exports to a scratch folder. The export folder is
// process-wide, so it is restored in TearDown.
class DataSheetExportTest : public testing::Test {
protected:
    void SetUp() override {
        catalogue::TStarRow row = Star(2061, "Betelgeuse", "*a", 58, "Ori", 0.5);
        row.FRA = 1.5497291;
        row.FDEC = 0.1292784;
        catalogue::TNoteRow c{"C", "Red.", 1, 2061, 1};
        catalogue::TNoteRow n{"N", "Betelgeuse", 2, 2061, 1};
        fixture.create({row}, {c, n});
        queries.ConfigureCatalogue(fixture.dataFolder());
        // The query has to yield a row before currentRow() is dereferenced here and in context().
        queries.RunStarQuery("", "HR");
        catalogue::LoadCurrentStar(star, *queries.currentRow(), 2025.5);
        std::ofstream(schemes.file("night.csf")) << "[Colors]\n";
        // The export moves this process-wide folder to wherever a file is written, so the previous
        // value is saved and restored afterwards.
        previousExport = BSCPaths::ExportFolder();
        BSCPaths::SetExportFolder(exports.folder());
        // The default profile that the dialog preselects. Exports write the chosen profile back
        // into this member.
        colourProfile = schemes.file("night.csf");
    }
    void TearDown() override { BSCPaths::SetExportFolder(previousExport); }

    // Builds an export context around the fixture. The profile and the open switch are bound to
    // members, so tests can see what the export took over. Errors are collected, and opened
    // documents are recorded instead of being shown in a viewer.
    datasheet::TDataSheetExportContext context(std::function<bool(TPDFDlg&)> show) {
        return {.row = *queries.currentRow(),
                .currentStar = star,
                .currentEpoch = 2025.5,
                .queries = queries,
                .starTitle = "Betelgeuse",
                .linkAddress = "file:///help/index.html",
                .colourProfilePath = colourProfile,
                .openAfterExport = openAfter,
                .chart = &chart,
                .decimalSeparator = '.',
                .showDialog = std::move(show),
                .reportError = [this](const QString& m) { errors << m; },
                .openDocument = [this](const std::string& p) { opened.push_back(p); }};
    }

    CatalogueFixture fixture;
    catalogue::TCatalogueQueries queries;
    astro::TFixStar star;
    TempFolder schemes{"schemes"};
    TempFolder exports{"exports"};
    TempFolder other{"other"};
    std::string previousExport;
    std::string colourProfile;
    // Starts out true, so a test can see the export turn it off.
    bool openAfter = true;
    FakeChart chart;
    // Collected across every export call in one test, so "isEmpty" checks cover all of them.
    QStringList errors;
    std::vector<std::string> opened;
};

// The callback changes every value and then cancels. Nothing may be taken over, opened or written,
// but the dialog was still prepared: it has the star's title, and the chart box is off because the
// chart is hidden.
TEST_F(DataSheetExportTest, PreparesTheDialogAndCancelChangesNothing) {
    chart.visible = false;
    TPDFDlg dialog(schemes.folder());
    auto ctx = context([](TPDFDlg& d) {
        d.setOpenAfterCreation(false);
        d.selectColorProfile("");
        d.setFileName("/elsewhere/x.pdf");
        return false;
    });
    // An empty result means that no document was written.
    EXPECT_EQ(datasheet::ExportDataSheet(dialog, ctx), "");
    EXPECT_EQ(dialog.title(), "Bright Star Catalogue - Betelgeuse");
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("CBIncludeStarChart")->isEnabled());
    EXPECT_FALSE(dialog.includeStarChart());
    EXPECT_EQ(colourProfile, schemes.file("night.csf"));
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(BSCPaths::ExportFolder(), exports.folder());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(fs::is_empty(exports.folder()));
}

// The callback first reads what the export prepared and then changes the file and the chart
// switch. The export must use the changed answers, move the export folder and open the result.
TEST_F(DataSheetExportTest, WritesTheSheetAndTakesOverTheAnswers) {
    TPDFDlg dialog(schemes.folder());
    QString prepared;
    bool preparedChart = false;
    std::string preparedScheme;
    auto ctx = context([&](TPDFDlg& d) {
        prepared = d.fileName();
        preparedChart = d.includeStarChart();
        preparedScheme = d.colorProfilePath();
        d.setFileName(QString::fromStdString(other.file("sheet.pdf")));
        d.setIncludeStarChart(false);
        return true;
    });
    const std::string written = datasheet::ExportDataSheet(dialog, ctx);
    // The prepared name is the export folder plus "HR", the catalogue number and ".pdf", giving
    // HR2061.pdf here.
    EXPECT_EQ(prepared.toStdString(), exports.folder() + "HR2061.pdf");
    EXPECT_TRUE(preparedChart);
    EXPECT_EQ(fs::path(preparedScheme), fs::path(schemes.file("night.csf")));
    EXPECT_EQ(fs::path(written), fs::path(other.file("sheet.pdf")));
    EXPECT_TRUE(fs::exists(other.file("sheet.pdf")));
    // The export folder follows the chosen file's folder, written with a trailing "/" as
    // other.folder() gives it.
    EXPECT_EQ(BSCPaths::ExportFolder(), other.folder());
    EXPECT_TRUE(chart.schemes.empty());  // the chart was not wanted
    EXPECT_EQ(opened, std::vector<std::string>{written});
    EXPECT_TRUE(errors.isEmpty());
}

// Clearing the scheme sends "" to the chart and writes "" back to the context's profile. Turning
// the open switch off is stored, and the file is then not opened.
TEST_F(DataSheetExportTest, RendersTheChartWithTheChosenSchemeAndHonoursTheOpenSwitch) {
    TPDFDlg dialog(schemes.folder());
    auto ctx = context([&](TPDFDlg& d) {
        d.setOpenAfterCreation(false);
        d.selectColorProfile("");
        return true;
    });
    datasheet::ExportDataSheet(dialog, ctx);
    EXPECT_EQ(chart.schemes, std::vector<std::string>{""});
    EXPECT_EQ(colourProfile, "");
    EXPECT_FALSE(openAfter);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(fs::exists(exports.file("HR2061.pdf")));
}

// With the vector switch on, the chart draws onto an 800 by 530 canvas inside the page instead of
// returning a picture, so the PDF has no image object and its single page carries the drawn text.
TEST_F(DataSheetExportTest, DrawsTheChartAsVectorGraphicsWhenAsked) {
    TPDFDlg dialog(schemes.folder());
    auto ctx = context([&](TPDFDlg& d) {
        d.setOpenAfterCreation(false);
        d.setVectorChart(true);
        return true;
    });
    const std::string written = datasheet::ExportDataSheet(dialog, ctx);
    EXPECT_TRUE(chart.schemes.empty());  // no picture was asked for
    EXPECT_EQ(chart.vectorSchemes, std::vector<std::string>{schemes.file("night.csf")});
    EXPECT_EQ(chart.vectorSize, QSize(800, 530));
    const std::string pdf = testsupport::ReadAll(written);
    // No image XObject appears anywhere in the file.
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
    const std::vector<std::string> pages = testsupport::PageContents(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("(Vega) Tj"), std::string::npos);
}

// The target is a folder, so writing fails. Each failure is reported and the dialog is shown again
// with the user's values. The first two showings answer OK and the third cancels, so two failed
// tries leave two errors and no file.
TEST_F(DataSheetExportTest, AFailedWriteIsReportedAndTheDialogComesBackWithItsValues) {
    // A folder at the file's path makes writing the file there fail.
    fs::create_directory(exports.file("taken.pdf"));
    TPDFDlg dialog(schemes.folder());
    std::vector<QString> shownNames;
    auto ctx = context([&](TPDFDlg& d) {
        shownNames.push_back(d.fileName());
        if (shownNames.size() == 1) d.setFileName(QString::fromStdString(exports.file("taken.pdf")));
        // OK on the first two showings, cancel on the third.
        return shownNames.size() < 3;
    });
    // A picture path that does not exist makes the first try fail for that reason as well.
    chart.picture = schemes.file("missing.bmp");  // fails the first try as well
    EXPECT_EQ(datasheet::ExportDataSheet(dialog, ctx), "");
    ASSERT_EQ(shownNames.size(), 3u);
    // The second showing offers the name the user entered, not the prepared one.
    EXPECT_EQ(shownNames[1].toStdString(), exports.file("taken.pdf"));
    EXPECT_EQ(errors.size(), 2);
    EXPECT_TRUE(opened.empty());
}

// The booklet of the result from the same dialog: prepared for the list,
// written with every sheet, or cancelled without a file.
TEST_F(DataSheetExportTest, WritesTheBookletOfTheResultOrCancelsWithoutAFile) {
    // Run twice: first the progress callback asks to stop, then it lets the export run to the end.
    // With one row, progress is reported once, with done equal to 1.
    for (bool cancel : {true, false}) {
        TPDFDlg dialog(schemes.folder());
        QString preparedTitle;
        std::vector<std::size_t> told;
        datasheet::TBookletExportContext ctx{
            .rows = {*queries.currentRow()},
            .queries = queries,
            .epoch = 2025.5,
            .search = "Ori",
            .dataFolder = fixture.dataFolder(),
            .linkAddress = "",
            .colourProfilePath = colourProfile,
            .openAfterExport = openAfter,
            .decimalSeparator = '.',
            .parent = nullptr,
            .showDialog =
                [&](TPDFDlg& d) {
                    preparedTitle = d.title();
                    d.setIncludeStarChart(false);  // the fixture has no chart data
                    return true;
                },
            .reportError = [this](const QString& m) { errors << m; },
            .openDocument = [this](const std::string& p) { opened.push_back(p); },
            .progress =
                [&](std::size_t done, std::size_t) {
                    told.push_back(done);
                    // Returning false asks the export to stop, and no file may be left behind.
                    return !cancel;
                },
            .confirmReplace = {},
        };
        const std::string written = datasheet::ExportBooklet(dialog, ctx);
        EXPECT_EQ(preparedTitle, "Observing booklet - Ori");
        EXPECT_EQ(told, std::vector<std::size_t>{1});
        EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
        if (cancel) {
            EXPECT_EQ(written, "");
            EXPECT_TRUE(fs::is_empty(exports.folder()));
            EXPECT_TRUE(opened.empty());
        } else {
            // The file name is built from the search text and placed in the export folder.
            EXPECT_EQ(fs::path(written), fs::path(exports.file("Booklet - Ori.pdf")));
            // The one row gives two pages.
            EXPECT_EQ(testsupport::PageContents(testsupport::ReadAll(written)).size(), 2u);
            EXPECT_EQ(opened, std::vector<std::string>{written});
        }
    }
}

// A booklet over an existing file: the user is asked first, unless the
// browse dialog has asked; No brings the dialog back and leaves the file,
// Yes replaces it.
TEST_F(DataSheetExportTest, TheBookletAsksBeforeReplacingAnExistingFile) {
    // In each case the answers are given to the replace question in order, and the showings that
    // should result are counted.
    const struct {
        const char* what;
        bool browsed;
        std::vector<bool> answers;  // to the question, in turn
        int dialogs;                // OK on each but the last when it is one more
        bool replaced;
    } cases[] = {
        {"no, then cancel", false, {false}, 2, false},
        {"no, then yes", false, {false, true}, 2, true},
        {"chosen in the browse dialog", true, {}, 1, true},
    };
    for (const auto& c : cases) {
        const std::string target = exports.file("Booklet - Ori.pdf");
        // The target is rewritten with "old" for each case, so a replacement can be recognised by
        // its "%PDF-" start.
        std::ofstream(target, std::ios::trunc) << "old";
        TPDFDlg dialog(schemes.folder());
        // Only the browsed case triggers the save dialog, and it always answers the existing
        // target.
        dialog.setSaveDialog([&](QWidget*, const QString&) { return QString::fromStdString(target); });
        int shown = 0;
        std::vector<std::string> asked;
        datasheet::TBookletExportContext ctx{
            .rows = {*queries.currentRow()},
            .queries = queries,
            .epoch = 2025.5,
            .search = "Ori",
            .dataFolder = fixture.dataFolder(),
            .linkAddress = "",
            .colourProfilePath = colourProfile,
            .openAfterExport = openAfter,
            .decimalSeparator = '.',
            .parent = nullptr,
            .showDialog =
                [&](TPDFDlg& d) {
                    ++shown;
                    d.setIncludeStarChart(false);  // the fixture has no chart data
                    if (c.browsed) d.findChild<QAction*>("BrowseAction")->trigger();
                    // OK while shown is at most max(answers, 1). With one answer the dialog gives
                    // OK, then cancels (2 showings). With two answers it gives OK twice. With none
                    // it gives OK once.
                    return shown <= static_cast<int>(std::max<std::size_t>(c.answers.size(), 1));
                },
            .reportError = [this](const QString& m) { errors << m; },
            .openDocument = [this](const std::string& p) { opened.push_back(p); },
            .progress = [](std::size_t, std::size_t) { return true; },
            .confirmReplace =
                [&](const std::string& fileName) {
                    asked.push_back(fileName);
                    // at() throws if the question is asked more often than the case has answers,
                    // which fails the test.
                    return static_cast<bool>(c.answers.at(asked.size() - 1));
                },
        };
        const std::string written = datasheet::ExportBooklet(dialog, ctx);
        EXPECT_EQ(shown, c.dialogs) << c.what;
        EXPECT_EQ(asked.size(), c.answers.size()) << c.what;
        for (const std::string& name : asked) EXPECT_EQ(fs::path(name), fs::path(target)) << c.what;
        // The file was replaced only if it now starts like a PDF rather than with "old".
        EXPECT_EQ(testsupport::ReadAll(target).starts_with("%PDF-"), c.replaced) << c.what;
        EXPECT_EQ(written.empty(), !c.replaced) << c.what;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// The question itself names the file and has No as its default: Enter
// keeps the file.
TEST(BookletReplaceQuestionTest, NamesTheFileAndKeepsItUnlessYes) {
    // The box is answered once with Yes and once with No. The zero timer fires inside the box's
    // own modal loop, where it inspects the box and clicks the button.
    for (const auto button : {QMessageBox::Yes, QMessageBox::No}) {
        QString text;
        bool noByDefault = false;
        QTimer::singleShot(0, [&] {
            // While AskReplaceBooklet waits, the question is the active modal widget.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->objectName(), "BookletReplaceQuestion");
            text = box->text();
            noByDefault = box->defaultButton() == box->button(QMessageBox::No);
            box->button(button)->click();
        });
        // Only Yes means replace.
        EXPECT_EQ(datasheet::AskReplaceBooklet(nullptr, "/home/u/Booklet - Lyra.pdf"), button == QMessageBox::Yes);
        EXPECT_TRUE(text.contains("\"/home/u/Booklet - Lyra.pdf\" already exists")) << text.toStdString();
        EXPECT_TRUE(noByDefault);
    }
}

// The progress window is wide enough for its caption in a bold title font
// beside the title bar's icon and three buttons (at most 32 pixels each).
TEST(BookletProgressWindowTest, IsWideEnoughForItsWholeCaption) {
    // 83 becomes the window's maximum, one step per sheet.
    const std::unique_ptr<QProgressDialog> window = datasheet::BookletProgressWindow(nullptr, 83);
    window->show();
    QFont titleFont = window->font();
    titleFont.setBold(true);
    // The caption's width is measured in the window font made bold, as the comment above
    // describes.
    const int caption = QFontMetrics(titleFont).horizontalAdvance(window->windowTitle());
    EXPECT_EQ(window->windowTitle(), "Observing booklet");
    // Four times 32 pixels leaves room for the icon and the three buttons.
    EXPECT_GE(window->width(), caption + 4 * 32);
    EXPECT_EQ(window->maximum(), 83);
}

// Without a program to open it (none on the offscreen platform, nor on a
// desktop without xdg-open) the written document is named in a message.
TEST(OpenDocumentTest, SaysSoWhenNoProgramOpensTheDocument) {
    const QByteArray path = qgetenv("PATH");
    // With PATH pointing to a folder that does not exist, no viewer program can be found.
    qputenv("PATH", "/nonexistent");
    QStringList reported;
    datasheet::OpenDocumentWithViewer("/tmp/Booklet - Lyra.pdf", [&](const QString& m) { reported << m; });
    // PATH is restored before any ASSERT, which could end the test early and leave it changed.
    qputenv("PATH", path);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.front().contains("\"/tmp/Booklet - Lyra.pdf\" was written")) << reported.front().toStdString();
    EXPECT_TRUE(reported.front().contains("no program to open it was found")) << reported.front().toStdString();
}

}  // namespace
