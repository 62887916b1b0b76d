#pragma once

#include <QLabel>

// A one-line label that never asks for the width of its text: it takes the
// width its layout gives and ends a text that does not fit with "…". text()
// keeps the whole text.
class TElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit TElidedLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The text as it is drawn in the present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
