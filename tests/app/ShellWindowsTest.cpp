/*
 * Tests the small shell windows and helpers. The progress form must start empty and follow the
 * message and position it is given. The splash screen must close when the panel, the product label
 * or the credits label is clicked, but not the icon or the version label. Its fixed size, title
 * and credit text are checked, and so is the version line built from a program file. Version info
 * read from a file that is not the program has no version, and a path that does not exist has no
 * type name.
 */
#include "app/FileVersionInfo.h"
#include "app/ProgressForm.h"
#include "app/SplashScreen.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The bar begins at 0 with the default message. Setting position 40 a second time must leave the
// position at 40.
TEST(ProgressForm, StartsAtZeroAndFollowsMessageAndPosition) {
    TProgressForm form;
    auto* bar = form.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(form.size(), QSize(234, 33));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(form.message(), QStringLiteral("Creating plot. Please wait."));
    form.SetMessage(QStringLiteral("Loading faint stars"));
    form.SetPosition(40);
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(form.message(), QStringLiteral("Loading faint stars"));
    form.SetPosition(40);
    EXPECT_EQ(form.position(), 40);
}

// One splash child, found by its object name, and whether a left click on it should hide the
// splash.
struct ClickCase {
    const char* target;
    bool closes;
};

class SplashClickTest : public testing::TestWithParam<ClickCase> {};

// The test waits until the window is exposed so that the click reaches a shown widget. "Panel" is
// looked up as any QWidget, and every other target as a QLabel.
TEST_P(SplashClickTest, ClosesOnlyOnPanelProductNameAndText) {
    TSplashScreen splash;
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    QWidget* target = GetParam().target == std::string("Panel")
                          ? splash.findChild<QWidget*>(QStringLiteral("Panel"))
                          : splash.findChild<QLabel*>(QString::fromLatin1(GetParam().target));
    ASSERT_NE(target, nullptr) << GetParam().target;
    // Bottom-right corner: on the text label that is plain text, not the link.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() - 2, target->height() - 2));
    // A click that closes the splash hides it, so the splash is visible exactly when the case does
    // not close.
    EXPECT_EQ(splash.isVisible(), !GetParam().closes) << GetParam().target;
}

INSTANTIATE_TEST_SUITE_P(Targets, SplashClickTest,
                         testing::Values(ClickCase{"Panel", true}, ClickCase{"LabelProduct", true},
                                         ClickCase{"HTMLLabel", true},
                                         ClickCase{"ImageIcon", false},
                                         ClickCase{"LabelVersion", false}));

// aboutHtml is static, so the credit text is checked without going through a shown window.
TEST(SplashScreen, ShowsTitleVersionLineAndCredits) {
    TSplashScreen splash;
    EXPECT_EQ(splash.size(), QSize(280, 246));
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("LabelProduct"))->text(),
              QStringLiteral("Lumarel"));
    const QString html = TSplashScreen::aboutHtml();
    EXPECT_TRUE(html.contains(QStringLiteral(
        "The Bright Star Catalogue, 5th Revised Edition (Preliminary Version) (Quellard+, 1991) "
        "as distributed by the Astronomical Data Center at NASA Goddard Space Flight Center.")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("For further information and updates please visit our website at <a ")));
}

// The program file is the command-line build in the data folder. The line must be "v", dotted
// digits, two spaces and a date in parentheses in the form YYYY-MM-DD, and nothing else.
TEST(SplashScreen, VersionLineNamesVersionAndFileDate) {
    const QString program = QStringLiteral(LUMAREL_DATA_FOLDER "/lumarel-cli");
    const QString line = TSplashScreen::versionLine(program);
    EXPECT_TRUE(line.startsWith(QStringLiteral("v0."))) << line.toStdString();
    EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("^v[0-9.]+  \\(\\d{4}-\\d\\d-\\d\\d\\)$"))))
        << line.toStdString();
}

// A system shell gets a type name but no file version. A missing path leaves even the type name
// empty.
TEST(FileVersionInfo, OtherFilesHaveNoVersion) {
    const TFileVersionInfo info = ReadFileVersionInfo(QStringLiteral("/bin/sh"));
    EXPECT_TRUE(info.FileVersion.isEmpty());
    EXPECT_FALSE(info.TypeName.isEmpty());
    EXPECT_TRUE(ReadFileVersionInfo(QStringLiteral("/no/such/file")).TypeName.isEmpty());
}

}  // namespace
