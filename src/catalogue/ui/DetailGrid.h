#pragma once

#include <QTableWidget>

namespace catalogue {
struct TDetailGrid;
}

// One of the detail panel's small string grids: a caption column and a value
// column, no headers, no grid lines, no selection or focus mark. Data grids
// have rows of 17 pixels; the notes grid wraps its values and fits each
// row's height to its text.
class TDetailGridView : public QTableWidget {
    Q_OBJECT
public:
    enum class Kind { Data, Notes };

    TDetailGridView(Kind kind, QWidget* parent = nullptr);

    // Place and size in the panel; the column widths follow the width.
    void place(int left, int top, int width, int height);

    // Cut back to one row with both cells empty.
    void cutBack();
    // Shows the grid's rows (at least one).
    void showGrid(const catalogue::TDetailGrid& grid);

    QString caption(int row) const { return cellText(row, 0); }
    QString value(int row) const { return cellText(row, 1); }
    QString cellText(int row, int column) const;

    static constexpr int DataRowHeight = 17;
    static constexpr int NotesMinimumRowHeight = 15;
    // Blank space left and right of a cell's text.
    static constexpr int TextMargin = 2;

private:
    void setColumnWidths(int width);
    void setCell(int row, int column, const QString& text);
    int fittedRowHeight(int row) const;

    Kind kind_;
};
