#include "app/HelpWindow.h"

#include "app/LumarelApplication.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QString builtHelpFile = QStringLiteral(LUMAREL_DATA_FOLDER "/bsc.qch");

struct KeywordCase {
    const char* keyword;
    const char* page;
};

class HelpKeywordTest : public testing::TestWithParam<KeywordCase> {};

TEST_P(HelpKeywordTest, ShowsThePageOfTheKeywordOrTheErrorPage) {
    QTemporaryDir collection;
    THelpWindow window(builtHelpFile, collection.filePath(QStringLiteral("bsc.qhc")));
    window.showKeyword(QString::fromUtf8(GetParam().keyword));
    EXPECT_EQ(window.currentPage().fileName(), QString::fromLatin1(GetParam().page))
        << window.currentPage().toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Keywords, HelpKeywordTest,
                         testing::Values(KeywordCase{"Searching", "searching.html"},
                                         KeywordCase{"Bright Star Catalogue", "index.html"},
                                         KeywordCase{"No such topic", "error.html"},
                                         KeywordCase{"", "error.html"}));

TEST(HelpWindow, MissingOrDamagedHelpFileIsReportedByName) {
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("bsc.qch"));
    try {
        THelpWindow window(missing, folder.filePath(QStringLiteral("bsc.qhc")));
        FAIL() << "a missing help file was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing.toStdString()), std::string::npos);
    }
    QFile damaged(missing);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a help file");
    damaged.close();
    EXPECT_THROW(THelpWindow(missing, folder.filePath(QStringLiteral("other.qhc"))),
                 std::runtime_error);
}

struct HelpLink {
    QString href;
    int position;  // of the link text in the page
};

// The links of the page on show, in the order of the page.
QList<HelpLink> linksOnPage(const QTextBrowser& browser) {
    QList<HelpLink> links;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                links.append({format.anchorHref(), fragment.fragment().position()});
        }
    return links;
}

// Clicks the middle of the link's first character, as a reader does.
void clickLink(QTextBrowser& browser, const HelpLink& link) {
    QTextCursor cursor(browser.document());
    cursor.setPosition(link.position);
    browser.setTextCursor(cursor);
    browser.ensureCursorVisible();
    cursor.setPosition(link.position + 1);
    const QRect after = browser.cursorRect(cursor);
    cursor.setPosition(link.position);
    const QRect before = browser.cursorRect(cursor);
    const QPoint middle((before.left() + after.left()) / 2, before.center().y());
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, middle);
}

// A help window over the built help file, its index in a folder of its own.
class HelpPagesTest : public testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<THelpWindow>(builtHelpFile);
        window_->showKeyword(QStringLiteral("Bright Star Catalogue"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_EQ(window_->currentPage().fileName(), QStringLiteral("index.html"));
    }

    std::unique_ptr<THelpWindow> window_;
};

// Every link of the contents page shows its page in the help window; Back
// returns to the contents, Forward goes to the page again.
TEST_F(HelpPagesTest, ContentsLinksOpenInTheWindowWithBackAndForward) {
    const QUrl contents = window_->currentPage();
    const QList<HelpLink> links = linksOnPage(*window_->browser());
    ASSERT_GE(links.size(), 4);
    EXPECT_FALSE(window_->backButton()->isEnabled());
    for (const HelpLink& link : links) {
        clickLink(*window_->browser(), link);
        const QUrl expected = contents.resolved(QUrl(link.href));
        EXPECT_EQ(window_->currentPage(), expected) << link.href.toStdString();
        EXPECT_NE(window_->browser()->toPlainText().size(), 0) << link.href.toStdString();
        ASSERT_TRUE(window_->backButton()->isEnabled()) << link.href.toStdString();
        QTest::mouseClick(window_->backButton(), Qt::LeftButton);
        EXPECT_EQ(window_->currentPage(), contents) << link.href.toStdString();
        ASSERT_TRUE(window_->forwardButton()->isEnabled()) << link.href.toStdString();
        QTest::mouseClick(window_->forwardButton(), Qt::LeftButton);
        EXPECT_EQ(window_->currentPage(), expected) << link.href.toStdString();
        QTest::mouseClick(window_->backButton(), Qt::LeftButton);
    }
}

// Receives the addresses the window hands to the desktop.
class DesktopCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

TEST_F(HelpPagesTest, WebAndMailLinksGoToTheDesktop) {
    DesktopCatcher catcher;
    for (const char* scheme : {"https", "mailto"}) QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    const QUrl contents = window_->currentPage();
    emit window_->browser()->anchorClicked(QUrl(QStringLiteral("https://example.org/sky")));
    emit window_->browser()->anchorClicked(QUrl(QStringLiteral("mailto:someone@example.org")));
    for (const char* scheme : {"https", "mailto"}) QDesktopServices::unsetUrlHandler(scheme);
    EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/sky")),
                                           QUrl(QStringLiteral("mailto:someone@example.org"))}));
    EXPECT_EQ(window_->currentPage(), contents);

    // Without a program for them (none on the offscreen platform, nor on a
    // desktop without xdg-open) the window says so.
    auto& application = *static_cast<LumarelApplication*>(QCoreApplication::instance());
    QStringList reported;
    application.setErrorReporter([&](const QString& message) { reported << message; });
    emit window_->browser()->anchorClicked(QUrl(QStringLiteral("https://example.org/sky")));
    application.setErrorReporter(showErrorMessageBox);
    EXPECT_EQ(reported, QStringList{"No program to open \"https://example.org/sky\" was found. Install a program "
                                    "for it and the desktop's opener (the package xdg-utils)."});
    EXPECT_EQ(window_->currentPage(), contents);
}

// F1 in a modal dialog: the help must take the mouse while the dialog is
// open (a window of its own would be blocked by it), and be a window of its
// own again afterwards.
TEST(HelpOverModalDialogTest, TakesTheMouseWhileTheDialogIsOpen) {
    auto help = std::make_unique<THelpWindow>(builtHelpFile);
    QDialog dialog;
    QUrl afterBack;
    QTimer::singleShot(0, &dialog, [&] {
        KeepUsableOverModalDialog(*help);
        help->showKeyword(QStringLiteral("Bright Star Catalogue"));
        help->showKeyword(QStringLiteral("PDF data sheet"));
        if (!QTest::qWaitForWindowExposed(help.get())) return dialog.reject();
        // A click as the window system delivers it, which a blocked window
        // never receives.
        QToolButton* back = help->backButton();
        const QPoint inWindow = back->mapTo(help.get(), back->rect().center());
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, inWindow);
        afterBack = help->currentPage();
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(afterBack.fileName().toStdString(), "index.html");
    KeepUsableOverModalDialog(*help);
    EXPECT_EQ(help->parentWidget(), nullptr);
    EXPECT_TRUE(help->isWindow());
}

}  // namespace

#include "HelpWindowTest.moc"
