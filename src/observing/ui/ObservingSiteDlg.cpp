#include "observing/ui/ObservingSiteDlg.h"

#include "app/HelpKey.h"
#include "astro/NumberText.h"
#include "astro/Sexagesimal.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Degrees as the user types them back: "52 31 12", with a sign in front.
QString degreesText(double degrees) {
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
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKButton = buttons->button(QDialogButtonBox::Ok);
    CancelButton = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &TObservingSiteDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    SetSite({});
}

void TObservingSiteDlg::SetSite(const observing::TObservingSite& site) {
    site_ = site;
    EName->setText(QString::fromStdString(site.name));
    ELatitude->setText(degreesText(site.latitude));
    ELongitude->setText(degreesText(site.longitude));
    EHeight->setText(QString::fromStdString(astro::FormatFixed(site.height, 0)));
}

void TObservingSiteDlg::accept() {
    observing::TObservingSite site;
    site.name = EName->text().trimmed().toStdString();
    QLineEdit* box = ELatitude;
    try {
        // The user types numbers as the locale writes them.
        const char separator = astro::DecimalSeparator();
        site.latitude = observing::ParseLatitude(ELatitude->text().toStdString(), separator);
        box = ELongitude;
        site.longitude = observing::ParseLongitude(ELongitude->text().toStdString(), separator);
        box = EHeight;
        site.height = observing::ParseHeight(EHeight->text().trimmed().toStdString(), separator);
    } catch (const observing::ESiteInput& error) {
        complain(box, QString::fromUtf8(error.what()));
        return;
    }
    site_ = site;
    QDialog::accept();
}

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
