#pragma once

#include "astro/FixStar.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/ui/ObservingWindowLink.h"
#include "astro/SolarSystemBodies.h"
#include "observing/BodyVisibility.h"
#include "observing/FixedTarget.h"
#include "observing/ObservingSite.h"
#include "observing/StarVisibility.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class TObservingClock;
class TObservingTimeControl;
class TObservingSiteDlg;
class TWindowPlace;
class QTimer;

// "Visibility": the followed star as seen from the observing site now
// (altitude, azimuth, hour angle, airmass, refreshed every minute), its
// rise, transit and set that night on the site's clock, and its altitude over
// the night from noon to noon against the darkness of the sky, with the
// Sun's events of the night beside it. The Moon
// beside it: its curve dashed, its phase, moonrise and moonset and its angle
// from the star. A planet, the Sun or the Moon can be followed instead, or a
// deep-sky object: a fixed place, shown as a star without proper motion.
class TVisibilityForm : public QWidget, public TObservingWindowLink {
public:
    explicit TVisibilityForm(const std::string& dataFolder, QWidget* parent = nullptr);
    ~TVisibilityForm() override;

    void SetSettingsStore(config::TFreeBase& store) override;
    void FollowStar(int hr) override;
    void FollowBody(astro::TBody body) override;
    // A deep-sky object instead, until a star or a body is followed.
    void FollowPlace(const observing::TFixedTarget& target);
    void ShowVisibility() override;
    void EditSite() override;
    void SaveSettings() override;

    const std::optional<observing::TObservingSite>& Site() const { return site_; }
    void SetSite(const observing::TObservingSite& site);
    // The present instant (a UT Julian date); the system clock by default.
    void SetClock(std::function<astro::Extended()> clock) { clock_ = std::move(clock); }
    // The program's observing time instead: the window shows its instant,
    // follows its changes and offers its control below the graph. The clock
    // must outlive the window.
    void SetObservingClock(TObservingClock& clock);
    // The site dialog, for tests to fill in and accept instead of running it.
    void SetSiteDialogRunner(std::function<bool(TObservingSiteDlg&)> runner) { runDialog_ = std::move(runner); }

    // What the window shows now; refreshed by the timer and by each change.
    void Refresh();
    const observing::TNightGraph& Graph() const { return graph_; }
    QString ValueText(const char* objectName) const;
    // The sentences about settings values that were ignored; empty when none.
    QString SettingsNotice() const;

protected:
    // What changed while hidden (the followed star, the time) shows at once.
    void showEvent(QShowEvent* event) override;

private:
    class TGraphView;

    void loadSettings();
    // The site's time zone; empty: the computer's own.
    std::string zone() const;
    bool loadStar();
    // The followed fixed place as the star the window computes with.
    void loadFixedTarget();
    // The Moon's night, computed again only for another night or site.
    std::shared_ptr<const observing::TMoonNight> moonNight(const astro::TObserverSite& site, astro::Extended noon);
    void showMoon(const astro::TObserverSite& site, std::optional<astro::TApparentPlace> object);
    void showMessage(const QString& text);
    // What the settings held and the window could not use; empty hides it.
    void showNotice(const QString& text);

    std::string dataFolder_;
    config::TFreeBase* store_ = nullptr;
    bool settingsSaved_ = false;  // by the main window as it closed: the destructor leaves them
    std::optional<observing::TObservingSite> site_;
    int hr_ = 0;
    std::optional<astro::TBody> body_;  // followed instead of the star
    std::optional<observing::TFixedTarget> fixed_;  // followed instead of the star or a body
    int loadedHR_ = 0;
    bool starHasPlace_ = false;
    QString starTitle_;
    catalogue::TCatalogueQueries queries_;
    astro::TFixStar star_;
    observing::TNightGraph graph_;
    std::optional<astro::TBody> graphBody_;  // whose curve the graph holds; none for a star
    astro::TObserverSite graphSite_;
    std::shared_ptr<const observing::TMoonNight> moon_;
    astro::TObserverSite moonSite_;
    astro::Extended moonNoon_ = 0;
    astro::Extended now_ = 0;
    std::function<astro::Extended()> clock_;
    std::function<bool(TObservingSiteDlg&)> runDialog_;
    QLabel* title_ = nullptr;
    QLabel* siteLabel_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* notice_ = nullptr;
    QWidget* values_ = nullptr;
    TGraphView* graphView_ = nullptr;
    QWidget* sunPanel_ = nullptr;
    QTimer* timer_ = nullptr;
    TObservingTimeControl* timeControl_ = nullptr;
    TWindowPlace* place_ = nullptr;
};
