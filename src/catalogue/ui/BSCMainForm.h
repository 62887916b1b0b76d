#pragma once

#include <QWidget>

// The application's main window: the catalogue result grid, the search box
// and the detail panel of the selected star. Closing it ends the program.
class TBSCMainForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 774;
    static constexpr int ClientHeight = 437;

    explicit TBSCMainForm(QWidget* parent = nullptr);

    static QString caption();
};
