/*
 * Switches the whole application between its day look and a dim red night look, and steps that
 * look's brightness. SetActive and SetDimSteps store the state as properties of the application
 * object, so that the style, the caret and the red pictures can read it through the static
 * ApplicationActive and ApplicationDimSteps without holding this object. Both then keep every
 * window's fonts, set the palette and the application's style sheet, tint pictures and dim
 * widgets' own sheets, and restore the kept fonts. Day pictures and day sheets wait in properties
 * or item data, so that day can put them back and each new brightness can start from them. An
 * application-wide event filter gives windows shown later the same treatment, paints the caret and
 * lets the shortcuts work under modal dialogs.
 */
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
#include <QMenu>
#include <QPixmap>
#include <QRegularExpression>
#include <QToolTip>

#include <algorithm>

namespace {

// Red alone, and little of it: what the dark-adapted eye tolerates.
const QColor Black(0x00, 0x00, 0x00);
// The same colours appear as hex in NightStyleSheet, where DimmedStyleSheet dims them by the steps
// that DimmedPalette applies here.
const QColor Ground(0x14, 0x00, 0x00);
const QColor Raised(0x24, 0x02, 0x02);
const QColor Text(0xc8, 0x28, 0x20);
const QColor Dimmed(0x70, 0x10, 0x10);
const QColor Selection(0x58, 0x08, 0x08);

// Kept on the application object rather than in a TNightVision, so that code without access to one
// can still read the state.
constexpr const char* ActiveProperty = "lumarelNightVision";
constexpr const char* DimStepsProperty = "lumarelNightDimSteps";
constexpr const char* DayIconProperty = "lumarelDayIcon";
constexpr const char* DayStyleSheetProperty = "lumarelDayStyleSheet";
// List items have no properties, so their day icon is kept under this data role instead.
constexpr int DayIconRole = Qt::UserRole + 0x4e56;

// The picture's lightness as red alone, its transparency kept; dimmer for
// the disabled look, which the style would otherwise make grey.
QImage redImage(const QImage& source, int strength = 0x98) {
    // Converted first so that each scan line can be read as 32-bit QRgb values, whatever format
    // the source had.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int lightness = qGray(line[x]);
            // With strength 0x98, white gives 0x30 + 152 = 0xc8 (the night text red) and black
            // gives 0x30, so dark parts stay faintly visible. With 0x40, white gives 0x70 (the
            // dimmed red). One dim step halves both.
            const int red = (0x30 + lightness * strength / 255) >> TNightVision::ApplicationDimSteps();
            line[x] = qRgba(red, 0, 0, qAlpha(line[x]));
        }
    }
    return image;
}

QPixmap redPixmap(const QPixmap& pixmap, int strength) {
    QPixmap red = QPixmap::fromImage(redImage(pixmap.toImage(), strength));
    // The ratio is set again so that a high-density source keeps its laid-out size.
    red.setDevicePixelRatio(pixmap.devicePixelRatio());
    return red;
}

QIcon redIcon(const QIcon& icon) {
    QIcon red;
    QList<QSize> sizes = icon.availableSizes();
    // A scalable icon may list no sizes; it is rendered at these sizes instead, as the red icon
    // would otherwise be empty.
    if (sizes.isEmpty()) sizes = {QSize(16, 16), QSize(24, 24), QSize(32, 32)};
    for (const QSize& size : sizes) {
        // The disabled pixmap is given explicitly, so the style uses the dim red one rather than
        // greying the normal one.
        red.addPixmap(redPixmap(icon.pixmap(size), 0x98), QIcon::Normal);
        red.addPixmap(redPixmap(icon.pixmap(size), 0x40), QIcon::Disabled);
    }
    return red;
}

// A function of one argument, so that it can be passed as swapPicture's tint just like redIcon.
QPixmap redLabelPixmap(const QPixmap& pixmap) { return redPixmap(pixmap, 0x98); }

// Where a picture's day version waits while the red one is shown: a
// property of a widget or an action, a data role of a list item.
struct TObjectKeeper {
    // The day picture lives as a property of the holder itself, so it goes away with it.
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
    // An invalid value means that the day picture is showing. A valid one means that a red one is,
    // so repeated night calls never tint a tinted picture.
    const QVariant day = keeper.get();
    if (night && !day.isValid()) {
        const auto picture = get();
        // Nothing is kept for an empty picture, so the later day call finds nothing to restore
        // either.
        if (picture.isNull()) return;
        keeper.set(QVariant::fromValue(picture));
        set(tint(picture));
    } else if (!night && day.isValid()) {
        set(day.value<decltype(get())>());
        // Cleared so that the next night takes the picture current then as its day version.
        keeper.set(QVariant());
    }
}

// A widget's own style sheet outweighs the application's: its colours (the
// chart button's frame) are dimmed with the rest, its day sheet kept aside.
void dimOwnStyleSheets(QWidget* window, bool night, int dimSteps) {
    // The dimmed sheet is always made from the kept day sheet, so steps never compound: two steps
    // dim the day colours twice, not the one-step result again.
    const auto dimOne = [night, dimSteps](QWidget* widget) {
        QVariant day = widget->property(DayStyleSheetProperty);
        if (!day.isValid()) {
            // Widgets without a sheet of their own are left alone, by day and by night.
            if (!night || widget->styleSheet().isEmpty()) return;
            day = widget->styleSheet();
            widget->setProperty(DayStyleSheetProperty, day);
        }
        const QString wanted = night ? TNightVision::DimmedStyleSheet(day.toString(), dimSteps) : day.toString();
        // Compared first so that an unchanged sheet does not make the widget restyle itself.
        if (widget->styleSheet() != wanted) widget->setStyleSheet(wanted);
        // Cleared by day so that a sheet set during the day is taken as the day sheet next night.
        if (!night) widget->setProperty(DayStyleSheetProperty, QVariant());
    };
    dimOne(window);
    for (QWidget* child : window->findChildren<QWidget*>()) dimOne(child);
}

}  // namespace

// The sheet present at construction is the day sheet that every switch back to day restores.
TNightVision::TNightVision(QApplication& application, QObject* parent)
    : QObject(parent), application_(application), dayStyleSheet_(application.styleSheet()) {
    // The style goes in first: the day's palette is the one it brings.
    TNightStyle::Install();
    dayPalette_ = QApplication::palette();
    action_ = new QAction(QStringLiteral("&Night vision"), this);
    action_->setObjectName(QStringLiteral("MINightVision"));
    action_->setCheckable(true);
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    // Application shortcuts work from any window, as long as the action belongs to some visible
    // widget.
    action_->setShortcutContext(Qt::ApplicationShortcut);
    connect(action_, &QAction::toggled, this, &TNightVision::SetActive);
    brighter_ = new QAction(QStringLiteral("&Brighter"), this);
    brighter_->setObjectName(QStringLiteral("MINightBrighter"));
    brighter_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up));
    brighter_->setShortcutContext(Qt::ApplicationShortcut);
    // Brighter means fewer dim steps; SetDimSteps clamps both directions.
    connect(brighter_, &QAction::triggered, this, [this] { SetDimSteps(dimSteps_ - 1); });
    dimmer_ = new QAction(QStringLiteral("&Dimmer"), this);
    dimmer_->setObjectName(QStringLiteral("MINightDimmer"));
    dimmer_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down));
    dimmer_->setShortcutContext(Qt::ApplicationShortcut);
    connect(dimmer_, &QAction::triggered, this, [this] { SetDimSteps(dimSteps_ + 1); });
    // Kept without a parent and owned here; AddBrightnessMenu only adds it as a submenu to the
    // window's menu.
    brightnessMenu_ = std::make_unique<QMenu>(QStringLiteral("Night &brightness"));
    brightnessMenu_->setObjectName(QStringLiteral("MINightBrightness"));
    brightnessMenu_->addAction(brighter_);
    brightnessMenu_->addAction(dimmer_);
    // On the application, the filter sees every object's events: window shows, paints and key
    // presses.
    application.installEventFilter(this);
}

void TNightVision::AddBrightnessMenu(QMenu& menu, QWidget& window) const {
    menu.addMenu(brightnessMenu_.get());
    // Added to the window as well, so that its keys work even when the menu is not open.
    window.addAction(brighter_);
    window.addAction(dimmer_);
}

QColor TNightVision::DimColor(const QColor& colour, int dimSteps) {
    // Zero or negative steps leave the colour unchanged, which also avoids a negative shift below.
    if (dimSteps <= 0) return colour;
    // Halved with rounding, so that one step down of 0xff is 0x80.
    const auto dim = [dimSteps](int value) { return (value + (1 << (dimSteps - 1))) >> dimSteps; };
    return QColor(dim(colour.red()), dim(colour.green()), dim(colour.blue()), colour.alpha());
}

QPalette TNightVision::DimmedPalette(const QPalette& palette, int dimSteps) {
    QPalette dimmed = palette;
    // Every group and role is dimmed, so widgets never meet an undimmed colour of the night
    // palette.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            // NoRole holds no colour, so it is skipped if the loop reaches it.
            if (r != QPalette::NoRole) dimmed.setColor(g, r, DimColor(palette.color(g, r), dimSteps));
        }
    return dimmed;
}

QString TNightVision::DimmedStyleSheet(const QString& sheet, int dimSteps) {
    if (dimSteps <= 0) return sheet;
    // Only six-digit hex colours are dimmed; the word boundary keeps longer hex runs out, and
    // named or rgb() colours pass unchanged.
    static const QRegularExpression hexColour(QStringLiteral("#[0-9a-fA-F]{6}\\b"));
    QString dimmed;
    qsizetype from = 0;
    for (auto match = hexColour.globalMatch(sheet); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        dimmed += sheet.mid(from, found.capturedStart() - from);
        // At one step, #c82820 becomes #641410: 200, 40 and 32 become 100, 20 and 16.
        dimmed += DimColor(QColor(found.captured()), dimSteps).name();
        from = found.capturedEnd();
    }
    // The text after the last match, or the whole sheet when nothing matched.
    return dimmed + sheet.mid(from);
}

QPalette TNightVision::NightPalette() {
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Only text colours differ in the disabled group; brightness and highlight texts stay full
        // red in every group.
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

// A widget can carry several kinds of pictures, so each check is independent rather than an else
// chain.
void TNightVision::tintIcons(QWidget* widget, bool night) {
    const auto tintOne = [night](QWidget* w) {
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            swapPicture(TObjectKeeper{button}, night, [button] { return button->icon(); },
                        [button](const QIcon& i) { button->setIcon(i); }, redIcon);
        if (auto* label = qobject_cast<QLabel*>(w))
            swapPicture(TObjectKeeper{label}, night, [label] { return label->pixmap(); },
                        [label](const QPixmap& p) { label->setPixmap(p); }, redLabelPixmap);
        // A line edit's pictures are those of its actions, such as a trailing button's icon.
        if (qobject_cast<QLineEdit*>(w))
            for (QAction* action : w->actions())
                swapPicture(TObjectKeeper{action}, night, [action] { return action->icon(); },
                            [action](const QIcon& i) { action->setIcon(i); }, redIcon);
        // A file dialog's file icons come from its icon provider, which is swapped instead of
        // single pictures.
        if (auto* dialog = qobject_cast<QFileDialog*>(w)) TintFileDialogIcons(*dialog, night, redIcon);
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int row = 0; row < list->count(); ++row) {
                QListWidgetItem* item = list->item(row);
                swapPicture(TItemKeeper{item}, night, [item] { return item->icon(); },
                            [item](const QIcon& i) { item->setIcon(i); }, redIcon);
            }
    };
    tintOne(widget);
    // findChildren searches recursively, so nested widgets and child dialogs are reached as well.
    for (QWidget* child : widget->findChildren<QWidget*>()) tintOne(child);
}

bool TNightVision::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the paint event, which the line edit has already handled inside
    // PaintNightCaret.
    if (active_ && PaintNightCaret(*watched, *event)) return true;
    // Palette and sheet are application-wide, so a window shown later only needs its own fonts,
    // pictures and sheets; repeating this on a second show changes nothing.
    if (active_ && event->type() == QEvent::Show)
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
            KeepFonts(*widget);
            tintIcons(widget, true);
            dimOwnStyleSheets(widget, true, dimSteps_);
        }
    // Checked by day too, so that the switch can also turn night on from inside a modal dialog.
    if (event->type() == QEvent::KeyPress)
        if (QAction* shadowed = shadowedAction(*static_cast<QKeyEvent*>(event))) {
            shadowed->trigger();
            // Eaten so that the dialog does not also act on the key.
            return true;
        }
    return QObject::eventFilter(watched, event);
}

// A modal dialog shadows every application shortcut, the switch's and the
// brightness keys too; they must still work there, where an observer may be
// when the light hurts. The switch goes once a press, the brightness steps
// on while the key is held.
QAction* TNightVision::shadowedAction(const QKeyEvent& key) const {
    // Without a modal dialog the shortcuts fire by themselves, and triggering here as well would
    // step twice.
    if (!QApplication::activeModalWidget()) return nullptr;
    const QKeySequence pressed(key.keyCombination());
    // A held key would otherwise flip the look on and off with each repeat.
    if (pressed == action_->shortcut()) return key.isAutoRepeat() ? nullptr : action_;
    for (QAction* step : {brighter_, dimmer_})
        if (pressed == step->shortcut()) return step;
    return nullptr;
}

bool TNightVision::ApplicationActive() {
    // False while no application object exists, so it can be called at any time.
    return qApp && qApp->property(ActiveProperty).toBool();
}

int TNightVision::ApplicationDimSteps() {
    // Zero by day, so the style, the caret and the red pictures never dim anything then.
    return ApplicationActive() ? qApp->property(DimStepsProperty).toInt() : 0;
}

void TNightVision::SetDimSteps(int steps) {
    // At the limits a further Brighter or Dimmer changes nothing and emits no signal.
    steps = std::clamp(steps, 0, MaxDimSteps);
    if (steps == dimSteps_) return;
    dimSteps_ = steps;
    // Stored even by day, so that the chosen brightness applies as soon as night is switched on.
    application_.setProperty(DimStepsProperty, steps);
    if (active_) {
        // Fonts are kept around the style sheet change, since Qt hands them down differently under
        // the new sheet.
        for (QWidget* window : QApplication::topLevelWidgets()) KeepFonts(*window);
        applyLook();
        for (QWidget* window : QApplication::topLevelWidgets()) RestoreKeptFonts(*window);
        // The red pictures are made anew from their day versions.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Back to day first: swapPicture never retints a red picture, so the new red ones
            // start again from the day versions.
            tintIcons(window, false);
            tintIcons(window, true);
            dimOwnStyleSheets(window, true, dimSteps_);
        }
    }
    // Emitted by day too, so that a display of the brightness can follow Brighter and Dimmer at
    // any time.
    emit dimStepsChanged(steps);
}

void TNightVision::applyLook() {
    // By day, the palette taken at construction, after the night style was installed.
    const QPalette palette = active_ ? DimmedPalette(NightPalette(), dimSteps_) : dayPalette_;
    QApplication::setPalette(palette);
    // Tooltips keep a palette of their own, which the application palette does not reach.
    QToolTip::setPalette(palette);
    application_.setStyleSheet(active_ ? DimmedStyleSheet(NightStyleSheet(), dimSteps_) : dayStyleSheet_);
}

void TNightVision::SetActive(bool active) {
    // Returns when nothing changes, which ends the round trip when setChecked below emits toggled.
    if (active == active_) return;
    active_ = active;
    application_.setProperty(ActiveProperty, active);
    // Written again here, since ApplicationDimSteps reads it only while the active property is
    // set.
    application_.setProperty(DimStepsProperty, dimSteps_);
    for (QWidget* window : QApplication::topLevelWidgets()) KeepFonts(*window);
    applyLook();
    for (QWidget* window : QApplication::topLevelWidgets()) tintIcons(window, active);
    for (QWidget* window : QApplication::topLevelWidgets()) dimOwnStyleSheets(window, active, dimSteps_);
    // Restored last, after both the application's sheet and the widgets' own sheets have changed.
    for (QWidget* window : QApplication::topLevelWidgets()) RestoreKeptFonts(*window);
    {
        // Blocked so that, when SetActive is called directly, setting the check mark does not emit
        // toggled to its listeners.
        const QSignalBlocker quiet(action_);
        action_->setChecked(active);
    }
    emit changed(active);
}
