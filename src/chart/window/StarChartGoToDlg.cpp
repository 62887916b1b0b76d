#include "chart/window/StarChartGoToDlg.h"

#include "chart/engine/ChartViewport.h"

#include "astro/AngleMath.h"
#include "astro/Constellations.h"
#include "astro/Sexagesimal.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using astro::DegToRad;
using astro::RadToDeg;

double reducedPositive(double degrees) {
    return static_cast<double>(RadToDeg(astro::NormalizePositive(DegToRad(degrees))));
}

double reducedSigned(double degrees) {
    return static_cast<double>(RadToDeg(astro::NormalizeSigned(DegToRad(degrees))));
}

void addCaptioned(QVBoxLayout* layout, const QString& caption, QLineEdit* box) {
    layout->addWidget(new QLabel(caption));
    layout->addWidget(box);
}

}  // namespace

TStarChartGoToDlg::TStarChartGoToDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Go to");
    pages_ = new QTabWidget(this);
    pages_->setDocumentMode(true);

    LBConstellation = new QListWidget;
    LBConstellation->setObjectName("LBConstellation");
    for (int i = 1; i <= astro::ConstellationCount; ++i)
        LBConstellation->addItem(QString::fromUtf8(astro::ConstellationName[i].data(),
                                                   static_cast<int>(astro::ConstellationName[i].size())));
    pages_->addTab(LBConstellation, "Constellation");

    auto* coordinates = new QWidget;
    auto* column = new QVBoxLayout(coordinates);
    ELon = new QLineEdit;
    ELon->setObjectName("ELon");
    ELat = new QLineEdit;
    ELat->setObjectName("ELat");
    EViewAngle = new QLineEdit;
    EViewAngle->setObjectName("EViewAngle");
    addCaptioned(column, "Right ascension", ELon);
    addCaptioned(column, "Declination", ELat);
    addCaptioned(column, "Field of view", EViewAngle);
    column->addStretch();
    pages_->addTab(coordinates, "Coordinates");
    for (QLineEdit* box : {ELon, ELat, EViewAngle}) box->installEventFilter(this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    OKButton = buttons->button(QDialogButtonBox::Ok);
    OKButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(LBConstellation, &QListWidget::currentRowChanged, this, [this](int row) {
        constellation_ = row >= 0 ? row + 1 : 0;
        updateOK();
    });
    connect(pages_, &QTabWidget::currentChanged, this, &TStarChartGoToDlg::updateOK);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
    updateOK();
}

void TStarChartGoToDlg::SetRA(double degrees) {
    ra_ = degrees;
    ELon->setText(QString::fromStdString(
        astro::FormatHMS(astro::RadToHMS(DegToRad(reducedPositive(degrees))), astro::PrecisionMinutes)));
}

void TStarChartGoToDlg::SetDec(double degrees) {
    dec_ = degrees;
    ELat->setText(QString::fromStdString(
        astro::FormatDMS(astro::RadToDMS(DegToRad(reducedSigned(degrees))), astro::PrecisionMinutes)));
}

void TStarChartGoToDlg::SetFieldOfView(double degrees) {
    fieldOfView_ = chart::LimitViewAngle(degrees);
    EViewAngle->setText(
        QString::fromStdString(astro::FormatDMS(astro::RadToDMS(DegToRad(fieldOfView_)), astro::PrecisionMinutes)));
}

void TStarChartGoToDlg::SetPage(TPage page) {
    pages_->setCurrentIndex(page);
    updateOK();
}

TStarChartGoToDlg::TPage TStarChartGoToDlg::Page() const {
    return pages_->currentIndex() == CoordinatesPage ? CoordinatesPage : ConstellationPage;
}

void TStarChartGoToDlg::updateOK() {
    OKButton->setEnabled(Page() == CoordinatesPage || constellation_ > 0);
}

bool TStarChartGoToDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == ELon) readRA();
        if (watched == ELat) readDec();
        if (watched == EViewAngle) readFieldOfView();
    }
    return QDialog::eventFilter(watched, event);
}

void TStarChartGoToDlg::invalid(QLineEdit* box, const QString& message) {
    box->setFocus();
    box->selectAll();
    if (reporter_)
        reporter_(message);
    else
        QMessageBox::warning(this, windowTitle(), message);
}

void TStarChartGoToDlg::readRA() {
    try {
        ra_ = static_cast<double>(RadToDeg(astro::NormalizeSigned(astro::HMSToRad(astro::ParseHMS(ELon->text().toStdString())))));
    } catch (const std::exception&) {
        SetRA(ra_);
        invalid(ELon, "Invalid input in right ascension.");
        return;
    }
    SetRA(ra_);
}

void TStarChartGoToDlg::readDec() {
    try {
        dec_ = static_cast<double>(RadToDeg(astro::NormalizeSigned(astro::DMSToRad(astro::ParseDMS(ELat->text().toStdString())))));
    } catch (const std::exception&) {
        SetDec(dec_);
        invalid(ELat, "Invalid input in declination.");
        return;
    }
    SetDec(dec_);
}

void TStarChartGoToDlg::readFieldOfView() {
    try {
        // SetFieldOfView below limits it.
        fieldOfView_ = reducedPositive(
            static_cast<double>(RadToDeg(astro::DMSToRad(astro::ParseDMS(EViewAngle->text().toStdString())))));
    } catch (const std::exception&) {
        SetFieldOfView(fieldOfView_);
        invalid(EViewAngle, "Invalid input.");
        return;
    }
    SetFieldOfView(fieldOfView_);
}
