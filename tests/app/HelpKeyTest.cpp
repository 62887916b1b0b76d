// F1 and the help page of the place it is pressed in.
#include "app/HelpKey.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window with a page, a part of it with a page of its own, a plain part,
// and a dialog of the window without one.
struct Windows {
    Windows() {
        SetHelpKeyword(window, "Star chart");
        SetHelpKeyword(*searchBox, "Searching");
    }
    QWidget window;
    QWidget* panel = new QWidget(&window);
    QLineEdit* inPanel = new QLineEdit(panel);
    QLineEdit* searchBox = new QLineEdit(&window);
    QDialog* dialog = new QDialog(&window);
    QLineEdit* inDialog = new QLineEdit(dialog);
};

TEST(HelpKeyTest, OpensThePageOfTheNearestPartThatHasOneWithinItsWindow) {
    Windows w;
    const struct {
        const char* what;
        QWidget* widget;
        QString keyword;
    } cases[] = {
        {"the window", &w.window, "Star chart"},
        {"a plain part", w.inPanel, "Star chart"},
        {"a part with its own page", w.searchBox, "Searching"},
        {"a dialog of the window", w.inDialog, ""},
    };
    QStringList shown;
    const THelpKey helpKey(*QCoreApplication::instance(), [&](const QString& keyword) { shown << keyword; });
    for (const auto& c : cases) {
        shown.clear();
        EXPECT_EQ(HelpKeywordAt(c.widget), c.keyword) << c.what;
        QTest::keyClick(c.widget, Qt::Key_F1);
        EXPECT_EQ(shown, c.keyword.isEmpty() ? QStringList() : QStringList{c.keyword}) << c.what;
    }
}

TEST(HelpKeyTest, OnlyF1AloneOpensTheHelpAndOtherKeysReachTheirWidget) {
    Windows w;
    QStringList shown;
    {
        const THelpKey helpKey(*QCoreApplication::instance(), [&](const QString& keyword) { shown << keyword; });
        QTest::keyClick(w.searchBox, Qt::Key_F1, Qt::ShiftModifier);
        QTest::keyClick(w.searchBox, Qt::Key_F2);
        QTest::keyClicks(w.searchBox, "Lyra");
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_EQ(w.searchBox->text(), "Lyra");
    }
    // Gone with its owner.
    QTest::keyClick(w.searchBox, Qt::Key_F1);
    EXPECT_TRUE(shown.isEmpty());
}

}  // namespace
