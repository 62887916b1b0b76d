#include "datasheet/SheetLayout.h"

#include <gtest/gtest.h>

namespace {

using datasheet::DesignedPictureArea;
using datasheet::FlowBottom;
using datasheet::LayOutSheet;
using datasheet::MinPictureHeight;
using datasheet::NotesBoxTop;
using datasheet::PictureGap;
using datasheet::TArea;
using datasheet::TFlowHeights;
using datasheet::TNotesPart;
using datasheet::TSheetPageLayout;

// Round heights make the page positions easy to follow: a box of n lines is
// 4n + 2.64 high, so with the legend the text of one page ends at
// 39.2 + 4n + 2.64 + 1.8 + 10 = 53.64 + 4n.
constexpr double LineHeight = 4.0;
constexpr double LegendHeight = 10.0;

TFlowHeights Heights(int lines, bool picture = true) {
    return {.notesLines = lines, .notesLineHeight = LineHeight, .legendHeight = LegendHeight, .picture = picture};
}

double TextEnd(int lines) { return 53.64 + 4.0 * lines; }

TArea PictureBelow(double textEnd) {
    const double top = textEnd + PictureGap;
    return {DesignedPictureArea.x, top, DesignedPictureArea.w, FlowBottom - top};
}

void ExpectNear(const TSheetPageLayout& actual, const TSheetPageLayout& expected, const std::string& what) {
    ASSERT_EQ(actual.notes.has_value(), expected.notes.has_value()) << what;
    if (expected.notes) {
        EXPECT_EQ(actual.notes->firstLine, expected.notes->firstLine) << what;
        EXPECT_EQ(actual.notes->lineCount, expected.notes->lineCount) << what;
        EXPECT_NEAR(actual.notes->top, expected.notes->top, 1e-9) << what;
        EXPECT_NEAR(actual.notes->height, expected.notes->height, 1e-9) << what;
    }
    ASSERT_EQ(actual.legendTop.has_value(), expected.legendTop.has_value()) << what;
    if (expected.legendTop) {
        EXPECT_NEAR(*actual.legendTop, *expected.legendTop, 1e-9) << what;
    }
    ASSERT_EQ(actual.picture.has_value(), expected.picture.has_value()) << what;
    if (expected.picture) {
        EXPECT_NEAR(actual.picture->x, expected.picture->x, 1e-9) << what;
        EXPECT_NEAR(actual.picture->y, expected.picture->y, 1e-9) << what;
        EXPECT_NEAR(actual.picture->w, expected.picture->w, 1e-9) << what;
        EXPECT_NEAR(actual.picture->h, expected.picture->h, 1e-9) << what;
    }
}

struct TLayoutCase {
    const char* name;
    TFlowHeights heights;
    std::vector<TSheetPageLayout> pages;
};

TNotesPart Box(int first, int count) { return {first, count, NotesBoxTop, std::max(7.0, 4.0 * count + 2.64)}; }

TEST(SheetLayoutTest, PictureMovesShrinksThenNotesContinueOnANewPage) {
    const TLayoutCase cases[] = {
        {"no notes: the designed sheet", Heights(0), {{Box(0, 0), 39.2 + 7 + 1.8, DesignedPictureArea}}},
        {"one line in the box's least height", Heights(1), {{Box(0, 1), 39.2 + 7 + 1.8, DesignedPictureArea}}},
        // 53.64 + 4 * 27 = 161.64 leaves the gap above the picture at 166.
        {"last designed sheet", Heights(27), {{Box(0, 27), 39.2 + 110.64 + 1.8, DesignedPictureArea}}},
        {"text reaches into the gap", Heights(28), {{Box(0, 28), 39.2 + 114.64 + 1.8, PictureBelow(TextEnd(28))}}},
        // 276 - (217.64 + 1.8) = 56.56 is still at least half the designed 110.
        {"smallest picture", Heights(41), {{Box(0, 41), 39.2 + 166.64 + 1.8, PictureBelow(TextEnd(41))}}},
        {"picture alone on a second page",
         Heights(42),
         {{Box(0, 42), 39.2 + 170.64 + 1.8, std::nullopt}, {std::nullopt, std::nullopt, DesignedPictureArea}}},
        // A box of 58 lines ends at 273.84, the legend would end past 276.
        {"legend moves on with the picture",
         Heights(58),
         {{Box(0, 58), std::nullopt, std::nullopt}, {std::nullopt, NotesBoxTop, DesignedPictureArea}}},
        {"notes continue on the second page",
         Heights(70),
         {{Box(0, 58), std::nullopt, std::nullopt}, {Box(58, 12), 39.2 + 50.64 + 1.8, DesignedPictureArea}}},
        {"second page shrinks the picture",
         Heights(90),
         {{Box(0, 58), std::nullopt, std::nullopt}, {Box(58, 32), 39.2 + 130.64 + 1.8, PictureBelow(TextEnd(32))}}},
        {"third page for the picture",
         Heights(100),
         {{Box(0, 58), std::nullopt, std::nullopt},
          {Box(58, 42), 39.2 + 170.64 + 1.8, std::nullopt},
          {std::nullopt, std::nullopt, DesignedPictureArea}}},
        {"no picture: notes fill the page", Heights(41, false), {{Box(0, 41), 39.2 + 166.64 + 1.8, std::nullopt}}},
        {"no picture: longest one-page notes",
         Heights(55, false),
         {{Box(0, 55), 39.2 + 222.64 + 1.8, std::nullopt}}},
        {"no picture: legend on the second page",
         Heights(58, false),
         {{Box(0, 58), std::nullopt, std::nullopt}, {std::nullopt, NotesBoxTop, std::nullopt}}},
    };
    for (const TLayoutCase& c : cases) {
        const auto pages = LayOutSheet(c.heights);
        ASSERT_EQ(pages.size(), c.pages.size()) << c.name;
        for (std::size_t i = 0; i < pages.size(); ++i)
            ExpectNear(pages[i], c.pages[i], std::string(c.name) + ", page " + std::to_string(i + 1));
    }
}

// For every length of notes: each line once and in order, no text below the
// flow's bottom, nothing drawn over the picture, never a picture below the
// least height, and the designed picture unless the text comes near it.
TEST(SheetLayoutTest, NothingOverlapsOrGoesMissingForAnyLengthOfNotes) {
    for (const bool picture : {true, false}) {
        for (int lines = 0; lines <= 250; ++lines) {
            const std::string what = std::to_string(lines) + " lines" + (picture ? "" : ", no picture");
            const auto pages = LayOutSheet(Heights(lines, picture));
            int nextLine = 0, legends = 0, pictures = 0;
            for (const TSheetPageLayout& page : pages) {
                double textEnd = 0;
                if (page.notes) {
                    EXPECT_EQ(page.notes->firstLine, nextLine) << what;
                    nextLine += page.notes->lineCount;
                    textEnd = page.notes->top + page.notes->height;
                }
                if (page.legendTop) {
                    ++legends;
                    EXPECT_EQ(nextLine, lines) << what << ": legend before the notes end";
                    EXPECT_GE(*page.legendTop, textEnd) << what;
                    textEnd = *page.legendTop + LegendHeight;
                }
                EXPECT_LE(textEnd, FlowBottom + 1e-9) << what;
                if (page.picture) {
                    ++pictures;
                    EXPECT_GE(page.picture->y, textEnd + PictureGap - 1e-9) << what;
                    EXPECT_GE(page.picture->h, MinPictureHeight) << what;
                    EXPECT_LE(page.picture->y + page.picture->h, FlowBottom + 1e-9) << what;
                    if (textEnd + PictureGap <= DesignedPictureArea.y) {
                        EXPECT_EQ(*page.picture, DesignedPictureArea) << what;
                    }
                }
            }
            EXPECT_EQ(nextLine, lines) << what;
            EXPECT_EQ(legends, 1) << what;
            EXPECT_EQ(pictures, picture ? 1 : 0) << what;
        }
    }
}

}  // namespace
