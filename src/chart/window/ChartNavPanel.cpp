#include "chart/window/ChartNavPanel.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

namespace {

constexpr int PanelWidth = 82;
constexpr int PanelHeight = 93;
constexpr int Border = 1;
constexpr int ContentWidth = PanelWidth - 2 * Border;
constexpr int CaptionHeight = 16;
constexpr int ButtonSize = 20;  // four columns fill the width
// What the caption and three rows of buttons leave for the field-of-view box.
constexpr int BottomRowHeight = PanelHeight - 2 * Border - CaptionHeight - 3 * ButtonSize;
constexpr int RepeatInterval = 10;
constexpr int SmallFontPixels = 11;

QStringList viewAngleChoices() {
    return {"180° 00'", "150° 00'", "120° 00'", "90° 00'", "60° 00'", "45° 00'", "30° 00'", "20° 00'",
            "15° 00'",  "10° 00'",  "7° 30'",   "6° 00'",  "5° 00'",  "4° 00'",  "3° 00'",  "2° 00'"};
}

}  // namespace

TChartNavPanel::TChartNavPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("ControlPanel");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(Border);
    setAutoFillBackground(true);
    // A small font, as the panel's size is small and fixed.
    QFont small = font();
    small.setPixelSize(SmallFontPixels);
    setFont(small);

    // Fixed places rather than layouts: the panel keeps its designed size
    // whatever the style's preferred sizes of its controls are.
    auto* caption = new QLabel("Nav/Zoom", this);
    caption->setGeometry(Border, Border, ContentWidth - CaptionHeight, CaptionHeight);
    caption->setStyleSheet("background: palette(highlight); color: palette(highlighted-text); padding-left: 2px;");
    caption->installEventFilter(this);
    collapseButton_ = new QToolButton(this);
    collapseButton_->setObjectName("CollapseButton");
    collapseButton_->setText("_");
    collapseButton_->setGeometry(Border + ContentWidth - CaptionHeight, Border, CaptionHeight, CaptionHeight);
    connect(collapseButton_, &QToolButton::clicked, this, [this] { SetCollapsed(!collapsed_); });

    body_ = new QWidget(this);
    body_->setGeometry(Border, Border + CaptionHeight, ContentWidth, PanelHeight - CaptionHeight - 2 * Border);
    SBIncLatVP = makeButton("▲", "SBIncLatVP", 400, {1, 0});
    SBDecLonVP = makeButton("◀", "SBDecLonVP", 400, {0, 1});
    SBGoTo = makeButton("G", "SBGoTo", 1000, {1, 1});
    SBIncLonVP = makeButton("▶", "SBIncLonVP", 400, {2, 1});
    SBDecLatVP = makeButton("▼", "SBDecLatVP", 400, {1, 2});
    SBZoomIn = makeButton("+", "SBZoomIn", 400, {3, 0});
    SBZoomOut = makeButton("−", "SBZoomOut", 400, {3, 2});
    TBView = makeButton("…", "TBView", 400, {3, 3});
    TBView->resize(ButtonSize, BottomRowHeight);
    EViewAngle = new QLineEdit(body_);
    EViewAngle->setObjectName("EViewAngle");
    EViewAngle->setGeometry(0, 3 * ButtonSize, 3 * ButtonSize, BottomRowHeight);
    EViewAngle->setFrame(false);
    EViewAngle->setTextMargins(1, 0, 0, 0);
    auto* completer = new QCompleter(viewAngleChoices(), EViewAngle);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    EViewAngle->setCompleter(completer);
    EViewAngle->installEventFilter(this);

    // The dialog buttons repeat like the others, but a dialog takes the mouse
    // away: the release that would end the repetition never reaches the
    // button. Each ends its own repetition before its dialog opens.
    connect(SBGoTo, &QToolButton::clicked, this, [this] {
        SBGoTo->setDown(false);
        emit goToRequested();
    });
    connect(TBView, &QToolButton::clicked, this, [this] {
        TBView->setDown(false);
        emit viewRequested();
    });
    resize(PanelWidth, PanelHeight);
}

QToolButton* TChartNavPanel::makeButton(const QString& text, const QString& name, int firstDelay, QPoint cell) {
    auto* button = new QToolButton(body_);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(firstDelay);
    button->setAutoRepeatInterval(RepeatInterval);
    button->setGeometry(cell.x() * ButtonSize, cell.y() * ButtonSize, ButtonSize, ButtonSize);
    return button;
}

void TChartNavPanel::SetCollapsed(bool collapsed) {
    collapsed_ = collapsed;
    body_->setVisible(!collapsed);
    collapseButton_->setText(collapsed ? "□" : "_");
    resize(PanelWidth, collapsed ? CaptionHeight + 2 * Border : PanelHeight);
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
