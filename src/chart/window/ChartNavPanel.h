#pragma once

#include <QFrame>
#include <QPoint>

class QLineEdit;
class QToolButton;
class QWidget;

// The floating "Nav/Zoom" panel over the chart: pan arrows, go-to, zoom
// buttons and the field-of-view box. Moved by its caption, collapsed to the
// caption by its button. All buttons repeat while held.
class TChartNavPanel : public QFrame {
    Q_OBJECT
public:
    explicit TChartNavPanel(QWidget* parent);

    QToolButton* SBIncLatVP;
    QToolButton* SBDecLatVP;
    QToolButton* SBDecLonVP;
    QToolButton* SBIncLonVP;
    QToolButton* SBGoTo;
    QToolButton* SBZoomIn;
    QToolButton* SBZoomOut;
    QLineEdit* EViewAngle;
    QToolButton* TBView;

    bool Collapsed() const { return collapsed_; }
    void SetCollapsed(bool collapsed);

signals:
    // Enter in the field-of-view box or leaving it.
    void viewAngleEdited();
    // "G" and "…": once per press, however long the button is held.
    void goToRequested();
    void viewRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // A repeating button in a cell of the button grid (column, row).
    QToolButton* makeButton(const QString& text, const QString& name, int firstDelay, QPoint cell);

    QWidget* body_;
    QToolButton* collapseButton_;
    bool collapsed_ = false;
    QPoint dragOffset_;
};
