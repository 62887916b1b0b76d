#include "chart/window/StarChartOptionsDlg.h"

#include "app/HelpKey.h"
#include "chart/engine/ChartDataFiles.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace {

constexpr int Indent = 16;

}  // namespace

TStarChartOptionsDlg::TStarChartOptionsDlg(const std::string& dataFolder, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Options");
    SetHelpKeyword(*this, QStringLiteral("Star chart"));
    faintFile_ = std::filesystem::exists(std::filesystem::path(dataFolder) / chart::FaintStarsFileName);
    deepSkyFile_ = std::filesystem::exists(std::filesystem::path(dataFolder) / chart::DeepSkyFileName);
    flags_.fill(true);

    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    auto place = [](QVBoxLayout* column, QCheckBox* box, bool indented) {
        if (indented) box->setContentsMargins(Indent, 0, 0, 0);
        auto* row = new QHBoxLayout;
        row->addSpacing(indented ? Indent : 0);
        row->addWidget(box);
        column->addLayout(row);
    };
    place(left, addBox(chart::ceStars, "Show stars", "CheckBox5"), false);
    place(left, addBox(chart::ceStarNames, "Show star names", "CheckBox6"), true);
    place(left, addBox(chart::ceBayerLetters, "Show Bayer letters", "CheckBox7"), true);
    place(left, addBox(chart::ceFlamsteedNumbers, "Show Flamsteed numbers", "CheckBox8"), true);
    place(left, addBox(chart::ceFaintStars, "Show faint stars", "CheckBox10"), true);
    place(left, addBox(chart::ceDeepSky, "Show deep sky objects", "CheckBox11"), false);
    place(left, addBox(chart::ceOpenClusters, "Show open clusters", "CheckBox12"), true);
    place(left, addBox(chart::ceGlobularClusters, "Show globular clusters", "CheckBox13"), true);
    place(left, addBox(chart::ceNebulae, "Show nebula", "CheckBox14"), true);
    place(left, addBox(chart::cePlanetaryNebulae, "Show planetary nebula", "CheckBox15"), true);
    place(left, addBox(chart::ceGalaxies, "Show galaxies", "CheckBox16"), true);
    place(left, addBox(chart::ceGalaxyClusters, "Show galaxy clusters", "CheckBox19"), true);
    place(right, addBox(chart::ceGrid, "Show grid", "CheckBox1"), false);
    place(right, addBox(chart::ceConBoundaries, "Show constellation boundaries", "CheckBox2"), false);
    place(right, addBox(chart::ceConNames, "Show constellation names", "CheckBox3"), false);
    place(right, addBox(chart::ceConstellations, "Show constellations", "CheckBox9"), false);
    place(right, addBox(chart::ceEcliptic, "Show ecliptic", "CheckBox4"), false);
    // The two boxes about the chart as a whole stand apart, at the bottom.
    right->addStretch();
    place(right, addBox(chart::ceLegend, "Show legend", "CheckBox20"), false);
    place(right, addBox(chart::ceProgress, "Show progress", "CheckBox18"), false);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    updateEnabled();
}

QCheckBox* TStarChartOptionsDlg::addBox(int index, const char* caption, const char* name) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    box->setProperty("tag", index);
    box->setChecked(true);
    boxes_[index] = box;
    connect(box, &QCheckBox::clicked, this, [this, index](bool on) {
        flags_[index] = on;
        updateEnabled();
    });
    return box;
}

QCheckBox* TStarChartOptionsDlg::Box(int index) const {
    const auto found = boxes_.find(index);
    return found == boxes_.end() ? nullptr : found->second;
}

void TStarChartOptionsDlg::SetOption(int index, bool on) {
    if (index >= 0 && index < chart::ChartElementCount) {
        flags_[index] = on;
        if (QCheckBox* box = Box(index)) box->setChecked(on);
    }
    updateEnabled();
}

bool TStarChartOptionsDlg::GetOption(int index) const {
    return index >= 0 && index < chart::ChartElementCount && flags_[index];
}

void TStarChartOptionsDlg::updateEnabled() {
    const bool stars = flags_[chart::ceStars];
    Box(chart::ceFaintStars)->setEnabled(faintFile_ && stars);
    for (int index : {chart::ceStarNames, chart::ceBayerLetters, chart::ceFlamsteedNumbers})
        Box(index)->setEnabled(stars);
    Box(chart::ceDeepSky)->setEnabled(deepSkyFile_);
    const bool kinds = deepSkyFile_ && flags_[chart::ceDeepSky];
    for (int index : {chart::ceOpenClusters, chart::ceGlobularClusters, chart::ceNebulae, chart::cePlanetaryNebulae,
                      chart::ceGalaxies, chart::ceGalaxyClusters})
        Box(index)->setEnabled(kinds);
}
