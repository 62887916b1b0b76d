#include "app/NightVision.h"

#include <QAction>
#include <QApplication>
#include <QToolTip>

namespace {

// Red alone, and little of it: what the dark-adapted eye tolerates.
const QColor Black(0x00, 0x00, 0x00);
const QColor Ground(0x14, 0x00, 0x00);
const QColor Raised(0x24, 0x02, 0x02);
const QColor Text(0xc8, 0x28, 0x20);
const QColor Dimmed(0x70, 0x10, 0x10);
const QColor Selection(0x58, 0x08, 0x08);

constexpr const char* ActiveProperty = "lumarelNightVision";

}  // namespace

TNightVision::TNightVision(QApplication& application, QObject* parent)
    : QObject(parent), application_(application), dayPalette_(QApplication::palette()),
      dayStyleSheet_(application.styleSheet()) {
    action_ = new QAction(QStringLiteral("&Night vision"), this);
    action_->setObjectName(QStringLiteral("MINightVision"));
    action_->setCheckable(true);
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    action_->setShortcutContext(Qt::ApplicationShortcut);
    connect(action_, &QAction::toggled, this, &TNightVision::SetActive);
}

QPalette TNightVision::NightPalette() {
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = group == QPalette::Disabled ? Dimmed : Text;
        palette.setColor(group, QPalette::Window, Ground);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, Black);
        palette.setColor(group, QPalette::AlternateBase, Ground);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, Raised);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, Text);
        palette.setColor(group, QPalette::Highlight, Selection);
        palette.setColor(group, QPalette::HighlightedText, Text);
        palette.setColor(group, QPalette::ToolTipBase, Ground);
        palette.setColor(group, QPalette::ToolTipText, Text);
        palette.setColor(group, QPalette::PlaceholderText, Dimmed);
        palette.setColor(group, QPalette::Link, Text);
        palette.setColor(group, QPalette::LinkVisited, Dimmed);
        palette.setColor(group, QPalette::Light, Dimmed);
        palette.setColor(group, QPalette::Midlight, Raised);
        palette.setColor(group, QPalette::Mid, Raised);
        palette.setColor(group, QPalette::Dark, Black);
        palette.setColor(group, QPalette::Shadow, Black);
    }
    return palette;
}

QString TNightVision::NightStyleSheet() {
    // The palette reaches every widget that has not set colours of its own;
    // these rules reach the ones that have (the detail panel's maroon and
    // navy captions, the white detail grids) and the parts a style draws
    // in its own colours.
    return QStringLiteral(
        "QWidget { color: #c82820; }"
        "QLabel, QCheckBox, QRadioButton, QGroupBox { background: transparent; }"
        "QAbstractScrollArea, QTableView, QTableWidget, QTextBrowser, QListWidget, QLineEdit, QComboBox,"
        " QSpinBox { background-color: #000000; color: #c82820; selection-background-color: #580808;"
        " selection-color: #c82820; border: 1px solid #400808; }"
        "QHeaderView::section { background-color: #240202; color: #c82820; border: 1px solid #400808; }"
        "QPushButton, QToolButton { background-color: #240202; color: #c82820; border: 1px solid #501010;"
        " padding: 2px 6px; }"
        "QPushButton:pressed, QToolButton:pressed, QToolButton:checked { background-color: #400606; }"
        "QPushButton:disabled, QToolButton:disabled { color: #701010; }"
        "QMenu { background-color: #140000; color: #c82820; border: 1px solid #400808; }"
        "QMenu::item:selected { background-color: #580808; }"
        "QTabWidget::pane { border: 1px solid #400808; }"
        "QTabBar::tab { background: #240202; color: #c82820; padding: 3px 8px; border: 1px solid #400808; }"
        "QTabBar::tab:selected { background: #400606; }"
        "QStatusBar, QStatusBar QLabel { background-color: #140000; color: #c82820; }"
        "QProgressBar { background-color: #000000; border: 1px solid #400808; color: #c82820; }"
        "QProgressBar::chunk { background-color: #701010; }"
        "QScrollBar { background: #140000; }"
        "QScrollBar::handle { background: #400808; }"
        "QToolTip { background-color: #140000; color: #c82820; border: 1px solid #400808; }");
}

bool TNightVision::ApplicationActive() {
    return qApp && qApp->property(ActiveProperty).toBool();
}

void TNightVision::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    application_.setProperty(ActiveProperty, active);
    QApplication::setPalette(active ? NightPalette() : dayPalette_);
    QToolTip::setPalette(active ? NightPalette() : dayPalette_);
    application_.setStyleSheet(active ? NightStyleSheet() : dayStyleSheet_);
    {
        const QSignalBlocker quiet(action_);
        action_->setChecked(active);
    }
    emit changed(active);
}
