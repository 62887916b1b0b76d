/*
 * Edits an observing site in text boxes and a zone combo, and keeps the accepted site in site_.
 * SetSite and the constructor fill the boxes through showSite; OK and Keep read them back through
 * readBoxes, which parses each box, names the first bad one through complain and returns nothing.
 * The place picker runs over the same boxes: Keep in it calls readBoxes by way of a lambda, and a
 * picked place refills them. The store and the picker runner are only handed on to the picker.
 */
#include "observing/ui/ObservingSiteDlg.h"

#include "app/HelpKey.h"
#include "astro/NumberText.h"
#include "astro/Sexagesimal.h"
#include "observing/SiteTime.h"
#include "observing/ui/PlacePickerDlg.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Degrees as the user types them back: "52 31 12", with a sign in front.
QString degreesText(double degrees) {
    // The text round-trips: ParseLatitude and ParseLongitude read this form back, to whole
    // seconds.
    return QString::fromStdString(astro::FormatDMS(astro::RadToDMS(astro::DegToRad(degrees)), astro::PrecisionSeconds));
}

}  // namespace

TObservingSiteDlg::TObservingSiteDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ObservingSiteDlg");
    setWindowTitle("Observing Site");
    SetHelpKeyword(*this, QStringLiteral("Observing site"));
    auto* form = new QFormLayout;
    const auto box = [&](const char* name, const QString& caption, const QString& hint) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setToolTip(hint);
        form->addRow(caption, edit);
        return edit;
    };
    EName = box("EName", "Name", "A name for the place, shown with it");
    ELatitude = box("ELatitude", "Latitude", "Degrees, north positive: 52 31 12 or -33.87");
    ELongitude = box("ELongitude", "Longitude", "Degrees, east positive: 13 24 18 or -118.25");
    EHeight = box("EHeight", "Height (m)", "Metres above sea level, -500 to 9000");
    // These replace the shorter hints set by box, listing all the forms the parsers take.
    ELatitude->setToolTip("Degrees, north positive: 52 31 12, -33.87, 52 31.2, 48\u00B012'N or 33.87 S");
    ELongitude->setToolTip("Degrees, east positive: 13 24 18, -118.25, 16 22.5, 16\u00B022'E or 118.25 W");
    // The zone's clock is the one the site's times are shown on; typing
    // part of a name offers the zones that hold it.
    CTimeZone = new QComboBox(this);
    CTimeZone->setObjectName("CTimeZone");
    CTimeZone->setEditable(true);
    // Typing a name adds no item to the list, so only listed zones are offered and readBoxes still
    // checks the text.
    CTimeZone->setInsertPolicy(QComboBox::NoInsert);
    CTimeZone->setToolTip("The site's time zone, as the time-zone database names it: Europe/Vienna, "
                          "America/New_York, Australia/Sydney");
    for (const std::string& zone : observing::KnownTimeZones()) CTimeZone->addItem(QString::fromStdString(zone));
    CTimeZone->completer()->setFilterMode(Qt::MatchContains);
    CTimeZone->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    CTimeZone->completer()->setCompletionMode(QCompleter::PopupCompletion);
    form->addRow("Time zone", CTimeZone);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKButton = buttons->button(QDialogButtonBox::Ok);
    CancelButton = buttons->button(QDialogButtonBox::Cancel);
    // Beside the dialog's own buttons, on the left, where no style puts
    // OK or Cancel.
    BtnPlaces = new QPushButton("&Places...", this);
    BtnPlaces->setObjectName("BtnPlaces");
    BtnPlaces->setAutoDefault(false);
    BtnPlaces->setToolTip("Pick the site from a list of places, or keep this one by its name");
    connect(BtnPlaces, &QPushButton::clicked, this, &TObservingSiteDlg::ChoosePlace);
    connect(buttons, &QDialogButtonBox::accepted, this, &TObservingSiteDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BtnPlaces);
    bottom->addStretch();
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    // The boxes show a default site until SetSite is called; an empty zone shows as the computer's
    // own.
    SetSite({});
}

void TObservingSiteDlg::SetSite(const observing::TObservingSite& site) {
    site_ = site;
    showSite(site);
}

void TObservingSiteDlg::showSite(const observing::TObservingSite& site) {
    EName->setText(QString::fromStdString(site.name));
    ELatitude->setText(degreesText(site.latitude));
    ELongitude->setText(degreesText(site.longitude));
    EHeight->setText(QString::fromStdString(astro::FormatFixed(site.height, 0)));
    // Empty means the computer's zone, shown by its name so that OK stores a zone readBoxes
    // accepts.
    CTimeZone->setCurrentText(
        QString::fromStdString(site.timeZone.empty() ? observing::SystemTimeZoneName() : site.timeZone));
}

std::optional<observing::TObservingSite> TObservingSiteDlg::readBoxes() {
    observing::TObservingSite site;
    site.name = EName->text().trimmed().toStdString();
    // box follows the parse in progress, so the catch names the box whose text failed.
    QLineEdit* box = ELatitude;
    try {
        // People write a point or a comma, whatever the locale.
        site.latitude = observing::ParseLatitude(ELatitude->text().toStdString(), observing::TypedDecimalMarks);
        box = ELongitude;
        site.longitude = observing::ParseLongitude(ELongitude->text().toStdString(), observing::TypedDecimalMarks);
        box = EHeight;
        // Heights as the locale writes numbers.
        site.height = observing::ParseHeight(EHeight->text().trimmed().toStdString(), astro::DecimalSeparator());
    } catch (const observing::ESiteInput& error) {
        complain(box, QString::fromUtf8(error.what()));
        return std::nullopt;
    }
    // The zone is checked after the numbers, so with several bad boxes the first number is named.
    site.timeZone = CTimeZone->currentText().trimmed().toStdString();
    if (site.timeZone.empty() || !observing::IsKnownTimeZone(site.timeZone)) {
        complain(CTimeZone->lineEdit(),
                 QStringLiteral("Unknown time zone \"%1\". Choose one of the list, such as Europe/Vienna, "
                                "America/New_York or Australia/Sydney.")
                     .arg(CTimeZone->currentText()));
        return std::nullopt;
    }
    return site;
}

void TObservingSiteDlg::accept() {
    const std::optional<observing::TObservingSite> site = readBoxes();
    // A failed read leaves the dialog open and site_ as it was.
    if (!site) return;
    site_ = *site;
    QDialog::accept();
}

void TObservingSiteDlg::ChoosePlace() {
    // The site to keep: the boxes read as for OK, and a name to keep it by.
    const auto siteToKeep = [this]() -> std::optional<observing::TObservingSite> {
        std::optional<observing::TObservingSite> site = readBoxes();
        if (site && site->name.empty()) {
            complain(EName, QStringLiteral("Give the site a name to keep it by."));
            return std::nullopt;
        }
        return site;
    };
    TPlacePickerDlg picker(this, store_, siteToKeep);
    // The runner, when set, stands in for the modal run and says whether a place was picked.
    const bool picked = runPicker_ ? runPicker_(picker) : picker.exec() == QDialog::Accepted;
    // Cancel, or an accept with nothing selected, changes no box.
    if (!picked || !picker.Picked()) return;
    const observing::TPlace& place = *picker.Picked();
    // The height stays unless the place has one of its own.
    const QString height = EHeight->text();
    showSite(place.site);
    if (!place.own) EHeight->setText(height);
}

// Focus and selection are set again after the report, since a message box takes the focus while it
// is open.
void TObservingSiteDlg::complain(QLineEdit* box, const QString& message) {
    box->setFocus();
    box->selectAll();
    if (reporter_)
        reporter_(message);
    else
        QMessageBox::warning(this, windowTitle(), message);
    box->setFocus();
    box->selectAll();
}
