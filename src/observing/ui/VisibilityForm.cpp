/*
 * Builds and drives the Visibility window. The constructor lays out the value grid, the night
 * graph with the Sun panel and band legend, and a one-minute timer. Refresh is the one path that
 * reads the clock, picks the followed object and fills every label: body_ wins over fixed_, and
 * fixed_ over the HR star. The Follow methods clear the fields that would win over the new choice.
 * A body's night graph and the Moon's night are cached by noon and site, while a star's graph is
 * rebuilt each time. SetSettingsStore loads the site, placement and visibility; SaveSettings
 * writes them back, once.
 */
#include "observing/ui/VisibilityForm.h"

#include "app/ElidedLabel.h"
#include "app/HelpKey.h"
#include "app/NightVision.h"
#include "app/WindowPlaceSettings.h"
#include "app/WindowPlacement.h"
#include "astro/CalendarDate.h"
#include "astro/ApparentPlace.h"
#include "astro/Clock.h"
#include "astro/NumberText.h"
#include "astro/Sexagesimal.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/FixStarLoading.h"
#include "catalogue/StarTexts.h"
#include "config/FreeBase.h"
#include "observing/SiteSettings.h"
#include "observing/SiteTime.h"
#include "observing/ui/NightGraphPainter.h"
#include "observing/ui/ObservingClock.h"
#include "observing/ui/ObservingTimeControl.h"
#include "observing/ui/ObservingSiteDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Settings prefix. key("Visible") gives WindowKey, a backslash, then "Visible".
constexpr const char* WindowKey = "\\Visibility";
constexpr int RefreshMilliseconds = 60 * 1000;
std::string key(const char* name) { return std::string(WindowKey) + "\\" + name; }

// The default clock until SetClock or SetObservingClock replaces it.
astro::Extended systemNow() { return JDOfDateTime(QDateTime::currentDateTimeUtc()); }

QString angleText(astro::Extended radians) {
    return QString::fromStdString(astro::FormatDMS(astro::RadToDMS(radians), astro::PrecisionSeconds));
}

QString hourAngleText(astro::Extended radians) {
    return QString::fromStdString(astro::FormatHMS(astro::RadToHMS(radians), astro::PrecisionSeconds));
}

// Exact comparison: any change of latitude, longitude or height counts as another site for the
// graph and Moon caches.
bool sameSite(const astro::TObserverSite& a, const astro::TObserverSite& b) {
    return a.latitude == b.latitude && a.longitude == b.longitude && a.height == b.height;
}

// On the site's clock, to the nearest minute, with the zone's abbreviation:
// the window may be read far from the site.
QString localTimeText(const std::optional<astro::Extended>& jd, const QString& otherwise, const std::string& zone) {
    // No event gives the caller's text instead, such as "never rises" or "-".
    if (!jd) return otherwise;
    return QString::fromStdString(observing::SiteLocalTimeText(*jd, zone));
}

// The value rows, by object name and caption.
constexpr std::pair<const char*, const char*> ValueRows[] = {
    {"LblAltitude", "Altitude"}, {"LblApparentAltitude", "With refraction"}, {"LblAzimuth", "Azimuth"},
    {"LblHourAngle", "Hour angle"}, {"LblAirmass", "Airmass"},          {"LblRise", "Rise"},
    {"LblTransit", "Transit"},   {"LblSet", "Set"},
};

// The Moon's rows beside them, by object name, caption, grid row and column.
struct TMoonRow {
    const char* name;
    const char* caption;
    int line;
    int column;
};
constexpr TMoonRow MoonRows[] = {
    {"LblMoonrise", "Moonrise", 3, 2},
    {"LblMoonset", "Moonset", 4, 2},
    {"LblMoonSeparation", "From the Moon now", 5, 0},
    {"LblMoon", "Moon", 5, 2},
};

// The Sun's events of the night beside the graph, in the order they come.
struct TSunRow {
    const char* name;
    const char* caption;
    // A member pointer, so one loop in Refresh reads each event out of graph_.night.
    std::optional<astro::Extended> astro::TNightEvents::*event;
};
constexpr TSunRow SunRows[] = {
    {"LblSunset", "Sunset", &astro::TNightEvents::sunset},
    {"LblCivilDusk", "Civil dusk", &astro::TNightEvents::civilDusk},
    {"LblNauticalDusk", "Nautical dusk", &astro::TNightEvents::nauticalDusk},
    {"LblAstronomicalDusk", "Astronomical dusk", &astro::TNightEvents::astronomicalDusk},
    {"LblAstronomicalDawn", "Astronomical dawn", &astro::TNightEvents::astronomicalDawn},
    {"LblNauticalDawn", "Nautical dawn", &astro::TNightEvents::nauticalDawn},
    {"LblCivilDawn", "Civil dawn", &astro::TNightEvents::civilDawn},
    {"LblSunrise", "Sunrise", &astro::TNightEvents::sunrise},
};

}  // namespace

namespace {

// The night graph as dim as the rest of the night screen.
TNightGraphColors dimmedNightColors() {
    TNightGraphColors colors = NightVisionGraphColors();
    // Every colour of the graph takes the same dimming steps as the application.
    const int steps = TNightVision::ApplicationDimSteps();
    for (QColor* colour : colors.All())
        *colour = TNightVision::DimColor(*colour, steps);
    return colors;
}

TNightGraphColors graphColors() {
    // Default colours when night vision is off.
    return TNightVision::ApplicationActive() ? dimmedNightColors() : TNightGraphColors{};
}

// What the graph's bands stand for, in the colours the graph has now.
class TBandLegend : public QWidget {
public:
    explicit TBandLegend(QWidget* parent) : QWidget(parent) {
        setObjectName("NightGraphLegend");
        setMinimumSize(sizeHint());
    }
    QSize sizeHint() const override {
        // Wide enough for the longest band name plus the swatch, and five legend lines high.
        return {fontMetrics().horizontalAdvance("Astronomical twilight") + 34, 5 * NightGraphLegendLineHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        // Colours are chosen at each paint, so the legend follows the graph when night vision
        // changes.
        PaintNightGraphLegend(painter, rect(), graphColors());
    }
};

}  // namespace

class TVisibilityForm::TGraphView : public QWidget {
public:
    // The form is the parent, so form_ outlives this view.
    explicit TGraphView(TVisibilityForm& form) : QWidget(&form), form_(form) {
        setObjectName("NightGraph");
        setMinimumSize(360, 200);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        // With no samples nothing is drawn, as after showMessage clears graph_.
        if (form_.graph_.samples.empty()) return;
        // Reads the form's graph and instant as they are at paint time; Refresh asks for the
        // repaint.
        PaintNightGraph(painter, rect(), form_.graph_, form_.now_, form_.zone(), graphColors());
    }

private:
    TVisibilityForm& form_;
};

TVisibilityForm::TVisibilityForm(const std::string& dataFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), dataFolder_(dataFolder), clock_(systemNow) {
    setObjectName("VisibilityForm");
    setWindowTitle("Visibility");
    SetHelpKeyword(*this, QStringLiteral("Visibility"));
    // The catalogue must be configured before the first Refresh, because loadStar searches it.
    queries_.ConfigureCatalogue(dataFolder_);

    // The star's name and the site's are the user's: however long, they
    // are cut short rather than widen the window.
    title_ = new TElidedLabel(this);
    title_->setObjectName("LblStar");
    QFont bold = title_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title_->setFont(bold);
    siteLabel_ = new TElidedLabel(this);
    siteLabel_->setObjectName("LblSite");
    message_ = new QLabel(this);
    message_->setObjectName("LblMessage");
    message_->setWordWrap(true);
    notice_ = new QLabel(this);
    notice_->setObjectName("LblSettingsNotice");
    notice_->setWordWrap(true);
    // Stays hidden until showNotice is given text.
    notice_->hide();

    values_ = new QWidget(this);
    auto* grid = new QGridLayout(values_);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const auto& [name, caption] : ValueRows) {
        auto* value = new QLabel(values_);
        value->setObjectName(name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        const int column = row < 5 ? 0 : 2;
        const int line = row < 5 ? row : row - 5;
        grid->addWidget(new QLabel(QString(caption) + ":", values_), line, column);
        grid->addWidget(value, line, column + 1);
        ++row;
    }
    for (const TMoonRow& moonRow : MoonRows) {
        auto* value = new QLabel(values_);
        value->setObjectName(moonRow.name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(new QLabel(QString(moonRow.caption) + ":", values_), moonRow.line, moonRow.column);
        grid->addWidget(value, moonRow.line, moonRow.column + 1);
    }
    // The present instant on the site's clock.
    {
        auto* value = new QLabel(values_);
        value->setObjectName("LblNow");
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(new QLabel("Now:", values_), 6, 0);
        grid->addWidget(value, 6, 1);
    }
    // Only the value columns stretch, so the captions stay as narrow as their text.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    graphView_ = new TGraphView(*this);
    // The night's Sun events as numbers, from the events the bands are drawn
    // from, and what the bands' colours mean.
    sunPanel_ = new QWidget(this);
    auto* sunLayout = new QVBoxLayout(sunPanel_);
    sunLayout->setContentsMargins(0, 0, 0, 0);
    auto* sunGrid = new QGridLayout();
    sunGrid->setContentsMargins(0, 0, 0, 0);
    int sunLine = 0;
    for (const TSunRow& sunRow : SunRows) {
        auto* value = new QLabel(sunPanel_);
        value->setObjectName(sunRow.name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        sunGrid->addWidget(new QLabel(QString(sunRow.caption) + ":", sunPanel_), sunLine, 0);
        sunGrid->addWidget(value, sunLine, 1);
        ++sunLine;
    }
    sunLayout->addLayout(sunGrid);
    sunLayout->addSpacing(8);
    sunLayout->addWidget(new TBandLegend(sunPanel_));
    sunLayout->addStretch(1);
    // As wide as its longest texts, whatever it shows now, so that the window
    // keeps its width from night to night.
    const QFontMetrics metrics(font());
    // Sized for the widest caption and the longest time text, plus a margin.
    sunPanel_->setFixedWidth(metrics.horizontalAdvance("Astronomical dusk:") +
                             metrics.horizontalAdvance("2026-12-13 19:51 UTC+05:45") + 24);
    auto* graphRow = new QHBoxLayout();
    graphRow->addWidget(graphView_, 1);
    graphRow->addWidget(sunPanel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(siteLabel_);
    layout->addWidget(notice_);
    layout->addWidget(message_);
    layout->addWidget(values_);
    layout->addLayout(graphRow, 1);
    resize(800, 480);
    // Its client area, as the settings have always kept it.
    place_ = new TWindowPlace(*this, TPlaceKind::Client);

    timer_ = new QTimer(this);
    timer_->setInterval(RefreshMilliseconds);
    // A hidden window skips the tick; showEvent catches up when it appears.
    connect(timer_, &QTimer::timeout, this, [this] {
        if (isVisible()) Refresh();
    });
    timer_->start();
    // With no site yet, this first Refresh shows the no-site message.
    Refresh();
}

TVisibilityForm::~TVisibilityForm() {
    // SaveSettings sets settingsSaved_ only when a store is present, so without a store nothing is
    // written here either.
    if (!settingsSaved_) SaveSettings();
}

void TVisibilityForm::SetObservingClock(TObservingClock& clock) {
    // Only the first observing clock is taken; a later call is ignored because the time control
    // already exists.
    if (timeControl_) return;
    clock_ = [&clock] { return clock.Instant(); };
    connect(&clock, &TObservingClock::changed, this, [this] {
        if (isVisible()) Refresh();
    });
    // Below the rest, the window taller by its height.
    timeControl_ = new TObservingTimeControl(clock, [this] { return zone(); }, this);
    layout()->addWidget(timeControl_);
    // The window grows by the control's height plus spacing, so the graph keeps its size.
    resize(width(), height() + timeControl_->sizeHint().height() + layout()->spacing());
    Refresh();
}

void TVisibilityForm::SetSettingsStore(config::TFreeBase& store) {
    store_ = &store;
    // loadSettings dereferences store_, so the store is set first.
    loadSettings();
}

void TVisibilityForm::loadSettings() {
    const observing::TStoredSite stored = observing::LoadObservingSite(*store_);
    site_ = stored.site;
    // What the settings held and could not be used is said where the values
    // show, without stopping the start as a message box would.
    QString notice;
    for (const std::string& problem : stored.problems)
        notice += (notice.isEmpty() ? "" : "\n") + QString::fromStdString(problem);
    showNotice(notice);
    place_->Restore(ReadStoredPlace(*store_, WindowKey));
    // Stays hidden unless Visible was stored non-zero and there is a site, or a notice to read. A
    // missing key reads as 0.
    if ((site_ || !notice.isEmpty()) && store_->ReadInteger(key("Visible"), 0) != 0) {
        show();
    }
    Refresh();
}

void TVisibilityForm::SaveSettings() {
    if (!store_) return;
    // Set before writing, so the destructor does not save a second time.
    settingsSaved_ = true;
    WriteStoredPlace(*store_, WindowKey, place_->Current());
    store_->WriteInteger(key("Visible"), isVisible() ? 1 : 0);
    // Without a site, the stored site is left untouched.
    if (site_) observing::SaveObservingSite(*store_, *site_);
}

void TVisibilityForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
}

void TVisibilityForm::FollowStar(int hr) {
    hr_ = hr;
    // Both cleared, because Refresh would prefer either over the star.
    body_.reset();
    fixed_.reset();
    if (isVisible()) Refresh();
}

void TVisibilityForm::FollowBody(astro::TBody body) {
    // hr_ stays, but Refresh checks body_ first.
    body_ = body;
    fixed_.reset();
    if (isVisible()) Refresh();
}

void TVisibilityForm::FollowPlace(const observing::TFixedTarget& target) {
    fixed_ = target;
    // Cleared because Refresh prefers body_ over fixed_.
    body_.reset();
    if (isVisible()) Refresh();
}

void TVisibilityForm::ShowVisibility() {
    // Without a site the dialog is offered first. If it is cancelled, the window stays hidden.
    if (!site_) EditSite();
    if (!site_) return;
    show();
    raise();
    activateWindow();
}

void TVisibilityForm::EditSite() {
    // Parented to this window only when it shows; otherwise to the active window.
    TObservingSiteDlg dialog(isVisible() ? this : QApplication::activeWindow());
    if (site_) dialog.SetSite(*site_);
    dialog.SetSettingsStore(store_);
    // The runner set by SetSiteDialogRunner takes the place of exec().
    const bool accepted = runDialog_ ? runDialog_(dialog) : dialog.exec() == QDialog::Accepted;
    if (!accepted) return;
    SetSite(dialog.Site());
}

void TVisibilityForm::SetSite(const observing::TObservingSite& site) {
    site_ = site;
    // The notice is cleared: its problems were about the stored site, which this one replaces.
    showNotice(QString());
    if (store_) observing::SaveObservingSite(*store_, site);
    Refresh();
}

std::string TVisibilityForm::zone() const { return site_ ? site_->timeZone : std::string(); }

QString TVisibilityForm::ValueText(const char* objectName) const {
    const auto* label = findChild<QLabel*>(objectName);
    // Empty when no child label has that object name.
    return label ? label->text() : QString();
}

QString TVisibilityForm::SettingsNotice() const { return notice_->text(); }

void TVisibilityForm::showNotice(const QString& text) {
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

void TVisibilityForm::showMessage(const QString& text) {
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
    // The message and the value panels are shown in turn, never both.
    values_->setVisible(text.isEmpty());
    graphView_->setVisible(text.isEmpty());
    sunPanel_->setVisible(text.isEmpty());
    // The smallest size counts the panels now shown, at once.
    if (layout()) layout()->activate();
    if (!text.isEmpty()) {
        // graph_ and graphBody_ are cleared, so the view draws nothing and the next body refresh
        // recomputes the graph.
        graph_ = {};
        graphBody_.reset();
    }
}

bool TVisibilityForm::loadStar() {
    // One search per HR number: the same hr_ returns the earlier result without searching again.
    if (loadedHR_ == hr_) return starHasPlace_;
    loadedHR_ = hr_;
    starHasPlace_ = false;
    starTitle_.clear();
    try {
        catalogue::SearchHR(queries_, hr_);
    } catch (const std::exception& error) {
        // The error text becomes the title, and the false result makes Refresh show the
        // no-position message.
        starTitle_ = QString::fromStdString(error.what());
        return false;
    }
    const catalogue::TStarRow* row = queries_.rowCount() > 0 ? queries_.currentRow() : nullptr;
    if (!row) return false;
    starTitle_ = QString::fromStdString(catalogue::StarDisplayName(*row));
    // A row lacking FRA or FDEC keeps its title but gets no place.
    if (!row->FRA || !row->FDEC) return false;
    catalogue::LoadFixStar(star_, *row, true, astro::J2000);
    starHasPlace_ = true;
    return true;
}

void TVisibilityForm::loadFixedTarget() {
    observing::LoadFixedTarget(star_, *fixed_);
    // star_ holds the place now: the followed star is loaded again when it
    // comes back.
    loadedHR_ = -1;
    title_->setText(QString::fromStdString(observing::FixedTargetTitle(*fixed_)));
}

void TVisibilityForm::Refresh() {
    // The clock is read once, so every value of one refresh uses the same instant.
    now_ = clock_();
    // The site's zone may have changed under the fields.
    if (timeControl_) timeControl_->ShowInstant();
    if (!site_) {
        title_->setText(QString());
        siteLabel_->setText(QString());
        showMessage("No observing site is set. Choose \"Observing Site...\" in the context menu of the star list or "
                    "of the chart.");
        return;
    }
    const QString name = QString::fromStdString(site_->name);
    siteLabel_->setText((name.isEmpty() ? QString() : name + ": ") +
                        QString::fromStdString(observing::SiteDescription(*site_)));
    siteLabel_->setToolTip(siteLabel_->text());
    // hr_ of zero or below, with no body or fixed place, means nothing is followed.
    if (!body_ && !fixed_ && hr_ <= 0) {
        title_->setText(QString());
        showMessage("No star is selected.");
        return;
    }
    const astro::TObserverSite site = observing::ObserverSiteOf(*site_);
    // The noon that opens the night; it keys both the graph and the Moon cache.
    const astro::Extended noon = observing::NightStartingNoon(site, now_);
    observing::TStarPosition position;
    // Where the followed object stands, for its angle from the Moon; none
    // when it is the Moon.
    std::optional<astro::TApparentPlace> object;
    if (body_) {
        title_->setText(QString::fromUtf8(astro::BodyName(*body_).data(),
                                          static_cast<qsizetype>(astro::BodyName(*body_).size())));
        try {
            // out_of_range, for an instant the body's theory does not cover, ends in a message
            // instead of values.
            position = observing::BodyPositionAt(*body_, site, now_);
            // Each of its instants needs the body's own place: the graph is
            // computed again only for another body, night or site, not at
            // each minute's tick.
            if (!(graph_.fromJD == noon && graphBody_ == body_ && sameSite(graphSite_, site))) {
                graph_ = observing::NightGraphOf(*body_, site, noon);
                graphBody_ = body_;
                graphSite_ = site;
            }
            const astro::TBodyPlace place = astro::TSolarSystemInstant(now_).Of(*body_, site);
            // The Moon leaves object empty, so its separation shows "-".
            if (*body_ != astro::TBody::Moon) object = astro::TApparentPlace{place.rightAscension, place.declination};
        } catch (const std::out_of_range& error) {
            showMessage(QString::fromStdString(error.what()));
            return;
        }
        showMessage(QString());
    } else {
        // A fixed place goes the star's way from here on.
        if (fixed_) {
            loadFixedTarget();
        } else {
            const bool placed = loadStar();
            // Without a catalogue name the title falls back to the number: "HR 42".
            title_->setText(starTitle_.isEmpty() ? QString("HR %1").arg(hr_) : starTitle_);
            if (!placed) {
                showMessage(QString("HR %1 has no position in the catalogue.").arg(hr_));
                return;
            }
        }
        showMessage(QString());
        position = observing::StarPositionAt(star_, site, now_);
        // A star's graph is rebuilt every refresh. graphBody_ is reset so a later body cannot
        // reuse it.
        graph_ = observing::NightGraphOf(star_, site, noon);
        graphBody_.reset();
        object = astro::StarApparentPlace(star_, now_);
    }

    // Labels are found by their object names in the value grid; an unknown name is skipped.
    const auto set = [this](const char* name, const QString& text) {
        if (auto* label = values_->findChild<QLabel*>(name)) label->setText(text);
    };
    set("LblAltitude", angleText(position.place.altitude));
    set("LblApparentAltitude", angleText(position.apparentAltitude));
    set("LblAzimuth", angleText(position.place.azimuth));
    set("LblHourAngle", hourAngleText(position.place.hourAngle));
    set("LblAirmass", position.airmass ? QString::fromStdString(astro::FormatFixed(*position.airmass, 2))
                                       : QString("below the horizon"));
    const astro::TStarEvents& events = graph_.star;
    // With no rise or set, both labels share one text: "circumpolar" for a circumpolar path,
    // otherwise "never rises".
    const QString noRiseOrSet = events.path == astro::TDiurnalPath::Circumpolar ? "circumpolar" : "never rises";
    const std::string siteZone = zone();
    set("LblRise", localTimeText(events.rise, noRiseOrSet, siteZone));
    set("LblSet", localTimeText(events.set, noRiseOrSet, siteZone));
    set("LblTransit", events.transit ? localTimeText(events.transit, QString(), siteZone) + "  (" +
                                           angleText(events.transitAltitude) + ")"
                                     : "none (highest " + angleText(events.transitAltitude) + ")");
    set("LblNow", localTimeText(now_, QString(), siteZone));
    for (const TSunRow& sunRow : SunRows)
        if (auto* label = sunPanel_->findChild<QLabel*>(sunRow.name))
            label->setText(localTimeText(graph_.night.*sunRow.event, "-", siteZone));
    // Runs after graph_ is set, because showMoon reads graph_.fromJD and fills graph_.moon.
    showMoon(site, object);
    graphView_->update();
}

std::shared_ptr<const observing::TMoonNight> TVisibilityForm::moonNight(const astro::TObserverSite& site,
                                                                        astro::Extended noon) {
    // Recomputed only when nothing is cached or the noon or site differ. moon_ and graph_.moon
    // share the one result.
    if (!(moon_ && moonNoon_ == noon && sameSite(moonSite_, site))) {
        moon_ = std::make_shared<const observing::TMoonNight>(observing::MoonNightOf(site, noon));
        moonSite_ = site;
        moonNoon_ = noon;
    }
    return moon_;
}

void TVisibilityForm::showMoon(const astro::TObserverSite& site, std::optional<astro::TApparentPlace> object) {
    const auto set = [this](const char* name, const QString& text) {
        if (auto* label = values_->findChild<QLabel*>(name)) label->setText(text);
    };
    try {
        // graph_.fromJD serves as the noon. It is the night the current graph was built for.
        graph_.moon = moonNight(site, graph_.fromJD);
        const astro::TBodyPlace moon = astro::TSolarSystemInstant(now_).Of(astro::TBody::Moon, site);
        const astro::TStarEvents& events = graph_.moon->events;
        const QString noRiseOrSet = events.path == astro::TDiurnalPath::Circumpolar ? "up all day" : "does not rise";
        set("LblMoonrise", localTimeText(events.rise, noRiseOrSet, zone()));
        set("LblMoonset", localTimeText(events.set, noRiseOrSet, zone()));
        set("LblMoon",
            QString("%1 % illuminated, ")
                    .arg(static_cast<int>(std::lround(static_cast<double>(graph_.moon->illuminatedFraction) * 100))) +
                (observing::MoonIsUp(moon) ? "up" : "below the horizon"));
        set("LblMoonSeparation",
            object ? angleText(observing::MoonSeparation(site, now_, object->rightAscension, object->declination))
                   : QString("-"));
    } catch (const std::out_of_range& error) {
        // Outside the years of the Moon's theory the rest of the window still holds.
        graph_.moon.reset();
        // Every Moon row shows "-", then LblMoon is overwritten with the error text.
        for (const TMoonRow& row : MoonRows) set(row.name, "-");
        set("LblMoon", QString::fromStdString(error.what()));
    }
}
