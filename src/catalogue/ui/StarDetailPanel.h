#pragma once

#include <QFrame>

class QLabel;
class QToolButton;
class TDetailGridView;

namespace catalogue {
struct TDetailGrid;
struct TStarDetails;
}

// The right half of the main window: the selected star's name, its other
// designations and the four grids of position, photometry, double/multiple
// data and notes. It also carries the chart window's toggle button.
class TStarDetailPanel : public QFrame {
    Q_OBJECT
public:
    explicit TStarDetailPanel(QWidget* parent = nullptr);

    // Title, other names and the three data grids; the notes are cut back to
    // one empty row until showNotes brings the star's lines.
    void showDetails(const catalogue::TStarDetails& details);
    void showNotes(const catalogue::TDetailGrid& notes);

    QLabel* titleLabel() const { return LblStarName; }
    QLabel* otherNamesLabel() const { return LblOtherNames; }
    TDetailGridView* positionGrid() const { return SGPosition; }
    TDetailGridView* photometryGrid() const { return SGPhotometry; }
    TDetailGridView* multipleGrid() const { return SGMultiple; }
    TDetailGridView* notesGrid() const { return SGNotes; }
    QToolButton* chartButton() const { return SBStarChart; }

private:
    QLabel* addHeading(const char* name, const char* text, int left, int top);

    QLabel* LblStarName = nullptr;
    QLabel* LblOtherNames = nullptr;
    TDetailGridView* SGPosition = nullptr;
    TDetailGridView* SGPhotometry = nullptr;
    TDetailGridView* SGMultiple = nullptr;
    TDetailGridView* SGNotes = nullptr;
    QToolButton* SBStarChart = nullptr;
};
