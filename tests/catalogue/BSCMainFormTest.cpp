#include "MainFormFixture.h"
#include "support/CliRun.h"

#include "app/HelpKey.h"

#include "astro/NumberText.h"
#include "catalogue/ui/ObservingWindowLink.h"
#include "catalogue/ui/StarDetailPanel.h"
#include "datasheet/PDFDlg.h"

#include <fstream>
#include <filesystem>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// The search box, the result grid and their rules over six stars.
class BSCMainFormTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        catalogue::TStarRow vega = Star(7001, "Vega", "*a", 3, "Lyr", 0.03);
        vega.FK5 = 699;
        vega.SAO = 67174;
        fixture.create({
            Star(1713, "Rigel", "*b", 19, "Ori", 0.12),
            Star(1879, nullptr, "*l", 39, "Ori", 3.54),
            Star(2061, "Betelgeuse", "*a", 58, "Ori", 0.5),
            Star(2491, "Sirius", "*a", 9, "CMa", -1.46),
            Star(9000, nullptr, nullptr, std::nullopt, "Ori", std::nullopt),
            vega,
        });
    }

    static QWidget* panel(TBSCMainForm& form) { return form.findChild<QWidget*>("PanelDetails"); }
    static QString title(TBSCMainForm& form) { return form.findChild<QLabel*>("LblStarName")->text(); }
};

TEST_F(BSCMainFormTest, FirstShowListsAllStarsBrightestFirstInTheGridColumns) {
    auto form = openForm(fixture.dataFolder());
    EXPECT_EQ(column(*form, 0), (QStringList{"2491", "7001", "1713", "2061", "1879", "9000"}));
    EXPECT_EQ(column(*form, 1), (QStringList{"Sirius", "Vega", "Rigel", "Betelgeuse", "", ""}));
    EXPECT_EQ(column(*form, 2), (QStringList{"alpha ", "alpha ", "beta ", "alpha ", "lambda ", ""}));
    EXPECT_EQ(column(*form, 3), (QStringList{"9", "3", "19", "58", "39", ""}));
    EXPECT_EQ(column(*form, 4), (QStringList{"CMa", "Lyr", "Ori", "Ori", "Ori", "Ori"}));
    EXPECT_EQ(column(*form, 5).first(), QString("-1") + QChar(astro::DecimalSeparator()) + "46");
    EXPECT_EQ(column(*form, 5).last(), QString());
    const QStringList headers = {header(*form, 0), header(*form, 1), header(*form, 2),
                                 header(*form, 3), header(*form, 4), header(*form, 5)};
    EXPECT_EQ(headers, (QStringList{"HR", "Name", "Bayer", "Flamsteed", "", "Mag"}));
    for (auto [c, width] : {std::pair{1, 105}, {2, 53}, {3, 60}, {4, 42}, {5, 34}})
        EXPECT_EQ(grid(*form)->columnWidth(c), width) << c;
    EXPECT_EQ(grid(*form)->geometry(), QRect(2, 0, 351, 365));
    EXPECT_EQ(grid(*form)->currentIndex().row(), 0);
    EXPECT_EQ(form->queries().currentRow()->HR, 2491);
    EXPECT_TRUE(box(*form)->currentText().isEmpty());
    EXPECT_EQ(box(*form)->count(), 91);
    EXPECT_FALSE(go(*form)->isEnabled());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BSCMainFormTest, EnterRunsTheSearchAndLeavesTheTextSelected) {
    auto form = openForm(fixture.dataFolder());
    box(*form)->clearEditText();
    QTest::keyClicks(box(*form), "ori");
    EXPECT_TRUE(go(*form)->isEnabled());
    QTest::keyClick(box(*form), Qt::Key_Return);
    EXPECT_EQ(form->searchState().condition, "(Con = \"ORI\")");
    EXPECT_EQ(column(*form, 0), (QStringList{"1713", "2061", "1879", "9000"}));
    EXPECT_FALSE(go(*form)->isEnabled());
    EXPECT_EQ(box(*form)->lineEdit()->selectedText(), "ori");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BSCMainFormTest, GoButtonAndListPickRunTheSearch) {
    auto form = openForm(fixture.dataFolder());
    box(*form)->clearEditText();
    QTest::keyClicks(box(*form), "sir");
    QTest::mouseClick(go(*form), Qt::LeftButton);
    EXPECT_EQ(column(*form, 1), QStringList{"Sirius"});
    EXPECT_FALSE(go(*form)->isEnabled());

    // The cursor key picks the next entry of the closed list.
    box(*form)->setCurrentIndex(box(*form)->findText("Lynx"));
    QTest::keyClick(box(*form), Qt::Key_Down);
    EXPECT_EQ(box(*form)->currentText(), "Lyra");
    EXPECT_EQ(form->searchState().condition, "(Con=\"Lyr\")");
    EXPECT_EQ(column(*form, 1), QStringList{"Vega"});
    EXPECT_FALSE(go(*form)->isEnabled());
}

// After a search only an edit of the text brings Go back; keys that move
// the cursor or select change nothing that could be searched anew.
TEST_F(BSCMainFormTest, GoComesBackWithAnEditOfTheTextOnly) {
    auto form = openForm(fixture.dataFolder());
    typeAndEnter(*form, "ori");
    ASSERT_FALSE(go(*form)->isEnabled());
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Shift}) {
        QTest::keyClick(box(*form), key);
        EXPECT_FALSE(go(*form)->isEnabled()) << "key " << static_cast<int>(key);
    }
    QTest::keyClick(box(*form), Qt::Key_Backspace);
    EXPECT_TRUE(go(*form)->isEnabled());
    QTest::mouseClick(go(*form), Qt::LeftButton);
    EXPECT_FALSE(go(*form)->isEnabled());
    QTest::keyClick(box(*form), Qt::Key_I);
    EXPECT_TRUE(go(*form)->isEnabled());
}

TEST_F(BSCMainFormTest, CatalogueKeywordShowsItsNumbersUntilTheNextSearch) {
    auto form = openForm(fixture.dataFolder());
    typeAndEnter(*form, "fk5");
    EXPECT_EQ(header(*form, 0), "FK5");
    EXPECT_EQ(column(*form, 0), QStringList{"699"});
    typeAndEnter(*form, "SAO");
    EXPECT_EQ(header(*form, 0), "SAO");
    EXPECT_EQ(column(*form, 0), QStringList{"67174"});
    typeAndEnter(*form, "vega");
    EXPECT_EQ(header(*form, 0), "HR");
    EXPECT_EQ(column(*form, 0), QStringList{"7001"});
}

TEST_F(BSCMainFormTest, EmptyResultHidesTheDetailsUntilTheNextStarIsFound) {
    auto form = openForm(fixture.dataFolder());
    typeAndEnter(*form, "Rigel");
    ASSERT_TRUE(panel(*form)->isVisible());
    ASSERT_EQ(title(*form), "Rigel");
    typeAndEnter(*form, "Deneb");
    EXPECT_EQ(messages, QStringList{"The search was not successful."});
    EXPECT_EQ(grid(*form)->model()->rowCount(), 0);
    EXPECT_FALSE(panel(*form)->isVisible());
    EXPECT_EQ(title(*form), "Rigel");  // kept, only hidden
    EXPECT_TRUE(errors.isEmpty());
    typeAndEnter(*form, "vega");
    EXPECT_TRUE(panel(*form)->isVisible());
    EXPECT_EQ(title(*form), "Vega");
    EXPECT_EQ(messages.size(), 1);
}

// A search for the Sun, the Moon or a planet, in any letter case, finds no
// star and says where the chart shows the body; other empty searches keep
// their message.
TEST_F(BSCMainFormTest, SearchForABodySaysWhereTheChartShowsIt) {
    auto form = openForm(fixture.dataFolder());
    for (const char* text : {"Jupiter", "moon", " SUN "}) typeAndEnter(*form, text);
    typeAndEnter(*form, "Deneb");
    EXPECT_EQ(messages,
              (QStringList{"Jupiter is not in the star catalogue; the chart shows it: right-click the chart, Centre on.",
                           "Moon is not in the star catalogue; the chart shows it: right-click the chart, Centre on.",
                           "Sun is not in the star catalogue; the chart shows it: right-click the chart, Centre on.",
                           "The search was not successful."}));
    EXPECT_FALSE(panel(*form)->isVisible());
}

// The message box of an empty result is modal; it closes and the window goes on.
TEST_F(BSCMainFormTest, EmptyResultMessageBoxByDefault) {
    auto form = std::make_unique<TBSCMainForm>(fixture.dataFolder());
    form->show();
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    form->SearchCatalogue("Deneb");
    EXPECT_EQ(shown, "The search was not successful.");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(BSCMainFormTest, RefusedTextIsReportedAndShowsNoRows) {
    auto form = openForm(fixture.dataFolder());
    typeAndEnter(*form, "hr 1)OR(1=1");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains("\"1)OR(1=1\" is not an HR number")) << errors.front().toStdString();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(grid(*form)->model()->rowCount(), 0);
    EXPECT_FALSE(go(*form)->isEnabled());
    QTest::keyClick(box(*form), Qt::Key_Backspace);
    EXPECT_TRUE(go(*form)->isEnabled());
}

TEST_F(BSCMainFormTest, MissingDatabaseIsReportedOnceAndTheWindowStaysUsable) {
    CatalogueFixture empty;
    auto form = openForm(empty.dataFolder());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QString::fromStdString(empty.databasePath())));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(grid(*form)->model()->rowCount(), 0);
    EXPECT_TRUE(form->isVisible());
    typeAndEnter(*form, "orion");
    EXPECT_EQ(errors.size(), 2);
    EXPECT_TRUE(messages.isEmpty());
}

struct HeaderCase {
    const char* search;   // the search before the click
    int column;
    int selectRow;        // the row selected before the click
    const char* sortKey;
    QStringList firstColumn;  // after the click
    int selectedHR;
};

class HeaderClickTest : public BSCMainFormTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderClickTest, SortsByTheColumnAndKeepsTheSelectedStar) {
    const HeaderCase& c = GetParam();
    auto form = openForm(fixture.dataFolder());
    typeAndEnter(*form, c.search);
    QTableView* view = grid(*form);
    view->setCurrentIndex(view->model()->index(c.selectRow, 0));
    ASSERT_EQ(form->queries().currentRow()->HR, c.selectedHR);
    clickHeader(*form, c.column);
    EXPECT_EQ(form->searchState().sortKey, c.sortKey);
    EXPECT_EQ(column(*form, 0), c.firstColumn);
    EXPECT_EQ(form->queries().currentRow()->HR, c.selectedHR);
    EXPECT_EQ(view->model()->index(view->currentIndex().row(), 0).data().toString(),
              c.search == QString("sao") ? "67174" : QString::number(c.selectedHR));
    EXPECT_EQ(form->currentStar().HRNumber(), c.selectedHR);
    EXPECT_TRUE(messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Columns, HeaderClickTest,
    testing::Values(
        HeaderCase{"", 1, 3, "Name", {"2061", "1713", "2491", "7001", "1879", "9000"}, 2061},
        HeaderCase{"", 0, 1, "HR", {"1713", "1879", "2061", "2491", "7001", "9000"}, 7001},
        HeaderCase{"", 2, 0, "Bayer", {"2061", "2491", "7001", "1713", "1879", "9000"}, 2491},
        HeaderCase{"", 3, 4, "Flamsteed", {"7001", "2491", "1713", "1879", "2061", "9000"}, 1879},
        // The empty header of the constellation column.
        HeaderCase{"", 4, 2, "Con", {"2491", "7001", "1713", "1879", "2061", "9000"}, 1713},
        // Magnitudes with the star without one last.
        HeaderCase{"hr", 5, 5, "VMag", {"2491", "7001", "1713", "2061", "1879", "9000"}, 9000},
        // After an SAO search column 0 shows and sorts by SAO numbers.
        HeaderCase{"sao", 0, 0, "SAO", {"67174"}, 7001}));

TEST_F(BSCMainFormTest, CursorKeysMouseAndWheelMoveTheSelectionAndTheDetails) {
    auto form = openForm(fixture.dataFolder());
    ASSERT_TRUE(focusGrid(*form));
    QTableView* view = grid(*form);
    EXPECT_EQ(title(*form), "Sirius");
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(title(*form), "Vega");
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(title(*form), "SAO ");
    EXPECT_EQ(form->currentStar().HRNumber(), 9000);
    const QRect rigel = view->visualRect(view->model()->index(2, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rigel.center());
    EXPECT_EQ(title(*form), "Rigel");
    // A double click loads the star again and changes nothing else.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rigel.center());
    EXPECT_EQ(form->currentStar().HRNumber(), 1713);
    EXPECT_EQ(view->currentIndex().row(), 2);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(BSCMainFormTest, WheelOverTheFocusedGridMovesOneRowPerNotch) {
    auto form = openForm(fixture.dataFolder());
    ASSERT_TRUE(focusGrid(*form));
    QTableView* view = grid(*form);
    turnWheel(*form, -120);
    turnWheel(*form, -120);
    EXPECT_EQ(view->currentIndex().row(), 2);
    EXPECT_EQ(title(*form), "Rigel");
    turnWheel(*form, 120);
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(form->queries().currentRow()->HR, 7001);
    EXPECT_EQ(title(*form), "Vega");
    turnWheel(*form, 120);
    turnWheel(*form, 120);  // stays on the first row
    EXPECT_EQ(view->currentIndex().row(), 0);
}

// Without the focus the wheel scrolls the list as usual and leaves the
// selection alone.
TEST_F(BSCMainFormTest, WheelWithoutFocusKeepsTheSelection) {
    auto form = openForm(fixture.dataFolder());
    box(*form)->setFocus();
    turnWheel(*form, -120);
    EXPECT_EQ(grid(*form)->currentIndex().row(), 0);
}

// A recorder of what the main window asks of the visibility window.
class RecordingObservingLink : public TObservingWindowLink {
public:
    void SetSettingsStore(config::TFreeBase&) override { ++stores; }
    void FollowStar(int hr) override { followed.push_back(hr); }
    void ShowVisibility() override { ++shown; }
    void EditSite() override { ++edited; }
    void SaveSettings() override { ++saved; }
    int stores = 0, shown = 0, edited = 0, saved = 0;
    std::vector<int> followed;
};

TEST_F(BSCMainFormTest, TheStarListsMenuOpensTheSiteAndTheVisibilityWindowWhichFollowsTheStar) {
    RecordingObservingLink link;
    auto form = createForm(fixture.dataFolder());
    EXPECT_TRUE(form->findChild<QMenu*>("GridPopupMenu")->isEmpty());  // no entries without the window
    form->setObservingWindow(&link);
    form->show();
    EXPECT_EQ(link.stores, 1);
    ASSERT_FALSE(link.followed.empty());
    EXPECT_EQ(link.followed.back(), 2491);  // Sirius, the brightest, is selected first
    auto* menu = form->findChild<QMenu*>("GridPopupMenu");
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* action : menu->actions()) captions << action->text();
    EXPECT_EQ(captions, (QStringList{"Observing &Site...", "&Visibility"}));
    menu->findChild<QAction*>("MIObservingSite")->trigger();
    menu->findChild<QAction*>("MIVisibility")->trigger();
    EXPECT_EQ(link.edited, 1);
    EXPECT_EQ(link.shown, 1);
    form->SearchHR(2061);
    EXPECT_EQ(link.followed.back(), 2061);
    // Closing the main window has the other window write its state while it
    // still shows it.
    EXPECT_EQ(link.saved, 0);
    form->close();
    EXPECT_EQ(link.saved, 1);
}

TEST_F(BSCMainFormTest, TheStarListsMenuOffersTheBookletOfTheResult) {
    auto form = createForm(fixture.dataFolder());
    form->addExportActions();
    form->show();
    auto* booklet = form->findChild<QMenu*>("GridPopupMenu")->findChild<QAction*>("MIBooklet");
    ASSERT_NE(booklet, nullptr);
    EXPECT_EQ(booklet->text(), "&Booklet...");
    // The PDF dialog comes up for the booklet; cancelling it writes nothing.
    QString title;
    QTimer::singleShot(0, form.get(), [&] {
        auto* dialog = form->findChild<TPDFDlg*>("PDFDlg");
        ASSERT_NE(dialog, nullptr);
        title = dialog->title();
        dialog->reject();
    });
    booklet->trigger();
    EXPECT_TRUE(title.startsWith("Observing booklet")) << title.toStdString();
}

// The exported list is what "search --csv" prints for the same search.
TEST_F(BSCMainFormTest, TheStarListsMenuExportsTheResultAsTheCommandPrintsIt) {
    auto form = createForm(fixture.dataFolder());
    form->addExportActions();
    form->show();
    const std::string file = fixture.dataFolder() + "list.csv";
    QString proposed;
    form->setListFileDialog([&](const QString& name) {
        proposed = name;
        return QString::fromStdString(file);
    });
    form->findChild<QMenu*>("GridPopupMenu")->findChild<QAction*>("MIExportList")->trigger();
    EXPECT_TRUE(proposed.endsWith("Stars.csv")) << proposed.toStdString();
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const testsupport::CliRun printed = testsupport::runCli({"search", "--data", fixture.dataFolder(), "--csv"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    // The command prints the CSV alone, as the list writes it.
    EXPECT_EQ(written, printed.out);
    EXPECT_NE(written.find("HR,Name,Bayer,Flamsteed,Con,Mag\n"), std::string::npos) << written;
    // The grid pads the Bayer letter ("alpha "); the file holds the value.
    EXPECT_NE(written.find("\n7001,Vega,alpha,3,Lyr,0.03\n"), std::string::npos) << written;
    // Cancelled, nothing is written.
    std::filesystem::remove(file);
    form->setListFileDialog([](const QString&) { return QString(); });
    form->findChild<QMenu*>("GridPopupMenu")->findChild<QAction*>("MIExportList")->trigger();
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Whoever searches (the box, or a star Shift+clicked on the chart), the box
// shows the search of the list; the booklet is called after that search,
// not after text typed into the box since.
TEST_F(BSCMainFormTest, TheBoxAndTheBookletFollowTheSearchOfTheListShown) {
    auto form = createForm(fixture.dataFolder());
    form->addExportActions();
    form->show();
    typeAndEnter(*form, "Orion");
    ASSERT_EQ(column(*form, 0).size(), 4);
    form->SearchHR(7001);  // what a Shift+click on Vega does
    EXPECT_EQ(column(*form, 0), QStringList{"7001"});
    EXPECT_EQ(box(*form)->currentText(), "HR 7001");
    QTest::keyClicks(box(*form), "Ori");  // over the selected text, not searched
    ASSERT_EQ(box(*form)->currentText(), "Ori");
    QString title, fileName;
    QTimer::singleShot(0, form.get(), [&] {
        auto* dialog = form->findChild<TPDFDlg*>("PDFDlg");
        ASSERT_NE(dialog, nullptr);
        title = dialog->title();
        fileName = dialog->fileName();
        dialog->reject();
    });
    form->findChild<QMenu*>("GridPopupMenu")->findChild<QAction*>("MIBooklet")->trigger();
    EXPECT_EQ(title, "Observing booklet - HR 7001");
    EXPECT_EQ(QFileInfo(fileName).fileName().toStdString(), "Booklet - HR 7001.pdf");
    EXPECT_EQ(form->listSearch(), "HR 7001");
    EXPECT_EQ(box(*form)->currentText(), "Ori");  // what was typed stays
}

// A search that finds nothing, or cannot run, leaves the booklet and the
// export nothing to do, and the visibility window no star to show.
TEST_F(BSCMainFormTest, AnEmptyListDisablesItsExportsAndTheVisibilityWindowFollowsNoStar) {
    RecordingObservingLink link;
    auto form = createForm(fixture.dataFolder());
    form->setObservingWindow(&link);
    form->addExportActions();
    form->show();
    auto* menu = form->findChild<QMenu*>("GridPopupMenu");
    QAction* booklet = menu->findChild<QAction*>("MIBooklet");
    QAction* list = menu->findChild<QAction*>("MIExportList");
    for (const char* failing : {"Deneb", "HR x"}) {
        typeAndEnter(*form, "Orion");
        ASSERT_TRUE(booklet->isEnabled());
        ASSERT_TRUE(list->isEnabled());
        ASSERT_GT(link.followed.back(), 0);
        typeAndEnter(*form, failing);
        EXPECT_EQ(column(*form, 0), QStringList()) << failing;
        EXPECT_FALSE(booklet->isEnabled()) << failing;
        EXPECT_FALSE(list->isEnabled()) << failing;
        EXPECT_EQ(link.followed.back(), 0) << failing;
    }
    EXPECT_EQ(messages, QStringList{TBSCMainForm::searchFailedMessage()});
    EXPECT_EQ(errors.size(), 1);
}

// F1 opens the help at the page of the part of the window it is pressed in.
TEST_F(BSCMainFormTest, F1OpensTheHelpPageOfWhereItIsPressed) {
    QStringList shown;
    const THelpKey helpKey(*QCoreApplication::instance(), [&](const QString& keyword) { shown << keyword; });
    auto form = openForm(fixture.dataFolder());
    QTest::keyClick(box(*form)->lineEdit(), Qt::Key_F1);
    QTest::keyClick(grid(*form), Qt::Key_F1);
    QTest::keyClick(form->findChild<QPushButton*>("BtnExit"), Qt::Key_F1);
    QTest::keyClick(grid(*form), Qt::Key_F1, Qt::ControlModifier);  // not the help key
    EXPECT_EQ(shown, (QStringList{"Searching", "Result list", "Bright Star Catalogue"}));
}

}  // namespace
