#include "chart/window/StarChartGoToDlg.h"

#include "app/HelpKey.h"
#include "chart/engine/ChartViewport.h"

#include "astro/AngleMath.h"
#include "astro/Constellations.h"
#include "astro/Sexagesimal.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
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
    SetHelpKeyword(*this, QStringLiteral("Star chart"));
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

    auto* object = new QWidget;
    auto* objectColumn = new QVBoxLayout(object);
    EObject = new QLineEdit;
    EObject->setObjectName("EObject");
    EObject->setPlaceholderText("M 42, NGC 1976, IC 434, C 14, Orion Nebula");
    addCaptioned(objectColumn, "Deep-sky object", EObject);
    objectColumn->addStretch();
    pages_->addTab(object, "Object");
    for (QLineEdit* box : {ELon, ELat, EViewAngle}) box->installEventFilter(this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    OKButton = buttons->button(QDialogButtonBox::Ok);
    OKButton->setDefault(true);
    CancelButton = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &TStarChartGoToDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(LBConstellation, &QListWidget::currentRowChanged, this, [this](int row) {
        constellation_ = row >= 0 ? row + 1 : 0;
        updateOK();
    });
    connect(pages_, &QTabWidget::currentChanged, this, &TStarChartGoToDlg::updateOK);
    connect(EObject, &QLineEdit::textChanged, this, &TStarChartGoToDlg::updateOK);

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
    if (pages_->currentIndex() == ObjectPage) return ObjectPage;
    return pages_->currentIndex() == CoordinatesPage ? CoordinatesPage : ConstellationPage;
}

QString TStarChartGoToDlg::ObjectName() const { return EObject->text().trimmed(); }

void TStarChartGoToDlg::updateOK() {
    if (Page() == ObjectPage)
        OKButton->setEnabled(!ObjectName().isEmpty());
    else
        OKButton->setEnabled(Page() == CoordinatesPage || constellation_ > 0);
}

void TStarChartGoToDlg::report(const QString& message) {
    if (reporter_)
        reporter_(message);
    else
        QMessageBox::warning(this, windowTitle(), message);
}

QLineEdit* TStarChartGoToDlg::focusedBox() const {
    // The dialog's focus child, also while a message has the window focus.
    for (QLineEdit* box : {ELon, ELat, EViewAngle})
        if (focusWidget() == box) return box;
    return nullptr;
}

bool TStarChartGoToDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !closing_) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A box's own context menu, or the message about it, does not end
        // the entry; Cancel drops it.
        const bool entryGoesOn = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
        const bool cancelled = QApplication::focusWidget() == CancelButton;
        if (box && !entryGoesOn && !cancelled && !readBox(box)) {
            // The focus is on its way elsewhere; it is brought back once it
            // has arrived, or the box's own focus-out would clear the selection.
            invalidBox_ = box;
            QMetaObject::invokeMethod(this, &TStarChartGoToDlg::complainAboutInvalidBox, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TStarChartGoToDlg::accept() {
    // Enter in a box, or OK while the box still holds its text: the typed
    // value counts, and invalid text keeps the dialog open on that box.
    if (QLineEdit* box = focusedBox(); box && !invalidBox_ && !readBox(box)) {
        invalidBox_ = box;
        complainAboutInvalidBox();
        return;
    }
    if (invalidBox_) return;
    if (Page() == ObjectPage && objectCheck_ && !objectCheck_(ObjectName())) {
        report(QStringLiteral("No deep-sky object is called \"%1\".").arg(ObjectName()));
        EObject->setFocus();
        EObject->selectAll();
        return;
    }
    closing_ = true;
    QDialog::accept();
}

void TStarChartGoToDlg::done(int result) {
    closing_ = true;
    QDialog::done(result);
}

bool TStarChartGoToDlg::readBox(QLineEdit* box) {
    if (box == ELon) return readRA();
    if (box == ELat) return readDec();
    return readFieldOfView();
}

QString TStarChartGoToDlg::invalidMessage(const QLineEdit* box) const {
    if (box == ELon) return QStringLiteral("Invalid input in right ascension.");
    if (box == ELat) return QStringLiteral("Invalid input in declination.");
    return QStringLiteral("Invalid input.");
}

void TStarChartGoToDlg::complainAboutInvalidBox() {
    QLineEdit* box = invalidBox_;
    if (!box || closing_) return;
    box->setFocus();
    box->selectAll();
    report(invalidMessage(box));
    // The press that led here may have been on OK; its release went to the
    // message, so OK must not count it as a click any more.
    OKButton->setDown(false);
    activateWindow();
    box->setFocus();
    box->selectAll();
    invalidBox_ = nullptr;
}

// Each read keeps the stored value when the text does not parse, and shows
// the stored value normalised either way.
bool TStarChartGoToDlg::readRA() {
    bool parsed = true;
    try {
        ra_ = static_cast<double>(
            RadToDeg(astro::NormalizeSigned(astro::HMSToRad(astro::ParseHMS(ELon->text().toStdString())))));
    } catch (const std::exception&) {
        parsed = false;
    }
    SetRA(ra_);
    return parsed;
}

bool TStarChartGoToDlg::readDec() {
    bool parsed = true;
    try {
        dec_ = static_cast<double>(
            RadToDeg(astro::NormalizeSigned(astro::DMSToRad(astro::ParseDMS(ELat->text().toStdString())))));
    } catch (const std::exception&) {
        parsed = false;
    }
    SetDec(dec_);
    return parsed;
}

bool TStarChartGoToDlg::readFieldOfView() {
    bool parsed = true;
    try {
        // SetFieldOfView below limits it.
        fieldOfView_ = reducedPositive(
            static_cast<double>(RadToDeg(astro::DMSToRad(astro::ParseDMS(EViewAngle->text().toStdString())))));
    } catch (const std::exception&) {
        parsed = false;
    }
    SetFieldOfView(fieldOfView_);
    return parsed;
}
