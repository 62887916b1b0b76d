/*
 * Lists places to pick a site from, the user's own places ahead of the time-zone database's, both
 * narrowed by the search text. own_ and zonePlaces_ are loaded once in the constructor; fill
 * rebuilds shown_ and the list rows from them on each change of search, so a row index is an index
 * into shown_. Keep and Remove edit own_, write it to the store at once and fill again. Accept
 * copies the selected entry to picked_, since shown_ is rebuilt.
 */
#include "observing/ui/PlacePickerDlg.h"

#include "observing/SiteSettings.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// "48°13' N, 16°20' E", whole minutes: enough to tell places apart.
QString positionText(const observing::TObservingSite& site) {
    const auto angle = [](double degrees, QChar positive, QChar negative) {
        // Rounded to whole minutes before splitting: 48.2167 degrees gives 2893 minutes, shown
        // 48°13'; the sign becomes the letter.
        const int minutes = static_cast<int>(std::lround(std::fabs(degrees) * 60));
        return QStringLiteral("%1\u00B0%2' %3")
            .arg(minutes / 60)
            .arg(minutes % 60, 2, 10, QLatin1Char('0'))
            .arg(degrees < 0 ? negative : positive);
    };
    return angle(site.latitude, 'N', 'S') + QStringLiteral(", ") + angle(site.longitude, 'E', 'W');
}

QString placeText(const observing::TPlace& place) {
    const QString name = QString::fromStdString(place.site.name);
    const QString where = positionText(place.site) + QStringLiteral(", ") + QString::fromStdString(place.site.timeZone);
    // Own places are marked so they can be told from database places of the same name.
    return place.own ? name + QStringLiteral("  (your place; ") + where + QStringLiteral(")")
                     : name + QStringLiteral("  (") + where + QStringLiteral(")");
}

}  // namespace

TPlacePickerDlg::TPlacePickerDlg(QWidget* parent, config::TFreeBase* store,
                                 std::function<std::optional<observing::TObservingSite>()> currentSite)
    : QDialog(parent), store_(store), currentSite_(std::move(currentSite)) {
    setObjectName("PlacePickerDlg");
    setWindowTitle("Places");
    // Without a store the own list stays empty and nothing can be kept.
    if (store_) own_ = observing::LoadOwnPlaces(*store_);
    zonePlaces_ = observing::ZonePlaces();

    ESearch = new QLineEdit(this);
    ESearch->setObjectName("ESearch");
    ESearch->setPlaceholderText("Search: a city, a country's zone (Europe/...) or your own place");
    ESearch->setClearButtonEnabled(true);
    LPlaces = new QListWidget(this);
    LPlaces->setObjectName("LPlaces");
    LPlaces->setMinimumSize(460, 300);
    // An empty database list changes the note to say only own places are shown.
    auto* note = new QLabel(zonePlaces_.empty()
                                ? QStringLiteral("The time-zone database (zone1970.tab) is not installed: only your "
                                                 "own places are listed.")
                                : QStringLiteral("Places of the time-zone database set the name, position and time "
                                                 "zone; the height stays as it is."),
                            this);
    note->setWordWrap(true);

    BtnKeep = new QPushButton("&Keep current site", this);
    BtnKeep->setObjectName("BtnKeep");
    BtnKeep->setToolTip("Add the site being edited to your places, under its name");
    BtnKeep->setEnabled(store_ != nullptr);
    BtnRemove = new QPushButton("&Remove", this);
    BtnRemove->setObjectName("BtnRemove");
    BtnRemove->setToolTip("Remove the selected place of your own");
    for (QPushButton* button : {BtnKeep, BtnRemove}) button->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKButton = buttons->button(QDialogButtonBox::Ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ESearch);
    layout->addWidget(LPlaces);
    layout->addWidget(note);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BtnKeep);
    bottom->addWidget(BtnRemove);
    bottom->addStretch();
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    connect(ESearch, &QLineEdit::textChanged, this, &TPlacePickerDlg::fill);
    // Remove is only for own places and OK needs a selection; fill sets the same at the end, since
    // it selects a row itself.
    connect(LPlaces, &QListWidget::currentRowChanged, this, [this] {
        const observing::TPlace* place = selected();
        BtnRemove->setEnabled(place && place->own);
        OKButton->setEnabled(place != nullptr);
    });
    // A double click or Enter on a row picks it at once.
    connect(LPlaces, &QListWidget::itemActivated, this, &TPlacePickerDlg::accept);
    connect(BtnKeep, &QPushButton::clicked, this, &TPlacePickerDlg::keep);
    connect(BtnRemove, &QPushButton::clicked, this, &TPlacePickerDlg::remove);
    connect(buttons, &QDialogButtonBox::accepted, this, &TPlacePickerDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    fill();
    ESearch->setFocus();
}

void TPlacePickerDlg::fill() {
    const std::string search = ESearch->text().toStdString();
    // Own places first, so a search matching both finds the user's own at the top.
    shown_ = observing::MatchingPlaces(own_, search);
    const std::vector<observing::TPlace> zones = observing::MatchingPlaces(zonePlaces_, search);
    shown_.insert(shown_.end(), zones.begin(), zones.end());
    LPlaces->clear();
    for (const observing::TPlace& place : shown_) LPlaces->addItem(placeText(place));
    // The first match is selected, so OK works at once; no match selects nothing and disables OK.
    LPlaces->setCurrentRow(shown_.empty() ? -1 : 0);
    BtnRemove->setEnabled(selected() && selected()->own);
    OKButton->setEnabled(selected() != nullptr);
}

const observing::TPlace* TPlacePickerDlg::selected() const {
    const int row = LPlaces->currentRow();
    // Null for no selection or a row beyond shown_.
    return row >= 0 && row < static_cast<int>(shown_.size()) ? &shown_[static_cast<std::size_t>(row)] : nullptr;
}

void TPlacePickerDlg::keep() {
    // currentSite_ complains itself when it gives nothing, so a failed read just returns here.
    const std::optional<observing::TObservingSite> site = currentSite_ ? currentSite_() : std::nullopt;
    if (!site || !store_) return;
    const auto same = [&](const observing::TPlace& place) { return place.site.name == site->name; };
    // Any own place of the same name is replaced; the new one goes to the end of the list.
    own_.erase(std::remove_if(own_.begin(), own_.end(), same), own_.end());
    own_.push_back({*site, true});
    saveOwn();
    // Searching for the kept name shows it; fill is called as well because setText signals nothing
    // when the text is unchanged.
    ESearch->setText(QString::fromStdString(site->name));
    fill();
}

void TPlacePickerDlg::remove() {
    const observing::TPlace* place = selected();
    if (!place || !place->own || !store_) return;
    // Copied because place points into shown_, which fill rebuilds; every own place of that name
    // is removed.
    const std::string name = place->site.name;
    own_.erase(std::remove_if(own_.begin(), own_.end(),
                              [&](const observing::TPlace& own) { return own.site.name == name; }),
               own_.end());
    saveOwn();
    fill();
}

void TPlacePickerDlg::saveOwn() {
    if (store_) observing::SaveOwnPlaces(*store_, own_);
}

void TPlacePickerDlg::accept() {
    const observing::TPlace* place = selected();
    // OK with nothing selected keeps the dialog open.
    if (!place) return;
    picked_ = *place;
    QDialog::accept();
}
