#include "chart/window/ChartNavPanel.h"

#include <QCompleter>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int PanelWidth = 82;
constexpr int PanelHeight = 93;
constexpr int CaptionHeight = 16;
constexpr int RepeatInterval = 10;

QStringList viewAngleChoices() {
    return {"180° 00'", "150° 00'", "120° 00'", "90° 00'", "60° 00'", "45° 00'", "30° 00'", "20° 00'",
            "15° 00'",  "10° 00'",  "7° 30'",   "6° 00'",  "5° 00'",  "4° 00'",  "3° 00'",  "2° 00'"};
}

}  // namespace

TChartNavPanel::TChartNavPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("ControlPanel");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);

    auto* caption = new QLabel("Nav/Zoom", this);
    caption->setFixedHeight(CaptionHeight);
    caption->setStyleSheet("background: palette(highlight); color: palette(highlighted-text); padding-left: 2px;");
    caption->installEventFilter(this);
    collapseButton_ = new QToolButton(this);
    collapseButton_->setObjectName("CollapseButton");
    collapseButton_->setText("_");
    collapseButton_->setFixedSize(CaptionHeight, CaptionHeight);
    connect(collapseButton_, &QToolButton::clicked, this, [this] { SetCollapsed(!collapsed_); });
    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->setSpacing(0);
    captionRow->addWidget(caption, 1);
    captionRow->addWidget(collapseButton_);

    body_ = new QWidget(this);
    auto* grid = new QGridLayout(body_);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(0);
    SBIncLatVP = makeButton("▲", "SBIncLatVP", 400);
    SBDecLatVP = makeButton("▼", "SBDecLatVP", 400);
    SBDecLonVP = makeButton("◀", "SBDecLonVP", 400);
    SBIncLonVP = makeButton("▶", "SBIncLonVP", 400);
    SBGoTo = makeButton("G", "SBGoTo", 1000);
    SBZoomIn = makeButton("+", "SBZoomIn", 400);
    SBZoomOut = makeButton("−", "SBZoomOut", 400);
    TBView = makeButton("…", "TBView", 400);
    EViewAngle = new QLineEdit(body_);
    EViewAngle->setObjectName("EViewAngle");
    auto* completer = new QCompleter(viewAngleChoices(), EViewAngle);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    EViewAngle->setCompleter(completer);
    EViewAngle->installEventFilter(this);
    grid->addWidget(SBIncLatVP, 0, 1);
    grid->addWidget(SBDecLonVP, 1, 0);
    grid->addWidget(SBGoTo, 1, 1);
    grid->addWidget(SBIncLonVP, 1, 2);
    grid->addWidget(SBDecLatVP, 2, 1);
    grid->addWidget(SBZoomIn, 0, 3);
    grid->addWidget(SBZoomOut, 2, 3);
    grid->addWidget(EViewAngle, 3, 0, 1, 3);
    grid->addWidget(TBView, 3, 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addLayout(captionRow);
    layout->addWidget(body_);
    resize(PanelWidth, PanelHeight);
    setMinimumWidth(PanelWidth);
}

QToolButton* TChartNavPanel::makeButton(const QString& text, const QString& name, int firstDelay) {
    auto* button = new QToolButton(body_);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(firstDelay);
    button->setAutoRepeatInterval(RepeatInterval);
    button->setFixedSize(20, 20);
    return button;
}

void TChartNavPanel::SetCollapsed(bool collapsed) {
    collapsed_ = collapsed;
    body_->setVisible(!collapsed);
    collapseButton_->setText(collapsed ? "□" : "_");
    adjustSize();
}

bool TChartNavPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EViewAngle) {
        if (event->type() == QEvent::FocusOut) emit viewAngleEdited();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit viewAngleEdited();
                return true;
            }
        }
        return false;
    }
    // The caption moves the panel within the chart.
    if (event->type() == QEvent::MouseButtonPress) {
        mousePressEvent(static_cast<QMouseEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        mouseMoveEvent(static_cast<QMouseEvent*>(event));
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void TChartNavPanel::mousePressEvent(QMouseEvent* event) {
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void TChartNavPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    QPoint target = event->globalPosition().toPoint() - dragOffset_;
    if (parentWidget()) {
        target.setX(std::clamp(target.x(), 0, std::max(0, parentWidget()->width() - width())));
        target.setY(std::clamp(target.y(), 0, std::max(0, parentWidget()->height() - height())));
    }
    move(target);
}
