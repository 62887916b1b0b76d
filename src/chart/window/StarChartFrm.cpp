/*
 * Implements the star chart window: a paint area with a navigation panel overlaid on it, a
 * six-panel status bar, and a context menu. It also holds the view state (centre RA, centre Dec
 * and view angle) and keeps it in step with the projection transformer and the renderer. Changes
 * to the view, options or colours end in Redraw, which renders into a cached image when the paint
 * area is visible and otherwise marks a render pending for PaintChart. Night vision puts dimmed
 * night sets into the elements and keeps the user's day colours aside; exports and data-sheet
 * renders put the day or scheme colours back for their duration. A settings store, once given, is
 * loaded then and saved when the window is destroyed.
 */
#include "chart/window/StarChartFrm.h"

#include "app/BSCPaths.h"
#include "app/ElidedLabel.h"
#include "app/ExportFolderNotice.h"
#include "app/HelpKey.h"
#include "app/LumarelApplication.h"
#include "app/WindowPlacement.h"
#include "astro/CalendarDate.h"
#include "astro/Constellations.h"
#include "astro/Sexagesimal.h"
#include "catalogue/CatalogueDatabase.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/ColorSchemeFile.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/render/ChartImageFile.h"
#include "chart/render/ChartRenderer.h"
#include "chart/render/FrameLayers.h"
#include "chart/window/BodyHover.h"
#include "chart/window/ChartHitTest.h"
#include "chart/window/ChartNavPanel.h"
#include "chart/window/ChartPaintArea.h"
#include "chart/window/ChartProgressWindow.h"
#include "chart/window/ChartWindowSettings.h"
#include "chart/window/NightChartColors.h"
#include "chart/window/StarChartColorDlg.h"
#include "chart/window/StarChartGoToDlg.h"
#include "chart/window/StarChartOptionsDlg.h"
#include "datasheet/ChartFile.h"
#include "observing/ui/ObservingClock.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QPainter>
#include <QScopeGuard>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int DefaultClientWidth = 640;
constexpr int DefaultClientHeight = 519;
constexpr int StatusBarHeight = 19;
// The star mark's lifetime in milliseconds; the timer's timeout calls StopStarMark.
constexpr int MarkInterval = 6000;
constexpr int DataSheetWidth = 800;
constexpr int DataSheetHeight = 530;  // round(800 · 11 / 16.6)

// Converts decimal degrees to radians, then to a degrees-minutes-seconds record, and formats it at
// the given precision.
QString degreesText(double degrees, std::uint8_t precision) {
    return QString::fromStdString(astro::FormatDMS(astro::RadToDMS(astro::DegToRad(degrees)), precision));
}

}  // namespace

TStarChartFrm::TStarChartFrm(const std::string& dataFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), dataFolder_(dataFolder) {
    setWindowTitle("Star Chart");
    setObjectName("StarChartFrm");
    SetHelpKeyword(*this, QStringLiteral("Star chart"));
    // Order matters in the constructor. The popup menu must exist before the solar-system action
    // is checked from the freshly reset elements. The progress window must exist before the
    // renderer, which holds a reference to it. SetEpoch comes last; because the window is not
    // shown yet, its Redraw only marks a render as pending.
    paintBox_ = new TChartPaintArea(*this, this);
    paintBox_->setObjectName("PaintBox");
    createStatusBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(paintBox_, 1);
    layout->addWidget(statusBar_);
    controlPanel_ = new TChartNavPanel(paintBox_);
    controlPanel_->move(4, 4);
    createPopupMenu();

    markTimer_.setInterval(MarkInterval);
    connect(&markTimer_, &QTimer::timeout, this, &TStarChartFrm::StopStarMark);
    connect(controlPanel_->SBIncLatVP, &QToolButton::clicked, this, &TStarChartFrm::PanNorth);
    connect(controlPanel_->SBDecLatVP, &QToolButton::clicked, this, &TStarChartFrm::PanSouth);
    connect(controlPanel_->SBDecLonVP, &QToolButton::clicked, this, &TStarChartFrm::PanEast);
    connect(controlPanel_->SBIncLonVP, &QToolButton::clicked, this, &TStarChartFrm::PanWest);
    connect(controlPanel_->SBZoomIn, &QToolButton::clicked, this, &TStarChartFrm::ZoomIn);
    connect(controlPanel_->SBZoomOut, &QToolButton::clicked, this, &TStarChartFrm::ZoomOut);
    connect(controlPanel_, &TChartNavPanel::goToRequested, this,
            [this] { ShowGoToDialog(TStarChartGoToDlg::ConstellationPage); });
    connect(controlPanel_, &TChartNavPanel::viewRequested, this,
            [this] { ShowGoToDialog(TStarChartGoToDlg::CoordinatesPage); });
    connect(controlPanel_, &TChartNavPanel::viewAngleEdited, this, &TStarChartFrm::ViewAngleEdited);

    elements_.ResetChartElements();
    solarSystemAction_->setChecked(elements_.GetOption(chart::ceSolarSystem));
    // The lambdas are read each time they are needed, so the progress window follows the current
    // ceProgress option and whether the stars are loaded.
    progress_ = std::make_unique<TChartProgressWindow>(
        this, [this] { return elements_.GetOption(chart::ceProgress); }, [this] { return sky_.StarsLoaded(); });
    transformer_.SetRadius(chart::InitialChartRadius);
    renderer_ = std::make_unique<chart::TChartRenderer>(sky_, elements_, transformer_, *progress_);
    chart::ApplyViewCenter(view_, transformer_);
    resize(DefaultClientWidth, DefaultClientHeight);
    place_ = new TWindowPlace(*this, TPlaceKind::Frame);
    loadChartObjects();
    SetEpoch(2451544.5);
}

TStarChartFrm::~TStarChartFrm() {
    // Settings are written only when SetSettingsStore gave the window a store.
    if (store_) SaveChartSettings(*this, *store_);
}

// Panels 0 to 4 get fixed widths. UpdateStatusBar empties panel 0 (the pointer position), sizes
// panel 1 to the epoch year, and empties and hides panels 2 to 4. Panel 5 holds descriptions.
void TStarChartFrm::createStatusBar() {
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName("StatusBar");
    statusBar_->setSizeGripEnabled(true);
    statusBar_->setFixedHeight(StatusBarHeight);
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    statusBar_->setFont(font);
    const int widths[5] = {120, 60, 130, 70, 70};
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(statusBar_);
        panels_[i]->setAlignment(Qt::AlignCenter);
        panels_[i]->setFixedWidth(widths[i]);
        statusBar_->addWidget(panels_[i]);
    }
    // The description takes the width that is left; a long one is cut
    // short on screen rather than widening the window.
    panels_[5] = new TElidedLabel(statusBar_);
    panels_[5]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    statusBar_->addWidget(panels_[5], 1);
}

void TStarChartFrm::createPopupMenu() {
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName("PopupMenu");
    // The slot type is a template parameter, so member-function pointers and lambdas share one
    // helper; each action also gets an object name.
    auto add = [this](const char* name, const QString& caption, auto slot) {
        QAction* action = popupMenu_->addAction(caption, this, slot);
        action->setObjectName(name);
        return action;
    };
    add("MICenterHere", "Center here", &TStarChartFrm::CenterHere);
    popupMenu_->addSeparator();
    add("MIZoomIn", "Zoom &in", &TStarChartFrm::ZoomIn);
    add("MIZoomOut", "Zoom &out", &TStarChartFrm::ZoomOut);
    add("MIView", "&View...", [this] { ShowGoToDialog(TStarChartGoToDlg::CoordinatesPage); });
    add("MIGoto", "&Go to...", [this] { ShowGoToDialog(TStarChartGoToDlg::ConstellationPage); });
    QMenu* centreOn = popupMenu_->addMenu("Centre on");
    centreOn->menuAction()->setObjectName("MICentreOn");
    for (const astro::TBody body : astro::AllBodies) {
        const QString name = QString::fromLatin1(astro::BodyName(body).data(),
                                                 static_cast<qsizetype>(astro::BodyName(body).size()));
        centreOn->addAction(name, this, [this, body] { CenterOnBody(body); })->setObjectName("MICentreOn" + name);
    }
    popupMenu_->addSeparator();
    add("MIOptions", "&Options...", &TStarChartFrm::EditOptions);
    add("MIColors", "&Colors...", &TStarChartFrm::EditColors);
    // A checkable action's triggered signal carries the new checked state, which the lambda
    // receives as apart.
    keepLabelsApart_ = add("MIKeepLabelsApart", "&Keep labels apart", [this](bool apart) { SetKeepLabelsApart(apart); });
    keepLabelsApart_->setCheckable(true);
    // Checked at start; SetKeepLabelsApart keeps the check in step with the renderer afterwards.
    keepLabelsApart_->setChecked(true);
    solarSystemAction_ = add("MISolarSystem", "Sun, Moon and planets", &TStarChartFrm::SetSolarSystemShown);
    solarSystemAction_->setCheckable(true);
    // The Options dialog and the settings switch the layer too.
    connect(popupMenu_, &QMenu::aboutToShow, this,
            [this] { solarSystemAction_->setChecked(elements_.GetOption(chart::ceSolarSystem)); });
    popupMenu_->addSeparator();
    add("MISaveAsGraphics", "Save as &graphics file...", [this] {
        try {
            SaveAsGraphics();
        } catch (const std::exception& error) {
            QMessageBox::critical(this, "Star Chart", QString::fromStdString(error.what()));
        }
    });
    add("MICopyToClipboard", "&Copy", &TStarChartFrm::CopyChartToClipboard);
}

// Actions added here and by the next two methods come after "Copy", in the order the methods are
// called.
void TStarChartFrm::AddObservingActions(std::function<void()> editSite, std::function<void()> showVisibility) {
    popupMenu_->addSeparator();
    popupMenu_->addAction("Observing &Site...", this, std::move(editSite))->setObjectName("MIObservingSite");
    popupMenu_->addAction("&Visibility", this, std::move(showVisibility))->setObjectName("MIVisibility");
}

void TStarChartFrm::AddTonightAction(std::function<void()> showTonight) {
    popupMenu_->addAction("&Tonight...", this, std::move(showTonight))->setObjectName("MITonight");
}

void TStarChartFrm::AddNightVisionAction(QAction* action) {
    popupMenu_->addSeparator();
    popupMenu_->addAction(action);
    addAction(action);  // its shortcut also works while this window is the active one
}

namespace {

// Stands out on the red night chart (orange against its dark red) without
// leaving the red end of the light.
constexpr chart::TArgb NightMarkColour = 0xFFFF6010;
constexpr chart::TArgb DayMarkColour = 0xFFFF0000;

// The user's night scheme lives in the settings folder; the default red scheme is read from the
// data folder.
std::filesystem::path userNightScheme() {
    return std::filesystem::path(BSCPaths::SettingsFolder()) / chart::UserNightSchemeFileName;
}

}  // namespace

// Turning on saves the current day colours and body colours, starts the night sets from them, and
// lays the night scheme files over them. If a file throws, the error is reported and each night
// set keeps whatever it held when the throw came. Turning off puts the saved day sets back. An
// open colour dialog is switched to whichever set is now editable.
void TStarChartFrm::SetNightVision(bool on) {
    if (on == nightVision_) return;
    if (on) {
        // This must come before showNightColors, which overwrites the elements' colours.
        userColors_ = elements_.Colors();
        nightColors_ = userColors_;
        userBodyColors_ = elements_.BodyColors();
        nightBodyColors_ = userBodyColors_;
        try {
            const std::filesystem::path nightScheme = std::filesystem::path(dataFolder_) / chart::NightSchemeFileName;
            nightColors_ = chart::LoadNightColors(nightScheme, userNightScheme(), userColors_);
            nightBodyColors_ = chart::LoadNightBodyColors(nightScheme, userBodyColors_);
        } catch (const std::exception& error) {
            reportApplicationError(QString::fromStdString(error.what()));
        }
        // Set even after a load error, so the mode still switches, using the colours the night
        // sets hold.
        nightVision_ = true;
        showNightColors();
    } else {
        elements_.SetColors(userColors_);
        elements_.SetBodyColors(userBodyColors_);
        nightVision_ = false;
    }
    if (colorDialog_) showColorSet(*colorDialog_);
    Redraw();
}

// While night vision is off, the steps are only stored and take effect when it next turns on.
void TStarChartFrm::SetNightDimSteps(int steps) {
    if (steps == nightDimSteps_) return;
    nightDimSteps_ = steps;
    if (!nightVision_) return;
    if (colorDialog_) colorDialog_->ShowNightColors(true, steps);
    showNightColors();
    Redraw();
}

// Copies of the undimmed night sets are dimmed each time, so a change of steps never compounds
// earlier dimming.
void TStarChartFrm::showNightColors() {
    elements_.SetColors(chart::DimmedColors(nightColors_, nightDimSteps_));
    elements_.SetBodyColors(chart::DimmedColors(nightBodyColors_, nightDimSteps_));
}

chart::TArgb TStarChartFrm::markColour() const {
    return nightVision_ ? chart::DimmedColor(NightMarkColour, nightDimSteps_) : DayMarkColour;
}

// In night vision the elements hold night colours, so the user's day colour comes from the saved
// copy.
chart::TArgb TStarChartFrm::UserColor(int index) const {
    return nightVision_ ? userColors_[static_cast<std::size_t>(index)] : elements_.GetColor(index);
}

void TStarChartFrm::loadChartObjects() {
    try {
        const catalogue::TCatalogueDatabase database(dataFolder_ + catalogue::CatalogueFileName);
        // A catalogue that cannot be opened or read leaves the chart without bright stars, but the
        // data files below are still loaded.
        sky_.LoadStars(database, *progress_);
    } catch (const std::exception&) {
        // The main window reports an unusable catalogue when it opens; a
        // second message would name the same file. The chart opens without
        // the bright stars.
    }
    loadDataFiles();
}

void TStarChartFrm::loadDataFiles() {
    // Each file is read on its own: a damaged one costs only its own
    // objects, and the chart shows everything else.
    const auto loadReporting = [](const std::function<void()>& load) {
        try {
            load();
        } catch (const std::exception& error) {
            reportApplicationError(QString::fromStdString(error.what()));
        }
    };
    loadReporting([this] { sky_.LoadDeepSkyObjects(dataFolder_, elements_); });
    // faint.dat is read when a chart first shows faint stars, mostly
    // zoomed in well after the start. That read may happen while the chart
    // paints: its message waits until the painting is over, and the chart
    // draws on without the faint stars.
    sky_.DeferFaintStars(dataFolder_, elements_, progress_.get(), [](const std::exception& error) {
        // The message text is copied into the lambda, because the exception does not outlive this
        // handler. The queued call on qApp runs from the event loop.
        QMetaObject::invokeMethod(
            qApp, [message = QString::fromStdString(error.what())] { reportApplicationError(message); },
            Qt::QueuedConnection);
    });
}

QString TStarChartFrm::StatusPanelText(int panel) const {
    // Returns an empty string for panel numbers outside 0 to 5.
    return panel >= 0 && panel < 6 ? panels_[panel]->text() : QString();
}

void TStarChartFrm::setStatusPanel(int panel, const QString& text) {
    panels_[panel]->setText(text);
}

void TStarChartFrm::applyScale() {
    const int height = paintBox_->height();
    // The scale is the paint area's height divided by the view angle; for example, 500 pixels at a
    // view angle of 50 gives 10. A zero height leaves the old scale in place.
    if (height > 0) transformer_.SetScale(height / view_.ViewAngle);
}

void TStarChartFrm::showViewAngle() {
    controlPanel_->EViewAngle->setText(degreesText(view_.ViewAngle, astro::PrecisionMinutes));
}

void TStarChartFrm::SetViewAngle(double degrees) {
    // The limited angle is stored first, so both the scale and the panel's text use it; an
    // out-of-range entry therefore shows the limited value.
    view_.ViewAngle = chart::LimitViewAngle(degrees);
    applyScale();
    showViewAngle();
    Redraw();
}

void TStarChartFrm::SetViewCenterDec(double degrees) {
    const double dec = chart::LimitCenterDec(degrees);
    view_.ViewCenterDec = dec;
    transformer_.SetCenterDec(dec);
    Redraw();
}

void TStarChartFrm::SetViewCenterRA(double degrees) {
    view_.ViewCenterRA = chart::RoundToQuarter(degrees);
    transformer_.SetCenterRA(view_.ViewCenterRA);
    Redraw();
}

void TStarChartFrm::GoToPosition(double fieldOfView, double dec, double ra) {
    // Unlike the single-axis setters, this recentres both axes through ApplyViewCenter, rescales,
    // and refreshes the status bar as well.
    chart::GoToPosition(view_, fieldOfView, dec, ra);
    chart::ApplyViewCenter(view_, transformer_);
    applyScale();
    showViewAngle();
    Redraw();
    UpdateStatusBar();
}

// Nothing is rendered here. The view is stored, a render is marked pending and a repaint
// requested, so several calls before the next paint cost one render in PaintChart.
void TStarChartFrm::SetView(const chart::TChartView& view) {
    markActive_ = false;
    view_.ViewCenterRA = view.ViewCenterRA;
    // A drag follows the pointer across the equator: the projection takes a
    // centre on it, and the nudge off it would make the chart jump.
    view_.ViewCenterDec = std::clamp(view.ViewCenterDec, -90.0, 90.0);
    view_.ViewAngle = chart::LimitViewAngle(view.ViewAngle);
    chart::ApplyViewCenter(view_, transformer_);
    applyScale();
    showViewAngle();
    renderPending_ = true;
    paintBox_->update();
}

void TStarChartFrm::CenterOnSelectedStar() {
    // Nothing happens when no star is selected (an HR of 0 or less) or when CenterOnStar finds no
    // place for it.
    if (selectedHR_ <= 0) return;
    chart::TChartView view = view_;
    const auto place = chart::CenterOnStar(view, sky_.StarSlots(), selectedHR_, epoch_);
    if (!place) return;
    marked_ = *place;
    // A selection shows the star's constellation; Home brings the star
    // itself to the middle, at the field of view the selection chose.
    GoToPosition(view.ViewAngle, place->Dec, place->RA);
    StartStarMark();
}

void TStarChartFrm::CenterOnBody(astro::TBody body) {
    // Searches the body places from the renderer's last computation; a body not among them leaves
    // the view unchanged. The places are in radians and are converted to the degrees the view
    // uses.
    for (const astro::TBodyPlace& place : renderer_->BodyPlaces()) {
        if (place.body != body) continue;
        markActive_ = false;
        GoToPosition(view_.ViewAngle, static_cast<double>(astro::RadToDeg(place.declination)),
                     static_cast<double>(astro::RadToDeg(place.rightAscension)));
        return;
    }
}

void TStarChartFrm::SetSolarSystemShown(bool on) {
    elements_.SetOption(chart::ceSolarSystem, on);
    solarSystemAction_->setChecked(on);
    Redraw();
}

std::optional<astro::TBodyPlace> TStarChartFrm::bodyAt(const chart::TSkyPoint& sky) const {
    return BodyHitTest(renderer_->BodyPlaces(), elements_, transformer_.Scale(), sky.RA, sky.Dec);
}

std::string TStarChartFrm::bodyText(const astro::TBodyPlace& place) const {
    // The site is fetched on each call; without a site source the text is built with nullopt in
    // its place.
    return BodyHoverText(place, renderer_->BodyInstant(), siteSource_ ? siteSource_() : std::nullopt);
}

void TStarChartFrm::SetObservingClock(TObservingClock& clock) {
    // Only the first clock is taken; later calls return at once, so the connections and the minute
    // timer are set up once.
    if (observingClock_) return;
    observingClock_ = &clock;
    connect(&clock, &TObservingClock::changed, this, &TStarChartFrm::followObservingTime);
    // Now moves on; the bodies follow it at most once a minute, so that
    // a drag keeps redrawing the places it has.
    observingTimer_.setInterval(60 * 1000);
    connect(&observingTimer_, &QTimer::timeout, this, [this] {
        if (observingClock_->IsNow()) followObservingTime();
    });
    observingTimer_.start();
    followObservingTime();
}

void TStarChartFrm::followObservingTime() {
    const double instant = static_cast<double>(observingClock_->Instant());
    const bool moved = renderer_->BodyInstant() != instant;
    // Set even when it equals the epoch: a new chart date must not move them.
    renderer_->SetBodyInstant(instant);
    // Redraws only when the instant changed and the solar-system layer is switched on.
    if (moved && elements_.GetOption(chart::ceSolarSystem)) Redraw();
}

void TStarChartFrm::GoToConstellation(int index) {
    chart::TChartView view = view_;
    // An index the helper rejects leaves the view unchanged.
    if (!chart::GoToConstellation(view, index, epoch_)) return;
    GoToPosition(view.ViewAngle, view.ViewCenterDec, view.ViewCenterRA);
}

// Unlike CenterOnSelectedStar, this goes to the view centre the helper computed and also records
// hr as the selected star.
void TStarChartFrm::CenterOnStar(int hr) {
    chart::TChartView view = view_;
    const auto place = chart::CenterOnStar(view, sky_.StarSlots(), hr, epoch_);
    if (!place) return;
    marked_ = *place;
    selectedHR_ = hr;
    GoToPosition(view.ViewAngle, view.ViewCenterDec, view.ViewCenterRA);
    StartStarMark();
}

void TStarChartFrm::SetEpoch(astro::Extended jd) {
    epoch_ = static_cast<double>(jd);
    sky_.SetEpoch(epoch_);
    Redraw();
    UpdateStatusBar();
}

void TStarChartFrm::ZoomIn() {
    markActive_ = false;
    // Dividing by ZoomStep narrows the view and SetViewAngle limits the result; like the other
    // navigation steps, this clears the star mark first.
    SetViewAngle(view_.ViewAngle / chart::ZoomStep);
}

void TStarChartFrm::ZoomOut() {
    markActive_ = false;
    SetViewAngle(view_.ViewAngle * chart::ZoomStep);
}

void TStarChartFrm::PanNorth() {
    markActive_ = false;
    // The step size comes from the transformer's current projection, so it follows the zoom.
    SetViewCenterDec(view_.ViewCenterDec + chart::PanSteps(transformer_).Dec);
}

void TStarChartFrm::PanSouth() {
    markActive_ = false;
    SetViewCenterDec(view_.ViewCenterDec - chart::PanSteps(transformer_).Dec);
}

void TStarChartFrm::PanEast() {
    markActive_ = false;
    SetViewCenterRA(view_.ViewCenterRA + chart::PanSteps(transformer_).RA);
}

void TStarChartFrm::PanWest() {
    markActive_ = false;
    SetViewCenterRA(view_.ViewCenterRA - chart::PanSteps(transformer_).RA);
}

void TStarChartFrm::CenterHere() {
    markActive_ = false;
    // The target is cursor_, the sky point under the pointer's last move over the paint area.
    GoToPosition(view_.ViewAngle, cursor_.Dec, cursor_.RA);
}

void TStarChartFrm::StartStarMark() {
    // Stopping first restarts the full interval when a mark is already showing.
    markTimer_.stop();
    markActive_ = true;
    markTimer_.start();
    paintBox_->update();
}

void TStarChartFrm::StopStarMark() {
    markActive_ = false;
    markTimer_.stop();
    paintBox_->update();
}

void TStarChartFrm::renderInto(QImage& image) {
    renderer_->RenderChart(image, chart::TSmoothing::AntiAlias, view_.ViewAngle);
}

// screenCopy_ is released first, which leaves chartImage_ as the only holder of its pixels;
// otherwise drawing into it would detach and copy the whole bitmap. A reused image is cleared only
// when the background colour is not fully opaque, because an opaque background covers the previous
// frame.
void TStarChartFrm::renderChart() {
    // Every device pixel of a high-resolution screen is drawn; the chart
    // is laid out in the paint area's own pixels, so it looks the same.
    const qreal ratio = paintBox_->devicePixelRatioF();
    const QSize size = paintBox_->size().expandedTo(QSize(1, 1));
    // The last frame's bitmap is drawn over again when it fits: a new one of
    // 20 MB at a pixel ratio of 2 costs a fresh page of memory at every step
    // of a drag. Copies handed out keep their own pixels (implicit sharing).
    screenCopy_ = QImage();
    if (chartImage_.size() != size * ratio || chartImage_.devicePixelRatio() != ratio) {
        chartImage_ = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
        chartImage_.setDevicePixelRatio(ratio);
        chartImage_.fill(Qt::transparent);
    } else if (qAlpha(elements_.GetColor(chart::ceBackground)) != 255) {
        chartImage_.fill(Qt::transparent);
    }
    renderInto(chartImage_);
    screenCopy_ = chartImage_;  // shared until one of them is drawn on
    rubber_ = QRect();
    renderPending_ = false;
}

void TStarChartFrm::Redraw() {
    // A hidden chart is drawn when it is next painted: the start-up sets
    // the epoch, the settings and the first star before the window shows,
    // and each would otherwise draw a chart nobody sees.
    if (!paintBox_->isVisible()) {
        renderPending_ = true;
        return;
    }
    renderChart();
    paintBox_->update();
}

void TStarChartFrm::UpdateStatusBar() {
    setStatusPanel(0, QString());
    char text[32];
    // Panel 1 shows the epoch as a decimal year with two places, such as 2000.00 for the starting
    // JD 2451544.5. The panel is sized to that text plus 10 pixels.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(astro::JDToDecimalYear(epoch_)));
    setStatusPanel(1, text);
    panels_[1]->setFixedWidth(panels_[1]->fontMetrics().horizontalAdvance(text) + 10);
    for (int i = 2; i < 5; ++i) {
        setStatusPanel(i, QString());
        panels_[i]->setFixedWidth(0);
        panels_[i]->hide();
    }
    setStatusPanel(5, QString());
}

void TStarChartFrm::PaintChart(QPainter& painter) {
    // A moved view, or a screen of another pixel ratio, is drawn here, once
    // for everything that happened since the last painting; without the
    // progress window, which would flash at every step of a drag.
    if (renderPending_ || screenCopy_.devicePixelRatio() != paintBox_->devicePixelRatioF()) {
        const TQuietChartProgress quiet(*progress_);
        renderChart();
    }
    painter.drawImage(0, 0, screenCopy_);
    if (!rubber_.isNull()) {
        painter.setPen(QPen(QColor::fromRgba(markColour()), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rubber_);
    }
    // The mark is painted over the cached image on each paint, so starting or stopping it needs
    // only an update, not a new render.
    if (markActive_)
        chart::PaintStarMark(painter, transformer_, paintBox_->width(), paintBox_->height(), marked_.RA,
                             marked_.Dec, markColour());
}

void TStarChartFrm::PaintAreaResized() {
    // The check on renderer_ covers resizes that arrive before the constructor has created the
    // renderer.
    if (renderer_) SetViewAngle(view_.ViewAngle);
}

chart::TSkyPoint TStarChartFrm::skyAt(QPoint point) const {
    // Screen coordinates are measured from the paint area's centre, which is the projection's
    // origin.
    chart::TSkyPoint sky;
    transformer_.ScreenToSphere(point.x() - paintBox_->width() / 2, point.y() - paintBox_->height() / 2, sky.RA,
                                sky.Dec);
    return sky;
}

QRect TStarChartFrm::rubberRect(QPoint a, QPoint b) const {
    // The width and height are plain differences, so a drag from (20,30) back to (10,10) gives a
    // 10×20 rectangle at (10,10).
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()), std::abs(a.y() - b.y())};
}

// A Shift-click on a body reports and selects it. A Shift-click elsewhere hit-tests at cursor_,
// the last moved-over point, not at the press point. A plain left press arms the rubber band from
// here. Disarming the band makes the matching release do nothing but re-arm it. Any press ends a
// star mark that is showing.
void TStarChartFrm::PaintAreaPressed(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (button == Qt::LeftButton) {
        if ((modifiers & Qt::ShiftModifier) && bodyAt(skyAt(point))) {
            const astro::TBodyPlace body = *bodyAt(skyAt(point));
            setStatusPanel(5, QString::fromStdString(bodyText(body)));
            if (selectBody_) selectBody_(body.body);
            rubberBandArmed_ = false;
        } else if (modifiers & Qt::ShiftModifier) {
            const THitResult hit = HitTest(sky_, elements_, transformer_, cursor_.RA, cursor_.Dec);
            setStatusPanel(5, QString::fromStdString(hit.Text));
            if (hit.HR > 0 && searchHR_) searchHR_(hit.HR);
            if (hit.DeepSky && selectDeepSky_) selectDeepSky_(*hit.DeepSky);
            rubberBandArmed_ = false;
        } else {
            dragStart_ = point;
            rubberBandArmed_ = true;
        }
    }
    if (markActive_) StopStarMark();
}

void TStarChartFrm::PaintAreaMoved(QPoint point, Qt::MouseButtons buttons) {
    setStatusPanel(0, QString());
    cursor_ = skyAt(point);
    const QString position =
        QString::fromStdString(astro::FormatHMS(astro::RadToHMS(astro::DegToRad(cursor_.RA)), 0)) + "   " +
        degreesText(cursor_.Dec, 0);
    setStatusPanel(0, position);
    const auto body = bodyAt(cursor_);
    setStatusPanel(5, QString::fromStdString(body ? bodyText(*body)
                                                  : HitTest(sky_, elements_, transformer_, cursor_.RA, cursor_.Dec).Text));
    // The old and new rectangles, each grown by one pixel for the pen's right and bottom edge, are
    // the only area repainted, which erases the old outline.
    if ((buttons & Qt::LeftButton) && rubberBandArmed_) {
        const QRect old = rubber_;
        rubber_ = rubberRect(dragStart_, point);
        paintBox_->update(old.adjusted(0, 0, 1, 1).united(rubber_.adjusted(0, 0, 1, 1)));
    }
}

void TStarChartFrm::PaintAreaReleased(QPoint point, Qt::MouseButton button) {
    // A release that does not end an armed left-button drag re-arms the band for the next press.
    if (button != Qt::LeftButton || !rubberBandArmed_) {
        rubberBandArmed_ = true;
        return;
    }
    const QRect rect = rubberRect(dragStart_, point);
    rubber_ = QRect();
    // A drag larger than 5 pixels both ways zooms so that the dragged height fills the paint area,
    // centred on the rectangle's middle. For example, 100 of 500 pixels at a view angle of 50
    // gives 10. A smaller drag only repaints to clear the band; a click with no movement selects a
    // body under it.
    if (rect.width() > 5 && rect.height() > 5) {
        const chart::TSkyPoint centre = skyAt(QPoint(rect.left() + rect.width() / 2, rect.top() + rect.height() / 2));
        GoToPosition(rect.height() * view_.ViewAngle / paintBox_->height(), centre.Dec, centre.RA);
    } else if (rect.width() > 0 || rect.height() > 0) {
        paintBox_->update();
    } else if (const auto body = bodyAt(skyAt(point)); body && selectBody_) {
        // A click without a drag on a body selects it.
        selectBody_(body->body);
    }
}

void TStarChartFrm::ViewAngleEdited() {
    try {
        // The box is parsed as degrees, minutes and seconds, then normalized to a positive angle
        // before it is stored.
        const auto record = astro::ParseDMS(controlPanel_->EViewAngle->text().toStdString());
        // SetViewAngle limits it.
        view_.ViewAngle = static_cast<double>(astro::RadToDeg(astro::NormalizePositive(astro::DMSToRad(record))));
    } catch (const std::exception&) {
        // The box shows the current angle again.
    }
    SetViewAngle(view_.ViewAngle);
}

bool TStarChartFrm::ShowGoToDialog(int page) {
    TStarChartGoToDlg dialog(this);
    dialog.SetRA(view_.ViewCenterRA);
    dialog.SetDec(view_.ViewCenterDec);
    dialog.SetFieldOfView(view_.ViewAngle);
    // Any page other than CoordinatesPage opens on the constellation page.
    dialog.SetPage(page == TStarChartGoToDlg::CoordinatesPage ? TStarChartGoToDlg::CoordinatesPage
                                                               : TStarChartGoToDlg::ConstellationPage);
    // The dialog can test a name using the same lookup that ShowDeepSkyObject uses, including
    // objects switched off in the options.
    dialog.SetObjectCheck([this](const QString& name) { return deepSkyObjectNamed(name.toStdString()) != nullptr; });
    if (dialog.exec() != QDialog::Accepted) return false;
    ApplyGoTo(dialog);
    return true;
}

void TStarChartFrm::ApplyGoTo(const TStarChartGoToDlg& dialog) {
    markActive_ = false;
    if (dialog.Page() == TStarChartGoToDlg::ObjectPage)
        ShowDeepSkyObject(dialog.ObjectName().toStdString());
    else if (dialog.Page() == TStarChartGoToDlg::ConstellationPage)
        GoToConstellation(dialog.Constellation());
    else
        GoToPosition(dialog.FieldOfView(), dialog.Dec(), dialog.RA());
}

bool TStarChartFrm::EditOptions() {
    TStarChartOptionsDlg dialog(dataFolder_, this);
    // All option flags are handed over and, on OK, all are read back; a cancel leaves the chart's
    // options untouched.
    for (int i = 0; i < chart::ChartElementCount; ++i) dialog.SetOption(i, elements_.GetOption(i));
    if (dialog.exec() != QDialog::Accepted) return false;
    ApplyOptions(dialog);
    return true;
}

void TStarChartFrm::ApplyOptions(const TStarChartOptionsDlg& dialog) {
    for (int i = 0; i < chart::ChartElementCount; ++i) elements_.SetOption(i, dialog.GetOption(i));
    // The loaders skip what is loaded or switched off, and carry what they
    // read to the chart's epoch.
    loadDataFiles();
    Redraw();
}

bool TStarChartFrm::EditColors() {
    TStarChartColorDlg dialog(dataFolder_, this);
    showColorSet(dialog);
    // colorDialog_ points at the dialog only while exec runs, so night-vision changes made
    // meanwhile reach it. The scope guard clears the pointer on every exit, including an exception
    // thrown from ApplyColors.
    colorDialog_ = &dialog;
    const auto forget = qScopeGuard([this] { colorDialog_ = nullptr; });
    if (dialog.exec() != QDialog::Accepted) return false;
    ApplyColors(dialog);
    return true;
}

void TStarChartFrm::showColorSet(TStarChartColorDlg& dialog) const {
    // This must come before the SetColor calls: a day/night switch leaves the pickers unselected,
    // and the calls then select the new set's colours.
    dialog.ShowNightColors(nightVision_, nightDimSteps_);
    for (int i = 0; i < chart::ChartElementCount; ++i)
        dialog.SetColor(i, chart::ArgbToColorRef(nightVision_ ? NightColor(i) : UserColor(i)));
}

void TStarChartFrm::ApplyColors(const TStarChartColorDlg& dialog) {
    // Night edits replace the undimmed night set. The file is written after the redraw, so a write
    // failure, which is thrown out of this method, still leaves the chart showing the new colours.
    if (dialog.EditsNightColors()) {
        for (int i = 0; i < chart::ChartElementCount; ++i)
            nightColors_[static_cast<std::size_t>(i)] = chart::ColorRefToArgb(dialog.GetColor(i));
        if (nightVision_) showNightColors();
        Redraw();
        // The chart shows them even when the user's night scheme cannot be
        // written; the message names the file.
        chart::SaveNightColors(userNightScheme(), nightColors_);
        return;
    }
    // A dialog of the day colours changes the user's colours; in night
    // vision they show when it ends.
    for (int i = 0; i < chart::ChartElementCount; ++i) {
        const chart::TArgb colour = chart::ColorRefToArgb(dialog.GetColor(i));
        if (nightVision_)
            userColors_[static_cast<std::size_t>(i)] = colour;
        else
            elements_.SetColor(i, colour);
    }
    Redraw();
}

void TStarChartFrm::SaveChartImage(const std::string& fileName, int width, int height) {
    withDayColours([&] { writeChartImage(fileName, width, height); });
}

void TStarChartFrm::writeChartImage(const std::string& fileName, int width, int height) {
    // The renderer scales the projection to the image; the screen keeps
    // its own scale for the mouse, whether the file was written or not.
    try {
        datasheet::SaveChartFile(*renderer_, fileName, datasheet::ChartFileFormatFor(fileName), width, height,
                                 view_.ViewAngle);
    } catch (...) {
        applyScale();
        throw;
    }
    applyScale();
}

// A name without a suffix gets ".pdf" when the PDF filter was chosen and ".jpg" otherwise. The
// export folder is remembered only when SaveChartImage returns without throwing.
bool TStarChartFrm::SaveAsGraphics() {
    const QString pdfFilter = "PDF files (*.pdf)";
    QString filter;
    const QString name = QFileDialog::getSaveFileName(this, "Save plot as graphics file",
                                                      QString::fromStdString(ExportStartFolder()),
                                                      "JPG files (*.jpg *.jpeg);;" + pdfFilter, &filter);
    if (name.isEmpty()) return false;
    QString file = name;
    if (QFileInfo(file).suffix().isEmpty()) file += filter == pdfFilter ? ".pdf" : ".jpg";
    SaveChartImage(file.toStdString(), paintBox_->width(), paintBox_->height());
    BSCPaths::SetExportFolder(QFileInfo(file).absolutePath().toStdString() + "/");
    return true;
}

void TStarChartFrm::SetKeepLabelsApart(bool apart) {
    // The menu check is set even when the renderer already has the value, so a call from the
    // settings also updates the menu.
    keepLabelsApart_->setChecked(apart);
    if (renderer_->KeepLabelsApart() == apart) return;
    renderer_->SetKeepLabelsApart(apart);
    Redraw();
}

bool TStarChartFrm::KeepLabelsApart() const { return renderer_->KeepLabelsApart(); }

void TStarChartFrm::CopyChartToClipboard() {
    withDayColours([this] {
        chart::CopyChartImageToClipboard(*renderer_, paintBox_->width(), paintBox_->height(), view_.ViewAngle);
        applyScale();
    });
}

// The empty path applies no scheme file; only the day colours are put back for the render.
void TStarChartFrm::withDayColours(const std::function<void()>& render) {
    if (nightVision_)
        withSchemeColours({}, render);
    else
        render();
}

// The colours present before the call are restored and the chart is redrawn on both normal and
// exceptional exit, so a night screen returns to its dimmed colours after an export.
void TStarChartFrm::withSchemeColours(const std::string& schemePath, const std::function<void()>& render) {
    const chart::TChartColors kept = elements_.Colors();
    const chart::TBodyColors keptBodies = elements_.BodyColors();
    try {
        // Paper is read in the light: the day colours under the scheme,
        // whatever night vision shows on screen.
        if (nightVision_) {
            elements_.SetColors(userColors_);
            elements_.SetBodyColors(userBodyColors_);
        }
        if (!schemePath.empty()) chart::ApplyColorSchemeFile(schemePath, elements_);
        render();
    } catch (...) {
        elements_.SetColors(kept);
        elements_.SetBodyColors(keptBodies);
        Redraw();
        throw;
    }
    elements_.SetColors(kept);
    elements_.SetBodyColors(keptBodies);
    Redraw();
}

std::string TStarChartFrm::RenderDataSheetImage(const std::string& schemePath) {
    // Each call writes to the same file name in the temporary folder, replacing the previous
    // image.
    const std::string path = BSCPaths::TemporaryFolder() + "tmp03~.bmp";
    withSchemeColours(schemePath, [&] { writeChartImage(path, DataSheetWidth, DataSheetHeight); });
    return path;
}

void TStarChartFrm::RenderDataSheetChart(const std::string& schemePath, chart::TChartCanvas& canvas) {
    withSchemeColours(schemePath, [&] {
        // The renderer scales the projection to the canvas; the screen
        // keeps its own scale for the mouse.
        try {
            renderer_->RenderChart(canvas, chart::TSmoothing::AntiAlias, view_.ViewAngle);
        } catch (...) {
            applyScale();
            throw;
        }
        applyScale();
    });
}

void TStarChartFrm::SetSettingsStore(config::TFreeBase& store) {
    store_ = &store;
    // The stored colours are the user's: in night vision they wait behind
    // the night scheme.
    const bool night = nightVision_;
    // Loading with night vision off puts the stored colours into the elements as the user's
    // colours. Turning night vision back on then saves them aside and lays the night scheme over
    // them.
    SetNightVision(false);
    LoadChartSettings(*this, store);
    SetNightVision(night);
    rubberBandArmed_ = false;
}

void TStarChartFrm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Minimising is not hiding: the chart stays the main window's chart.
    if (event->spontaneous()) return;
    // onHidden_ runs before chartHidden is emitted.
    if (onHidden_) onHidden_();
    emit chartHidden();
}
