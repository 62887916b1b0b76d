#include "CatalogueFixture.h"

#include "app/LumarelApplication.h"
#include "astro/NumberText.h"
#include "catalogue/ui/BSCMainForm.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

LumarelApplication& application() { return *static_cast<LumarelApplication*>(qApp); }

class BSCMainFormTest : public testing::Test {
protected:
    void SetUp() override {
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
        application().setErrorReporter([this](const QString& message) { errors << message; });
    }

    void TearDown() override { application().setErrorReporter(showErrorMessageBox); }

    std::unique_ptr<TBSCMainForm> openForm(const std::string& dataFolder) {
        auto form = std::make_unique<TBSCMainForm>(dataFolder);
        form->setMessageReporter([this](const QString& message) { messages << message; });
        form->show();
        return form;
    }

    static QTableView* grid(TBSCMainForm& form) { return form.findChild<QTableView*>("DBGrid"); }
    static QComboBox* box(TBSCMainForm& form) { return form.findChild<QComboBox*>("CBCns"); }
    static QToolButton* go(TBSCMainForm& form) { return form.findChild<QToolButton*>("TBGo"); }

    static QStringList column(TBSCMainForm& form, int c) {
        QStringList texts;
        const QAbstractItemModel* model = grid(form)->model();
        for (int row = 0; row < model->rowCount(); ++row) texts << model->index(row, c).data().toString();
        return texts;
    }

    static QString header(TBSCMainForm& form, int c) {
        return grid(form)->model()->headerData(c, Qt::Horizontal).toString();
    }

    static void typeAndEnter(TBSCMainForm& form, const QString& text) {
        box(form)->clearEditText();
        QTest::keyClicks(box(form), text);
        QTest::keyClick(box(form), Qt::Key_Return);
    }

    CatalogueFixture fixture;
    QStringList errors;
    QStringList messages;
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

TEST_F(BSCMainFormTest, EmptyResultShowsTheMessage) {
    auto form = openForm(fixture.dataFolder());
    typeAndEnter(*form, "Deneb");
    EXPECT_EQ(messages, QStringList{"The search was not successful."});
    EXPECT_EQ(grid(*form)->model()->rowCount(), 0);
    EXPECT_TRUE(errors.isEmpty());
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

TEST_F(BSCMainFormTest, HeaderClickSortsAndKeepsTheSelectedStar) {
    auto form = openForm(fixture.dataFolder());
    QTableView* view = grid(*form);
    view->setCurrentIndex(view->model()->index(3, 0));
    ASSERT_EQ(form->queries().currentRow()->HR, 2061);
    QHeaderView* headerView = view->horizontalHeader();
    const int x = headerView->sectionViewportPosition(1) + headerView->sectionSize(1) / 2;
    QTest::mouseClick(headerView->viewport(), Qt::LeftButton, {}, QPoint(x, headerView->height() / 2));
    EXPECT_EQ(form->searchState().sortKey, "Name");
    EXPECT_EQ(column(*form, 1), (QStringList{"Betelgeuse", "Rigel", "Sirius", "Vega", "", ""}));
    EXPECT_EQ(view->currentIndex().row(), 0);
    EXPECT_EQ(form->queries().currentRow()->HR, 2061);
}

TEST_F(BSCMainFormTest, WheelOverTheFocusedGridMovesOneRowPerNotch) {
    auto form = openForm(fixture.dataFolder());
    QTableView* view = grid(*form);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    view->setFocus();
    auto turn = [view](int delta) {
        const QPointF at(view->viewport()->rect().center());
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
    };
    ASSERT_TRUE(view->hasFocus());
    turn(-120);
    turn(-120);
    EXPECT_EQ(view->currentIndex().row(), 2);
    turn(120);
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(form->queries().currentRow()->HR, 7001);
}

}  // namespace
