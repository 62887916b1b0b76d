#include "app/HelpWindow.h"

#include <QTemporaryDir>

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

}  // namespace
