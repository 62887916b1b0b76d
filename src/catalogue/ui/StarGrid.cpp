#include "catalogue/ui/StarGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>

TStarGrid::TStarGrid(QWidget* parent) : QTableView(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWordWrap(false);
    setSortingEnabled(false);  // a header click re-runs the statement instead
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(19);
    verticalHeader()->setDefaultSectionSize(19);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    QFont headerFont = horizontalHeader()->font();
    headerFont.setBold(true);
    horizontalHeader()->setFont(headerFont);
}

void TStarGrid::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // A sideways turn is no wheel notch of the list.
    if (!hasFocus() || (delta.y() == 0 && delta.x() != 0)) {
        QTableView::wheelEvent(event);
        return;
    }
    QKeyEvent key(QEvent::KeyPress, delta.y() > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
    keyPressEvent(&key);
    event->accept();
}
