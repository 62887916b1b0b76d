#pragma once

#include <optional>
#include <vector>

// Where the parts of the data sheet that grow with the star's notes go: the
// notes box, the legend below it and the chart picture. The notes box takes
// the height of its text; when notes and legend reach the picture, the
// picture moves down and shrinks, and when even that leaves it too small the
// notes continue on a further page. All lengths in millimetres from the
// top-left corner of the A4 sheet.

namespace datasheet {

struct TArea {
    double x = 0, y = 0, w = 0, h = 0;

    bool operator==(const TArea&) const = default;
};

inline constexpr double NotesHeadingTop = 33.0;
inline constexpr double NotesBoxX = 93.2;
inline constexpr double NotesBoxTop = 39.2;
inline constexpr double NotesBoxWidth = 99.0;
inline constexpr double NotesBoxMinHeight = 7.0;
inline constexpr double NotesMarginX = 1.85;
inline constexpr double NotesMarginY = 1.32;
inline constexpr double LegendX = 93.0;
inline constexpr double LegendWidth = 99.0;
inline constexpr double LegendGap = 1.8;  // from the notes box's lower edge

// The picture's place when the notes leave it room, scaled to fit with its
// aspect kept and centred.
inline constexpr TArea DesignedPictureArea{18.0, 166.0, 174.6, 110.0};
// Text closer to the picture than this reads as part of the chart.
inline constexpr double PictureGap = 1.8;
// Nothing that flows may pass the designed picture's lower edge: the credit
// line follows 1 mm below.
inline constexpr double FlowBottom = DesignedPictureArea.y + DesignedPictureArea.h;
// Half the designed height: the chart's labels are then about 1 mm high,
// the smallest that still reads on paper.
inline constexpr double MinPictureHeight = DesignedPictureArea.h / 2;

// What the layout needs of the texts, as the writer measured them.
struct TFlowHeights {
    int notesLines = 0;          // lines of the notes as wrapped in the box
    double notesLineHeight = 0;  // of one notes line
    double legendHeight = 0;     // of the whole legend
    bool picture = false;        // a chart picture is to be placed
};

// The lines of the notes box that one page shows.
struct TNotesPart {
    int firstLine = 0;
    int lineCount = 0;
    double top = 0;
    double height = 0;  // of the box, margins included

    bool operator==(const TNotesPart&) const = default;
};

struct TSheetPageLayout {
    std::optional<TNotesPart> notes;  // always on the first page, even when empty
    std::optional<double> legendTop;
    std::optional<TArea> picture;     // the area the picture is fitted into

    bool operator==(const TSheetPageLayout&) const = default;
};

// One entry per page; the first page is the sheet itself, any further one a
// continuation with the rest of the notes, the legend and the picture where
// they did not fit before.
std::vector<TSheetPageLayout> LayOutSheet(const TFlowHeights& heights);

// The height of a notes box with so many lines: text and margins, never less
// than the designed height.
double NotesBoxHeight(int lines, double lineHeight);

}  // namespace datasheet
