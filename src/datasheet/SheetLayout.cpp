#include "datasheet/SheetLayout.h"

#include <algorithm>
#include <cmath>

namespace datasheet {

namespace {

// Lines of a notes box that starts at top and ends above the flow's bottom;
// at least one, so that every page moves the notes on.
int linesFitting(double top, double lineHeight) {
    const double room = FlowBottom - top - 2 * NotesMarginY;
    if (lineHeight <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor(room / lineHeight)));
}

// The picture below text ending at textEnd (nothing when the page has no
// text): at its designed place while that stays clear of the text, else moved
// down and shrunk to the room left, as long as that room is not too small.
std::optional<TArea> pictureBelow(std::optional<double> textEnd) {
    if (!textEnd || *textEnd + PictureGap <= DesignedPictureArea.y) return DesignedPictureArea;
    const double top = *textEnd + PictureGap;
    const double height = FlowBottom - top;
    if (height < MinPictureHeight) return std::nullopt;
    return TArea{DesignedPictureArea.x, top, DesignedPictureArea.w, height};
}

}  // namespace

double NotesBoxHeight(int lines, double lineHeight) {
    const double textHeight = static_cast<double>(lines) * lineHeight;
    return std::max(NotesBoxMinHeight, textHeight + 2 * NotesMarginY);
}

std::vector<TSheetPageLayout> LayOutSheet(const TFlowHeights& heights) {
    std::vector<TSheetPageLayout> pages;
    int nextLine = 0;
    bool legendPlaced = false;
    bool picturePlaced = !heights.picture;
    while (pages.empty() || nextLine < heights.notesLines || !legendPlaced || !picturePlaced) {
        TSheetPageLayout page;
        std::optional<double> textEnd;
        const int remaining = heights.notesLines - nextLine;
        if (pages.empty() || remaining > 0) {
            const int count = std::min(remaining, linesFitting(NotesBoxTop, heights.notesLineHeight));
            page.notes = TNotesPart{nextLine, count, NotesBoxTop, NotesBoxHeight(count, heights.notesLineHeight)};
            nextLine += count;
            textEnd = NotesBoxTop + page.notes->height;
        }
        if (nextLine == heights.notesLines && !legendPlaced) {
            const double top = textEnd ? *textEnd + LegendGap : NotesBoxTop;
            // A legend that starts a page is placed even if it were too long for it.
            if (!textEnd || top + heights.legendHeight <= FlowBottom) {
                page.legendTop = top;
                textEnd = top + heights.legendHeight;
                legendPlaced = true;
            }
        }
        if (legendPlaced && !picturePlaced) {
            page.picture = pictureBelow(textEnd);
            picturePlaced = page.picture.has_value();
        }
        pages.push_back(page);
    }
    return pages;
}

}  // namespace datasheet
