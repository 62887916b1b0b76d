#include "app/LumarelApplication.h"
#include "catalogue/ui/BSCMainForm.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A widget whose key handler fails, as a handler meeting bad data would.
class FailingWidget : public QWidget {
protected:
    void keyPressEvent(QKeyEvent*) override { throw std::runtime_error("The file is damaged."); }
};

LumarelApplication& application() { return *static_cast<LumarelApplication*>(qApp); }

TEST(LumarelApplication, ExceptionFromAnEventHandlerReachesTheErrorReport) {
    LumarelApplication& app = application();
    QStringList reports;
    app.setErrorReporter([&reports](const QString& message) { reports << message; });
    FailingWidget widget;
    widget.show();
    QTest::keyClick(&widget, Qt::Key_A);
    QTest::keyClick(&widget, Qt::Key_B);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports.front(), QStringLiteral("The file is damaged."));
    EXPECT_TRUE(widget.isVisible());
}

// The title is the application's name. A display name would be appended by
// the desktop to every window caption ("Star Chart — Lumarel"); without one,
// the display name follows the application's name, which shows it is unset.
TEST(LumarelApplication, CarriesTheTitleWithoutADisplayNameForCaptions) {
    LumarelApplication& app = application();
    EXPECT_EQ(app.applicationName(), QStringLiteral("Lumarel"));
    EXPECT_EQ(app.applicationDisplayName(), QStringLiteral("Lumarel"));
    app.setApplicationName(QStringLiteral("Probe"));
    const QString followed = app.applicationDisplayName();
    app.setApplicationName(QStringLiteral("Lumarel"));
    EXPECT_EQ(followed, QStringLiteral("Probe"));
}

TEST(BSCMainForm, HasTheFixedFrameAndCaption) {
    application();
    // A data folder of its own, so the settings file lands there.
    QTemporaryDir dataFolder;
    TBSCMainForm form(dataFolder.path().toStdString() + "/");
    EXPECT_EQ(form.size(), QSize(774, 437));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("The Bright Star Catalogue, 5th Revised Ed. (Preliminary Version) "
                             "(Quellard+, 1991) - Lumarel"));
}

}  // namespace
