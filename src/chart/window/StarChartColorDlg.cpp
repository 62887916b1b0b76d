/*
 * Builds the Colors dialog: a two-column grid of labelled combo-box pickers for a fixed set of
 * chart colour slots, each filled with 40 preset swatches and a "More Colors..." entry, plus Save
 * and Load buttons for scheme files. The dialog keeps its own array of every slot's colour, and
 * the pickers only display it. Choosing an item and loading a file both go through SetColor, which
 * stores the value and shows it again in that slot's picker. Night mode swaps the preset table,
 * dims the swatches by the night's steps and replaces the "More Colors..." chooser with a red-only
 * slider dialog.
 */
#include "chart/window/StarChartColorDlg.h"

#include "app/HelpKey.h"
#include "app/NightVision.h"
#include "chart/render/ChartCanvas.h"

#include "chart/engine/IniFile.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

// The presets, as 0xRRGGBB.
constexpr std::array<unsigned, 40> Presets = {
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
    0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
    0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x969696,
    0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
    0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF,
};

// The night presets: reds from black to full, and the warmer reds of the
// night screen, none with more green or blue than the dark-adapted eye
// tolerates.
constexpr std::array<unsigned, 40> NightPresets = {
    0x000000, 0x080000, 0x100000, 0x180000, 0x200000, 0x280000, 0x300000, 0x380000,
    0x400000, 0x480000, 0x500000, 0x580000, 0x600000, 0x680000, 0x700000, 0x780000,
    0x800000, 0x880000, 0x900000, 0x980000, 0xA00000, 0xA80000, 0xB00000, 0xB80000,
    0xC00000, 0xC80000, 0xD00000, 0xD80000, 0xE00000, 0xE80000, 0xF00000, 0xFF0000,
    0x400800, 0x701010, 0x580808, 0x991100, 0xC82820, 0xFF3000, 0xFF4020, 0xFF6010,
};

// A picker's colour slot index and the caption shown above it in the grid.
struct TPickerPlace {
    int Index;
    const char* Caption;
};

// The numbers are slot indices into the chart's colour array; each list's order is the
// top-to-bottom order in its column.
constexpr TPickerPlace LeftColumn[] = {{20, "Stars"},          {21, "Star names"},     {31, "Open clusters"},
                                       {32, "Globular cl."},   {33, "Nebula"},         {34, "Planetary neb."},
                                       {35, "Galaxies"}};
constexpr TPickerPlace RightColumn[] = {{50, "Background"},  {51, "Grid"},           {53, "Ecliptic"},
                                        {40, "Con. bound."}, {41, "Con. names"},     {42, "Constellations"},
                                        {19, "Umbra/penu."}};

// Converts the stored system colour form to a Qt colour by way of the chart's ARGB form;
// toColorRef below goes the other way.
QColor toColor(chart::TColorRef value) { return chart::ToQColor(chart::ColorRefToArgb(value)); }

chart::TColorRef toColorRef(const QColor& color) { return chart::ArgbToColorRef(color.rgba()); }

// Draws the colour as a 24×12 swatch with a black outline; drawing the rectangle at 23×11 keeps
// the one-pixel outline inside the pixmap.
QIcon swatchIcon(const QColor& color) {
    QPixmap pixmap(24, 12);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 23, 11);
    return QIcon(pixmap);
}

// "More Colors..." at night: a red level on a slider, with no text field,
// whose cursor the style would draw inverted, bright on the dark ground.
std::optional<QColor> chooseNightRed(QWidget* parent, const QColor& initial, int dimSteps) {
    // The widgets are created without a parent and are adopted by the dialog when the layout
    // installed on it takes them, so they are freed with the dialog on return.
    QDialog dialog(parent);
    dialog.setObjectName("NightColorChooser");
    dialog.setWindowTitle("More Colors");
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName("RedLevel");
    slider->setRange(0, 255);
    slider->setMinimumWidth(256);
    auto* preview = new QLabel;
    // The preview shows the red dimmed as the chart would draw it, while the tooltip names the
    // undimmed colour that is returned.
    const auto show = [&](int red) {
        preview->setPixmap(swatchIcon(TNightVision::DimColor(QColor(red, 0, 0), dimSteps)).pixmap(24, 12));
        preview->setToolTip(QColor(red, 0, 0).name());
    };
    QObject::connect(slider, &QSlider::valueChanged, &dialog, show);
    // A new slider already holds 0, so setValue emits valueChanged only for a non-zero red; the
    // direct call also fills the preview when the initial red is 0.
    slider->setValue(initial.red());
    show(initial.red());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Red:"));
    row->addWidget(slider);
    row->addWidget(preview);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Only the red level comes back: an initial colour 0x80FF40 accepted unchanged returns
    // 0x800000, because the slider starts at its red of 0x80.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return QColor(slider->value(), 0, 0);
}

}  // namespace

TStarChartColorDlg::TStarChartColorDlg(const std::string& dataFolder, QWidget* parent)
    : QDialog(parent), dataFolder_(dataFolder) {
    // The day chooser is installed here as the default behaviour of "More Colors...";
    // ShowNightColors and SetColorChooser may replace it later.
    setWindowTitle("Colors");
    SetHelpKeyword(*this, QStringLiteral("Star chart"));
    useDayChooser();
    auto* grid = new QGridLayout;
    int row = 0;
    for (const TPickerPlace& place : LeftColumn) {
        grid->addWidget(new QLabel(place.Caption), row++, 0);
        grid->addWidget(addPicker(place.Index), row++, 0);
    }
    // The row count restarts, so each right-column label and picker shares a grid row with its
    // left-column counterpart.
    row = 0;
    for (const TPickerPlace& place : RightColumn) {
        grid->addWidget(new QLabel(place.Caption), row++, 1);
        grid->addWidget(addPicker(place.Index), row++, 1);
    }
    auto* save = new QToolButton;
    save->setObjectName("SBSaveColorScheme");
    save->setText("Save...");
    save->setToolTip("Save color scheme");
    auto* load = new QToolButton;
    load->setObjectName("SBLoadColorScheme");
    load->setText("Load...");
    load->setToolTip("Load color scheme");
    connect(save, &QToolButton::clicked, this, &TStarChartColorDlg::SBSaveColorSchemeClick);
    connect(load, &QToolButton::clicked, this, &TStarChartColorDlg::SBLoadColorSchemeClick);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(save);
    bottom->addWidget(load);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    // With SetFixedSize the dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Registers the picker under its slot index. The lambda passes that captured index along with the
// chosen item. QComboBox::activated fires only for a user's choice, so the setCurrentIndex calls
// in showPickerColor do not lead back into SetColor.
QComboBox* TStarChartColorDlg::addPicker(int index) {
    auto* picker = new QComboBox;
    picker->setObjectName(QString("ColorBox%1").arg(index));
    picker->setProperty("tag", index);
    fillPicker(picker);
    pickers_[index] = picker;
    connect(picker, &QComboBox::activated, this, [this, index](int item) { pickerActivated(index, item); });
    return picker;
}

// Clearing drops any custom item first. The 40 presets take item indices 0 to 39, and "More
// Colors..." takes index 40, which equals MoreColorsItem. Each preset carries its colour in system
// form as item data, which showPickerColor searches with findData.
void TStarChartColorDlg::fillPicker(QComboBox* picker) const {
    picker->clear();
    for (unsigned rgb : night_ ? NightPresets : Presets) {
        const QColor color(QRgb(0xFF000000u | rgb));
        picker->addItem(swatchOf(color), color.name(), QVariant::fromValue(toColorRef(color)));
    }
    picker->addItem("More Colors...");
    picker->setItemData(MoreColorsItem, "More Color", Qt::ToolTipRole);
}

// At night the swatch shows the colour dimmed as the chart would show it; the item text and stored
// value stay undimmed.
QIcon TStarChartColorDlg::swatchOf(const QColor& color) const {
    return swatchIcon(night_ ? TNightVision::DimColor(color, dimSteps_) : color);
}

void TStarChartColorDlg::useDayChooser() {
    chooser_ = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(initial, this);
        if (!chosen.isValid()) return std::nullopt;
        return chosen;
    };
}

void TStarChartColorDlg::ShowNightColors(bool night, int dimSteps) {
    // switched is true only when the day/night set changes. When only the dim steps change, each
    // picker shows its stored colour again under the new dimming. After a switch the pickers are
    // left refilled and unselected, and the caller sets the new set's colours.
    const bool switched = night != night_;
    night_ = night;
    dimSteps_ = dimSteps;
    // Other steps show the same colours dimmed anew; the other set's
    // colours are not shown among the new presets, the new set comes next.
    for (const auto& [index, picker] : pickers_) {
        fillPicker(picker);
        // The top byte is cleared before the preset lookup, just as SetColor clears it.
        if (!switched) showPickerColor(picker, colors_[static_cast<std::size_t>(index)] & 0x00FFFFFF);
    }
    if (!switched) return;
    // The night chooser reads dimSteps_ each time it runs, so a later change of steps alone needs
    // no new lambda.
    if (night)
        chooser_ = [this](const QColor& initial) { return chooseNightRed(this, initial, dimSteps_); };
    else
        useDayChooser();
}

// Returns nullptr for slots without a picker. Only 14 of the slots have one; the others change
// only through SetColor and scheme files.
QComboBox* TStarChartColorDlg::Picker(int index) const {
    const auto found = pickers_.find(index);
    return found == pickers_.end() ? nullptr : found->second;
}

// A value equal to a preset selects that preset. Any other value goes into one custom item at
// index 41. That item is created once after "More Colors..." and is overwritten by later custom
// colours. The check that the match is below MoreColorsItem keeps the custom item itself, whose
// data could also match, from being treated as a preset.
void TStarChartColorDlg::showPickerColor(QComboBox* picker, chart::TColorRef value) {
    const int preset = picker->findData(QVariant::fromValue(value));
    if (preset >= 0 && preset < MoreColorsItem) {
        picker->setCurrentIndex(preset);
        return;
    }
    // A colour of its own sits after "More Colors...".
    const QColor color = toColor(value);
    // Right after fillPicker the count is 41, so the custom item is appended only once per fill.
    if (picker->count() == MoreColorsItem + 1) picker->addItem(QString());
    picker->setItemIcon(MoreColorsItem + 1, swatchOf(color));
    picker->setItemText(MoreColorsItem + 1, color.name());
    picker->setItemData(MoreColorsItem + 1, QVariant::fromValue(value));
    picker->setCurrentIndex(MoreColorsItem + 1);
}

// "More Colors..." opens the chooser on the slot's stored colour. A cancelled chooser leaves value
// unchanged, and SetColor still runs, so the picker moves off the "More Colors..." item back to
// the stored colour.
void TStarChartColorDlg::pickerActivated(int index, int item) {
    QComboBox* picker = Picker(index);
    chart::TColorRef value = colors_[static_cast<std::size_t>(index)];
    if (item == MoreColorsItem) {
        if (const auto chosen = chooser_(toColor(value))) value = toColorRef(*chosen);
    } else {
        value = picker->itemData(item).value<chart::TColorRef>();
    }
    SetColor(index, value);
}

void TStarChartColorDlg::SetColor(int index, chart::TColorRef value) {
    // Indices outside the slot range are ignored. The full value is stored, but the picker is
    // given the value with its top byte cleared, so it still finds the matching preset whatever
    // that byte holds.
    if (index < 0 || index >= chart::ChartElementCount) return;
    colors_[static_cast<std::size_t>(index)] = value;
    if (QComboBox* picker = Picker(index)) showPickerColor(picker, value & 0x00FFFFFF);
}

chart::TColorRef TStarChartColorDlg::GetColor(int index) const {
    // Returns 0 for any index outside 0 to ChartElementCount − 1.
    return index >= 0 && index < chart::ChartElementCount ? colors_[static_cast<std::size_t>(index)] : 0;
}

void TStarChartColorDlg::LoadColorScheme(const std::string& path) {
    const chart::TIniFile file = chart::TIniFile::Load(path);
    // The file is read into a copy seeded with the current colours, so slots the file lacks keep
    // their values. Anything that throws while loading or reading does so before the loop, so the
    // dialog is left as it was.
    chart::TColorRefs colors = colors_;
    chart::ReadColorScheme(file, colors);
    for (int i = 0; i < chart::ChartElementCount; ++i) SetColor(i, colors[static_cast<std::size_t>(i)]);
}

void TStarChartColorDlg::SaveColorScheme(const std::string& path) const {
    // The existing file is loaded first, so the other keys it holds are written back unchanged
    // with the colours.
    chart::TIniFile file = chart::TIniFile::Load(path);
    chart::WriteColorScheme(file, colors_);
    file.Save(path);
}

void TStarChartColorDlg::reportError(const std::exception& error) {
    QMessageBox::critical(this, windowTitle(), QString::fromStdString(error.what()));
}

void TStarChartColorDlg::SBLoadColorSchemeClick() {
    const QString name = QFileDialog::getOpenFileName(this, "Load color scheme", QString::fromStdString(dataFolder_),
                                                      "Color scheme files (*.csf)");
    if (name.isEmpty()) return;
    // An unreadable scheme is reported in a message box, so the exception does not leave the click
    // handler.
    try {
        LoadColorScheme(name.toStdString());
    } catch (const std::exception& error) {
        reportError(error);
    }
}

void TStarChartColorDlg::SBSaveColorSchemeClick() {
    QString name = QFileDialog::getSaveFileName(this, "Save color scheme", QString::fromStdString(dataFolder_),
                                                "Color scheme files (*.csf)");
    if (name.isEmpty()) return;
    // The check covers the whole path: a name with a dot anywhere, even in a folder name, is kept
    // as typed; otherwise ".csf" is appended.
    if (!name.contains('.')) name += ".csf";
    try {
        SaveColorScheme(name.toStdString());
    } catch (const std::exception& error) {
        reportError(error);
    }
}
