#pragma once

#include "astro/SolarSystem.h"
#include "catalogue/ui/ChartWindowLink.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartViewport.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/engine/SkyObjects.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class TChartNavPanel;
class TChartPaintArea;
class TChartProgressWindow;
class TObservingClock;
class TStarChartGoToDlg;
class TStarChartColorDlg;
class TStarChartOptionsDlg;
class TWindowPlace;

namespace chart {
class TChartRenderer;
}

// The "Star Chart" window: the sky chart of the current view in a paint
// area above a status bar, the floating navigation panel, and the view
// operations the main window and the chart's own controls call.
class TStarChartFrm : public QWidget, public TChartWindowLink {
    Q_OBJECT
public:
    // Reads the bright stars from dataFolder's bsc.sqlite and, when present,
    // faint.dat and deepsky.dat, and renders the first chart.
    explicit TStarChartFrm(const std::string& dataFolder, QWidget* parent = nullptr);
    ~TStarChartFrm() override;

    // What the main window offers the chart: selecting a picked star and
    // hearing that the chart has been hidden.
    void SetSearchHR(std::function<void(int)> searchHR) { searchHR_ = std::move(searchHR); }
    void SetOnHidden(std::function<void()> onHidden) { onHidden_ = std::move(onHidden); }
    // A click on the Sun, the Moon or a planet calls this with the body.
    void SetBodySelection(std::function<void(astro::TBody)> selectBody) { selectBody_ = std::move(selectBody); }
    // A deep-sky object clicked with Shift; the object is the chart's and
    // lives while its data stays loaded.
    void SetDeepSkySelection(std::function<void(const chart::TDeepSkyObject&)> selectDeepSky) {
        selectDeepSky_ = std::move(selectDeepSky);
    }
    // The site whose altitude the hover over a body names; none, no altitude.
    void SetObserverSite(std::optional<astro::TObserverSite> site) {
        siteSource_ = [site] { return site; };
    }
    // The same asked at each hover, for a site that the user may change.
    void SetObserverSiteSource(std::function<std::optional<astro::TObserverSite>()> source) {
        siteSource_ = std::move(source);
    }
    // The Sun, the Moon and the planets drawn, hovered, centred on and
    // exported at the clock's instant instead of the chart's epoch (the
    // stars keep the epoch): a chosen time as soon as it is chosen, now
    // moving on a minute at a time. The clock must outlive the window.
    void SetObservingClock(TObservingClock& clock);
    // Adds "Observing Site..." and "Visibility" to the context menu, which
    // call these.
    void AddObservingActions(std::function<void()> editSite, std::function<void()> showVisibility);
    // "Tonight..." after them.
    void AddTonightAction(std::function<void()> showTonight);
    // Adds the application's night-vision switch to the context menu.
    void AddNightVisionAction(QAction* action);
    // Night vision shows the chart in the night colours (the red night
    // scheme of the data folder, the user's own night scheme over it),
    // dimmed by the night's steps, and marks the selected star and the
    // rubber band in a colour that stands out on it; off, the user's own
    // colours come back. The colour dialog edits the colours shown: the
    // night ones in night vision, kept in the user's night scheme, the day
    // ones by day, which the settings keep either way.
    void SetNightVision(bool on);
    bool NightVision() const { return nightVision_; }
    // Each step halves the night colours on screen.
    void SetNightDimSteps(int steps);
    chart::TArgb UserColor(int index) const;
    // The night colour of the slot as chosen, undimmed; meaningful in night
    // vision.
    chart::TArgb NightColor(int index) const { return nightColors_[static_cast<std::size_t>(index)]; }

    // TChartWindowLink
    void SetSettingsStore(config::TFreeBase& store) override;
    void SetEpoch(astro::Extended jd) override;
    void CenterOnStar(int hr) override;
    bool ShowDeepSkyObject(const std::string& text) override;
    bool ChartVisible() const override { return isVisible(); }
    void SetChartVisible(bool visible) override { setVisible(visible); }

    void SetViewAngle(double degrees);
    void SetViewCenterDec(double degrees);
    void SetViewCenterRA(double degrees);
    void GoToPosition(double fieldOfView, double dec, double ra);
    void GoToConstellation(int index);
    // The view a drag or the wheel moved to: the field of view limited to
    // 2..180, the centre as given within the poles. The chart is drawn anew
    // when the paint area is next painted, so that a burst of mouse events
    // costs one rendering.
    void SetView(const chart::TChartView& view);
    // The star last centred on (CenterOnStar) in the middle of the chart
    // and marked again, at the field of view CenterOnStar chose; nothing
    // before the first.
    void CenterOnSelectedStar();
    // The body in the middle of the chart at the field of view shown, where
    // the chart draws it; nothing outside the years the theories serve.
    void CenterOnBody(astro::TBody body);
    // The Sun, the Moon and the planets shown or not, as the context menu's
    // switch says; kept with the window's settings.
    void SetSolarSystemShown(bool on);
    void ZoomIn();
    void ZoomOut();
    void PanNorth();
    void PanSouth();
    void PanEast();
    void PanWest();
    void CenterHere();
    void StartStarMark();
    void StopStarMark();
    void Redraw();
    void UpdateStatusBar();

    // The dialogs, modal; true on OK. The Apply functions take a dialog's
    // values as its OK does.
    bool ShowGoToDialog(int page);
    void ApplyGoTo(const TStarChartGoToDlg& dialog);
    bool EditOptions();
    void ApplyOptions(const TStarChartOptionsDlg& dialog);
    bool EditColors();
    void ApplyColors(const TStarChartColorDlg& dialog);
    const std::string& DataFolder() const { return dataFolder_; }

    // Renders the current view anew at the size given and writes it with a
    // black outline (JPEG for .jpg/.jpeg, a vector PDF for .pdf, else BMP);
    // std::runtime_error naming the file when it cannot be written. Exports
    // are in the day colours, also in night vision: paper is read in the light.
    void SaveChartImage(const std::string& fileName, int width, int height);
    // The save dialog; true when a file was written.
    bool SaveAsGraphics();
    void CopyChartToClipboard();
    // The context menu's "Keep labels apart": labels that would print over
    // each other or the legend move aside or are left out. On by default.
    void SetKeepLabelsApart(bool apart);
    bool KeepLabelsApart() const;
    // The current view with the colours of the scheme file (a missing file
    // or key keeps the chart's colour), 800 × 530, into the temporary
    // folder; returns the file's path. The chart keeps its own colours.
    std::string RenderDataSheetImage(const std::string& schemePath) override;
    // The same chart drawn on a canvas of the data sheet's chart size.
    void RenderDataSheetChart(const std::string& schemePath, chart::TChartCanvas& canvas) override;

    const chart::TChartView& View() const { return view_; }
    double Epoch() const { return epoch_; }
    bool MarkActive() const { return markActive_; }
    chart::TSkyPoint CursorPosition() const { return cursor_; }
    chart::TChartElements& Elements() { return elements_; }
    const chart::TSkyObjects& Sky() const { return sky_; }
    const chart::TS2CTransformer& Transformer() const { return transformer_; }
    TChartPaintArea* PaintBox() const { return paintBox_; }
    TChartNavPanel* ControlPanel() const { return controlPanel_; }
    QMenu* PopupMenu() const { return popupMenu_; }
    QStatusBar* StatusBar() const { return statusBar_; }
    QString StatusPanelText(int panel) const;
    const QImage& ChartImage() const { return chartImage_; }
    const QImage& ScreenCopy() const { return screenCopy_; }
    QTimer& MarkTimer() { return markTimer_; }
    // The window's outer place as the settings keep it.
    TWindowPlace& Place() const { return *place_; }

    // Paint-area events, from the paint area.
    void PaintChart(QPainter& painter);
    void PaintAreaResized();
    void PaintAreaPressed(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void PaintAreaMoved(QPoint point, Qt::MouseButtons buttons);
    void PaintAreaReleased(QPoint point, Qt::MouseButton button);

    // The field-of-view box read back: degrees limited to 2..180, or the
    // current angle when the text does not parse.
    void ViewAngleEdited();

signals:
    void chartHidden();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // Renders in the day colours with those of the scheme file over them (no
    // file: the day colours alone); the chart's own come back afterwards,
    // even when rendering fails.
    void withSchemeColours(const std::string& schemePath, const std::function<void()>& render);
    // Renders an export in the day colours: in night vision through
    // withSchemeColours without a scheme, by day as it is.
    void withDayColours(const std::function<void()>& render);
    void writeChartImage(const std::string& fileName, int width, int height);
    void showNightColors();
    // The colour dialog shows the colours on screen: the night ones in night
    // vision, the day ones by day, also when night vision switches while it
    // is open (what was changed in it and not applied goes with the set).
    void showColorSet(TStarChartColorDlg& dialog) const;
    chart::TArgb markColour() const;
    void createStatusBar();
    void createPopupMenu();
    void loadChartObjects();
    // The deep-sky object of that name at the chart's epoch: from the loaded
    // objects, or from deepsky.dat when the chart does not show them.
    const chart::TDeepSkyObject* deepSkyObjectNamed(const std::string& text);
    // Deep-sky objects and faint stars; an unreadable file is reported.
    void loadDataFiles();
    void applyScale();
    void showViewAngle();
    void setStatusPanel(int panel, const QString& text);
    // The body under the point, when the layer shows one there.
    std::optional<astro::TBodyPlace> bodyAt(const chart::TSkyPoint& sky) const;
    std::string bodyText(const astro::TBodyPlace& place) const;
    QRect rubberRect(QPoint a, QPoint b) const;
    chart::TSkyPoint skyAt(QPoint point) const;
    void renderInto(QImage& image);
    // The bodies at the observing clock's instant, redrawn when it moved.
    void followObservingTime();
    // The screen's chart at the paint area's device pixel ratio.
    void renderChart();

    std::string dataFolder_;
    chart::TChartElements elements_;
    chart::TSkyObjects sky_;
    chart::TDeepSkySlots unshownDeepSky_;  // read for a search while the chart shows none
    chart::TS2CTransformer transformer_;
    std::unique_ptr<TChartProgressWindow> progress_;
    std::unique_ptr<chart::TChartRenderer> renderer_;
    chart::TChartView view_;
    double epoch_ = 2451544.5;
    bool markActive_ = false;
    bool nightVision_ = false;
    chart::TChartColors userColors_{};  // while night vision shows others
    chart::TChartColors nightColors_{};  // undimmed, while night vision is on
    int nightDimSteps_ = 0;
    TStarChartColorDlg* colorDialog_ = nullptr;  // while EditColors shows it
    chart::TBodyColors userBodyColors_{};
    chart::TBodyColors nightBodyColors_{};  // undimmed, while night vision is on
    chart::TSkyPoint marked_;
    int selectedHR_ = 0;
    bool renderPending_ = false;
    chart::TSkyPoint cursor_;
    bool rubberBandArmed_ = true;
    QPoint dragStart_;
    QRect rubber_;
    QImage chartImage_;
    QImage screenCopy_;
    QTimer markTimer_;
    TObservingClock* observingClock_ = nullptr;
    QTimer observingTimer_;  // while the observing time is now
    TChartPaintArea* paintBox_ = nullptr;
    TChartNavPanel* controlPanel_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    QAction* keepLabelsApart_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QLabel* panels_[6] = {};
    config::TFreeBase* store_ = nullptr;
    TWindowPlace* place_ = nullptr;
    std::function<void(int)> searchHR_;
    std::function<void()> onHidden_;
    std::function<void(astro::TBody)> selectBody_;
    std::function<void(const chart::TDeepSkyObject&)> selectDeepSky_;
    std::function<std::optional<astro::TObserverSite>()> siteSource_;
    QAction* solarSystemAction_ = nullptr;
};
