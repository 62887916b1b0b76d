/*
 * Builds the Tonight list's filter controls and converts between them and a TTonightCriteria
 * value. Criteria reads every control into a new criteria value, and SetCriteria writes one back
 * into the controls. Both use kinds_, which maps each menu action to the kinds it stands for.
 * Every control's change signal goes through changed(), which calls onChange_ only while setting_
 * is down. That way SetCriteria and SetMagnitudeValue update the controls without reporting a
 * change.
 */
#include "observing/ui/TonightFilterBar.h"

#include "astro/Constellations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

namespace {

// Uses the view's size, so the text needs no terminating null.
QString text(std::string_view view) { return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size())); }

// These set the order of the darkness combo's items. Each item's data is the enum's int value,
// which Criteria casts back and SetCriteria looks up with findData.
constexpr observing::TDarkness Darknesses[] = {observing::TDarkness::Civil, observing::TDarkness::Nautical,
                                              observing::TDarkness::Astronomical};

}  // namespace

TTonightFilterBar::TTonightFilterBar(QWidget* parent) : QWidget(parent) {
    setObjectName("TonightFilters");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);

    altitude_ = new QSpinBox(this);
    altitude_->setObjectName("SpinMinAltitude");
    altitude_->setRange(0, 89);
    altitude_->setSuffix(QStringLiteral("\u00B0"));
    minutes_ = new QSpinBox(this);
    minutes_->setObjectName("SpinMinMinutes");
    // 1440 minutes is 24 hours; the arrows step by a quarter hour.
    minutes_->setRange(0, 1440);
    minutes_->setSingleStep(15);
    minutes_->setSuffix(" min");
    darkness_ = new QComboBox(this);
    darkness_->setObjectName("CBDarkness");
    for (const observing::TDarkness darkness : Darknesses)
        darkness_->addItem(text(observing::DarknessName(darkness)), static_cast<int>(darkness));
    moonless_ = new QCheckBox("Moonless", this);
    moonless_->setObjectName("CBMoonless");
    moonless_->setToolTip("Count only dark time with the Moon below the horizon");

    magnitudeOn_ = new QCheckBox("Magnitude limit", this);
    magnitudeOn_->setObjectName("CBMagnitudeLimit");
    magnitude_ = new QDoubleSpinBox(this);
    magnitude_->setObjectName("SpinMagnitude");
    magnitude_->setRange(-5, 20);
    magnitude_->setDecimals(1);
    magnitude_->setSingleStep(0.5);
    // Starts at 4 and disabled; the Magnitude limit box's toggled handler enables it.
    magnitude_->setValue(4);
    magnitude_->setEnabled(false);
    magnitude_->setToolTip("That magnitude or brighter");

    kindsButton_ = new QToolButton(this);
    kindsButton_->setObjectName("BtnKinds");
    kindsButton_->setText("Kinds");
    kindsButton_->setPopupMode(QToolButton::InstantPopup);
    auto* kindsMenu = new QMenu(kindsButton_);
    kindsMenu->setObjectName("MenuKinds");
    // Each action starts ticked, so a new bar offers every kind. Its toggle reports a change, and
    // the action becomes a key in kinds_ with the kinds it covers.
    const auto addKind = [&](const QString& caption, const char* name, std::vector<observing::TTonightKind> kinds) {
        QAction* action = kindsMenu->addAction(caption);
        action->setObjectName(name);
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::toggled, this, [this] { changed(); });
        kinds_[action] = std::move(kinds);
    };
    addKind("Stars", "MIKindStar", {observing::TTonightKind::Star});
    addKind("Planets and the Moon", "MIKindPlanet", {observing::TTonightKind::Planet, observing::TTonightKind::Moon});
    kindsMenu->addSeparator();
    // One action for each deep-sky kind, captioned from TonightKindText with the first letter
    // upper-cased, and named "MIKind" plus TonightKindWord.
    for (const observing::TTonightKind kind : observing::AllTonightKinds) {
        if (!observing::IsDeepSkyKind(kind)) continue;
        QString caption = text(observing::TonightKindText(kind));
        caption[0] = caption[0].toUpper();
        addKind(caption, ("MIKind" + std::string(observing::TonightKindWord(kind))).c_str(), {kind});
    }
    kindsButton_->setMenu(kindsMenu);

    constellation_ = new QComboBox(this);
    constellation_->setObjectName("CBConstellation");
    constellation_->addItem("All constellations", QString());
    // Constellation indices run from 1 to ConstellationCount and are ordered by their
    // ConstellationName entries. Each item's data is the abbreviation, while the first item's data
    // is an empty string.
    std::vector<int> byName;
    for (int index = 1; index <= astro::ConstellationCount; ++index) byName.push_back(index);
    std::sort(byName.begin(), byName.end(),
              [](int a, int b) { return astro::ConstellationName[a] < astro::ConstellationName[b]; });
    for (const int index : byName)
        constellation_->addItem(text(astro::ConstellationName[index]) + " (" + text(astro::ConstellationAbbr[index]) + ")",
                                text(astro::ConstellationAbbr[index]));

    // Sets the label's buddy, so the label's & mnemonic moves focus to the control.
    const auto caption = [this](const char* words, QWidget* buddy) {
        auto* label = new QLabel(words, this);
        label->setBuddy(buddy);
        return label;
    };
    grid->addWidget(caption("Min. &altitude:", altitude_), 0, 0);
    grid->addWidget(altitude_, 0, 1);
    grid->addWidget(caption("Min. &time:", minutes_), 0, 2);
    grid->addWidget(minutes_, 0, 3);
    grid->addWidget(caption("&Darkness:", darkness_), 0, 4);
    grid->addWidget(darkness_, 0, 5);
    grid->addWidget(moonless_, 0, 6);
    grid->addWidget(magnitudeOn_, 1, 0, 1, 1);
    grid->addWidget(magnitude_, 1, 1);
    grid->addWidget(kindsButton_, 1, 2, 1, 2);
    grid->addWidget(caption("&Constellation:", constellation_), 1, 4);
    grid->addWidget(constellation_, 1, 5, 1, 2);
    // The empty column after the controls takes the spare width, which keeps the controls packed
    // to the left.
    grid->setColumnStretch(7, 1);

    // Applies the default criteria before any change signal is connected.
    SetCriteria({});
    connect(altitude_, &QSpinBox::valueChanged, this, [this] { changed(); });
    connect(minutes_, &QSpinBox::valueChanged, this, [this] { changed(); });
    connect(darkness_, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    connect(moonless_, &QCheckBox::toggled, this, [this] { changed(); });
    connect(magnitudeOn_, &QCheckBox::toggled, this, [this](bool on) {
        magnitude_->setEnabled(on);
        changed();
    });
    connect(magnitude_, &QDoubleSpinBox::valueChanged, this, [this] { changed(); });
    connect(constellation_, &QComboBox::currentIndexChanged, this, [this] { changed(); });
}

// Kinds are merged from the ticked actions. For example, with only Stars and "Planets and the
// Moon" ticked, the set is {Star, Planet, Moon}.
observing::TTonightCriteria TTonightFilterBar::Criteria() const {
    observing::TTonightCriteria criteria;
    criteria.minimumAltitude = altitude_->value();
    criteria.minimumMinutes = minutes_->value();
    criteria.darkness = static_cast<observing::TDarkness>(darkness_->currentData().toInt());
    criteria.moonless = moonless_->isChecked();
    // With the limit off, magnitudeLimit stays empty, but the spin box keeps its value for
    // MagnitudeValue.
    if (magnitudeOn_->isChecked()) criteria.magnitudeLimit = magnitude_->value();
    bool all = true;
    for (const auto& [action, kinds] : kinds_) {
        if (!action->isChecked()) {
            all = false;
            continue;
        }
        criteria.kinds.insert(kinds.begin(), kinds.end());
    }
    // Every kind is what no choice means to the list.
    if (all) criteria.kinds.clear();
    // The "All constellations" item gives an empty string.
    criteria.constellation = constellation_->currentData().toString().toStdString();
    return criteria;
}

// Signals still fire while setting_ is up, but changed() drops them.
void TTonightFilterBar::SetCriteria(const observing::TTonightCriteria& criteria) {
    setting_ = true;
    // The controls hold whole numbers, so fractional values are truncated here.
    altitude_->setValue(static_cast<int>(criteria.minimumAltitude));
    minutes_->setValue(static_cast<int>(criteria.minimumMinutes));
    darkness_->setCurrentIndex(darkness_->findData(static_cast<int>(criteria.darkness)));
    moonless_->setChecked(criteria.moonless);
    magnitudeOn_->setChecked(criteria.magnitudeLimit.has_value());
    // The old value stays when no limit is given. SetMagnitudeValue can therefore restore it
    // beforehand.
    if (criteria.magnitudeLimit) magnitude_->setValue(*criteria.magnitudeLimit);
    // Set directly because toggled does not fire when the box's state is already right.
    magnitude_->setEnabled(criteria.magnitudeLimit.has_value());
    // An action is ticked by its first kind only. For example, kinds {Moon} leaves "Planets and
    // the Moon" unticked because Planet is missing.
    for (const auto& [action, kinds] : kinds_)
        action->setChecked(criteria.kinds.empty() || criteria.kinds.count(kinds.front()) > 0);
    // MatchFixedString compares the abbreviations without regard to case; when no item matches,
    // the bar falls back to item 0, "All constellations".
    const int con = constellation_->findData(QString::fromStdString(criteria.constellation), Qt::UserRole,
                                             Qt::MatchFixedString);
    constellation_->setCurrentIndex(con < 0 ? 0 : con);
    setting_ = false;
}

double TTonightFilterBar::MagnitudeValue() const { return magnitude_->value(); }

void TTonightFilterBar::SetMagnitudeValue(double magnitude) {
    setting_ = true;
    magnitude_->setValue(magnitude);
    setting_ = false;
}

// True when at least one kind action is ticked.
bool TTonightFilterBar::AnyKind() const {
    return std::any_of(kinds_.begin(), kinds_.end(), [](const auto& kind) { return kind.first->isChecked(); });
}

void TTonightFilterBar::changed() {
    if (!setting_ && onChange_) onChange_();
}
