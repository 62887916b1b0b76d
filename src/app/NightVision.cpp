#include "app/NightVision.h"

#include "app/KeptFonts.h"
#include "app/NightCaret.h"
#include "app/NightFileIcons.h"
#include "app/NightStyle.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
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
constexpr const char* DayIconProperty = "lumarelDayIcon";
constexpr int DayIconRole = Qt::UserRole + 0x4e56;

// The picture's lightness as red alone, its transparency kept; dimmer for
// the disabled look, which the style would otherwise make grey.
QImage redImage(const QImage& source, int strength = 0x98) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int lightness = qGray(line[x]);
            line[x] = qRgba(0x30 + lightness * strength / 255, 0, 0, qAlpha(line[x]));
        }
    }
    return image;
}

QPixmap redPixmap(const QPixmap& pixmap, int strength) {
    QPixmap red = QPixmap::fromImage(redImage(pixmap.toImage(), strength));
    red.setDevicePixelRatio(pixmap.devicePixelRatio());
    return red;
}

QIcon redIcon(const QIcon& icon) {
    QIcon red;
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty()) sizes = {QSize(16, 16), QSize(24, 24), QSize(32, 32)};
    for (const QSize& size : sizes) {
        red.addPixmap(redPixmap(icon.pixmap(size), 0x98), QIcon::Normal);
        red.addPixmap(redPixmap(icon.pixmap(size), 0x40), QIcon::Disabled);
    }
    return red;
}

QPixmap redLabelPixmap(const QPixmap& pixmap) { return redPixmap(pixmap, 0x98); }

// Where a picture's day version waits while the red one is shown: a
// property of a widget or an action, a data role of a list item.
struct TObjectKeeper {
    QObject* holder;
    QVariant get() const { return holder->property(DayIconProperty); }
    void set(const QVariant& day) const { holder->setProperty(DayIconProperty, day); }
};

struct TItemKeeper {
    QListWidgetItem* item;
    QVariant get() const { return item->data(DayIconRole); }
    void set(const QVariant& day) const { item->setData(DayIconRole, day); }
};

// Swaps one picture for its night or day version, keeping the day one.
template <typename Keeper, typename Get, typename Set, typename Tint>
void swapPicture(const Keeper& keeper, bool night, Get get, Set set, Tint tint) {
    const QVariant day = keeper.get();
    if (night && !day.isValid()) {
        const auto picture = get();
        if (picture.isNull()) return;
        keeper.set(QVariant::fromValue(picture));
        set(tint(picture));
    } else if (!night && day.isValid()) {
        set(day.value<decltype(get())>());
        keeper.set(QVariant());
    }
}

}  // namespace

TNightVision::TNightVision(QApplication& application, QObject* parent)
    : QObject(parent), application_(application), dayStyleSheet_(application.styleSheet()) {
    // The style goes in first: the day's palette is the one it brings.
    TNightStyle::Install();
    dayPalette_ = QApplication::palette();
    action_ = new QAction(QStringLiteral("&Night vision"), this);
    action_->setObjectName(QStringLiteral("MINightVision"));
    action_->setCheckable(true);
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    action_->setShortcutContext(Qt::ApplicationShortcut);
    connect(action_, &QAction::toggled, this, &TNightVision::SetActive);
    application.installEventFilter(this);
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
        // Buttons are drawn by the style with the night palette, at their day
        // sizes: a box model of the sheet's own squeezed the small ones'
        // pictures to dots.
        "QPushButton:disabled, QToolButton:disabled { color: #701010; }"
        "QMenu { background-color: #140000; color: #c82820; border: 1px solid #400808; }"
        "QMenu::item:selected { background-color: #580808; }"
        "QMenu::separator { height: 1px; background: #701010; margin: 3px 6px; }"
        "QTabWidget::pane { border: 1px solid #400808; }"
        "QTabBar::tab { background: #240202; color: #c82820; padding: 3px 8px; border: 1px solid #400808; }"
        "QTabBar::tab:selected { background: #400606; }"
        "QStatusBar, QStatusBar QLabel { background-color: #140000; color: #c82820; }"
        "QProgressBar { background-color: #000000; border: 1px solid #400808; color: #c82820; }"
        "QProgressBar::chunk { background-color: #701010; }"
        "QScrollBar { background: #140000; }"
        "QSplitter::handle { background: #240202; }"
        "QScrollBar::handle { background: #400808; }"
        "QToolTip { background-color: #140000; color: #c82820; border: 1px solid #400808; }"
        "QSizeGrip { image: none; width: 12px; height: 12px; }");
}

void TNightVision::tintIcons(QWidget* widget, bool night) {
    const auto tintOne = [night](QWidget* w) {
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            swapPicture(TObjectKeeper{button}, night, [button] { return button->icon(); },
                        [button](const QIcon& i) { button->setIcon(i); }, redIcon);
        if (auto* label = qobject_cast<QLabel*>(w))
            swapPicture(TObjectKeeper{label}, night, [label] { return label->pixmap(); },
                        [label](const QPixmap& p) { label->setPixmap(p); }, redLabelPixmap);
        if (qobject_cast<QLineEdit*>(w))
            for (QAction* action : w->actions())
                swapPicture(TObjectKeeper{action}, night, [action] { return action->icon(); },
                            [action](const QIcon& i) { action->setIcon(i); }, redIcon);
        if (auto* dialog = qobject_cast<QFileDialog*>(w)) TintFileDialogIcons(*dialog, night, redIcon);
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int row = 0; row < list->count(); ++row) {
                QListWidgetItem* item = list->item(row);
                swapPicture(TItemKeeper{item}, night, [item] { return item->icon(); },
                            [item](const QIcon& i) { item->setIcon(i); }, redIcon);
            }
    };
    tintOne(widget);
    for (QWidget* child : widget->findChildren<QWidget*>()) tintOne(child);
}

bool TNightVision::eventFilter(QObject* watched, QEvent* event) {
    if (active_ && PaintNightCaret(*watched, *event)) return true;
    if (active_ && event->type() == QEvent::Show)
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
            KeepFonts(*widget);
            tintIcons(widget, true);
        }
    if (event->type() == QEvent::KeyPress && switchesInModalDialog(*static_cast<QKeyEvent*>(event))) {
        action_->toggle();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// A modal dialog shadows every application shortcut, the switch's too; its
// key must still work there, where an observer may be when the light hurts.
bool TNightVision::switchesInModalDialog(const QKeyEvent& key) const {
    return QApplication::activeModalWidget() && !key.isAutoRepeat() &&
           QKeySequence(key.keyCombination()) == action_->shortcut();
}

bool TNightVision::ApplicationActive() {
    return qApp && qApp->property(ActiveProperty).toBool();
}

void TNightVision::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    application_.setProperty(ActiveProperty, active);
    for (QWidget* window : QApplication::topLevelWidgets()) KeepFonts(*window);
    QApplication::setPalette(active ? NightPalette() : dayPalette_);
    QToolTip::setPalette(active ? NightPalette() : dayPalette_);
    application_.setStyleSheet(active ? NightStyleSheet() : dayStyleSheet_);
    for (QWidget* window : QApplication::topLevelWidgets()) tintIcons(window, active);
    for (QWidget* window : QApplication::topLevelWidgets()) RestoreKeptFonts(*window);
    {
        const QSignalBlocker quiet(action_);
        action_->setChecked(active);
    }
    emit changed(active);
}
