#pragma once

#include <QTableView>

// The main window's result grid: read-only, whole rows selected. While it
// has the focus, each turn of the mouse wheel moves the selection by one row
// (up when turned away from the user) instead of scrolling the page.
class TStarGrid : public QTableView {
    Q_OBJECT
public:
    explicit TStarGrid(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
