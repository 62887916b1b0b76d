#include "datasheet/RichText.h"

#include <gtest/gtest.h>

namespace {

using datasheet::LayoutRichText;
using datasheet::TTextLine;

// Every character one unit wide, bold ones two.
double measure(const std::string& text, bool bold) { return static_cast<double>(text.size()) * (bold ? 2 : 1); }

std::string lineText(const TTextLine& line) {
    std::string text;
    for (const auto& run : line.runs) text += (run.bold ? "*" : "") + run.text + "|";
    return text;
}

TEST(RichTextTest, WrapsAndJustifiesAllButTheLastLineOfAParagraph) {
    const auto lines = LayoutRichText("aa bb cc dd ee", 7, measure);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lineText(lines[0]), "aa|bb|");
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].runs[1].x, 5.0);  // stretched to the right edge
    EXPECT_DOUBLE_EQ(lines[2].runs[0].x, 0.0);
    EXPECT_EQ(lineText(lines[2]), "ee|");
}

TEST(RichTextTest, LastLineKeepsPlainBlanks) {
    const auto lines = LayoutRichText("aa bb", 100, measure);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].runs[1].x, 3.0);
}

TEST(RichTextTest, BoldTagsMakeBoldRunsInsideAWord) {
    const auto lines = LayoutRichText("<b>C</b>: x", 100, measure);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lineText(lines[0]), "*C|:|x|");
    EXPECT_DOUBLE_EQ(lines[0].runs[1].x, 2.0);
    EXPECT_DOUBLE_EQ(lines[0].runs[2].x, 4.0);
}

TEST(RichTextTest, LineBreaksMakeParagraphsAndEmptyLinesButNotATrailingLine) {
    const auto lines = LayoutRichText("<b>C</b> a\r\n\r\n<b>N</b> b\r\n", 100, measure);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lineText(lines[0]), "*C|a|");
    EXPECT_TRUE(lines[1].runs.empty());
    EXPECT_EQ(lineText(lines[2]), "*N|b|");
}

TEST(RichTextTest, EmptyTextHasNoLinesAndALongWordStaysWhole) {
    EXPECT_TRUE(LayoutRichText("", 10, measure).empty());
    const auto lines = LayoutRichText("abcdefghijkl x", 5, measure);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lineText(lines[0]), "abcdefghijkl|");
}

}  // namespace
