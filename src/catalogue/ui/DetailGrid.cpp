#include "catalogue/ui/DetailGrid.h"

#include "catalogue/StarDetails.h"
#include "catalogue/ui/DesignFont.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace {

int textFlags(TDetailGridView::Kind kind) {
    if (kind == TDetailGridView::Kind::Notes)
        return int(Qt::AlignLeft) | int(Qt::AlignTop) | int(Qt::TextWordWrap);
    return int(Qt::AlignLeft) | int(Qt::AlignVCenter) | int(Qt::TextSingleLine);
}

// Draws the text on the grid's ground (white by day) only: a display grid marks no
// selected or focused cell. The row heights of the notes are fitted with the
// same flags and margins, so what is measured is what is drawn.
class DetailCellDelegate : public QStyledItemDelegate {
public:
    DetailCellDelegate(TDetailGridView::Kind kind, QObject* parent) : QStyledItemDelegate(parent), kind_(kind) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        painter->fillRect(option.rect, option.palette.brush(QPalette::Active, QPalette::Base));
        painter->setPen(option.palette.color(QPalette::Active, QPalette::Text));
        painter->setFont(option.font);
        const QRect textRect = option.rect.adjusted(TDetailGridView::TextMargin, 0, -TDetailGridView::TextMargin, 0);
        painter->drawText(textRect, textFlags(kind_), index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    TDetailGridView::Kind kind_;
};

}  // namespace

TDetailGridView::TDetailGridView(Kind kind, QWidget* parent) : QTableWidget(1, 2, parent), kind_(kind) {
    setFont(designFont(QStringLiteral("MS Sans Serif"), 11));
    setItemDelegate(new DetailCellDelegate(kind, this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(kind == Kind::Notes ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setWordWrap(kind == Kind::Notes);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kind == Kind::Notes ? NotesMinimumRowHeight : DataRowHeight);
    cutBack();
}

void TDetailGridView::place(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    setColumnWidths(width);
}

// The caption column takes six tenths of a data grid; the notes give their
// text all but the category's narrow column and room for the scroll bar.
void TDetailGridView::setColumnWidths(int width) {
    if (kind_ == Kind::Notes) {
        const int category = static_cast<int>(std::nearbyint(width * 0.08));
        setColumnWidth(0, category);
        setColumnWidth(1, width - category - 30);
    } else {
        const int caption = static_cast<int>(std::nearbyint(width * 0.6));
        setColumnWidth(0, caption);
        setColumnWidth(1, width - caption - 1);
    }
}

QString TDetailGridView::cellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void TDetailGridView::setCell(int row, int column, const QString& text) {
    if (QTableWidgetItem* cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

void TDetailGridView::cutBack() {
    setRowCount(1);
    setCell(0, 0, QString());
    setCell(0, 1, QString());
    setRowHeight(0, kind_ == Kind::Notes ? NotesMinimumRowHeight : DataRowHeight);
}

void TDetailGridView::showGrid(const catalogue::TDetailGrid& grid) {
    if (grid.rows.empty()) {
        cutBack();
        return;
    }
    setRowCount(static_cast<int>(grid.rows.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const catalogue::TDetailRow& line = grid.rows[static_cast<std::size_t>(row)];
        setCell(row, 0, QString::fromStdString(line.caption));
        setCell(row, 1, QString::fromStdString(line.value));
        setRowHeight(row, kind_ == Kind::Notes ? fittedRowHeight(row) : DataRowHeight);
    }
    scrollToTop();
}

// The height of the wrapped text plus one pixel, never below the minimum.
int TDetailGridView::fittedRowHeight(int row) const {
    const QFontMetrics metrics(font());
    int height = 0;
    for (int column = 0; column < 2; ++column) {
        const int width = std::max(1, columnWidth(column) - 2 * TextMargin);
        const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 100000), textFlags(kind_), cellText(row, column));
        height = std::max(height, bounds.height() + 1);
    }
    return std::max(height, static_cast<int>(NotesMinimumRowHeight));
}
