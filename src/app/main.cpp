#include "app/BSCPaths.h"
#include "app/HelpKey.h"
#include "app/DesktopCommandLine.h"
#include "astro/AstronomyStartup.h"
#include "app/LumarelApplication.h"
#include "app/NightVision.h"
#include "app/NightVisionSettings.h"
#include "app/SplashScreen.h"
#include "app/TerminationSignals.h"
#include "catalogue/ui/BSCMainForm.h"
#include "chart/window/StarChartFrm.h"
#include "config/FreeBase.h"
#include "app/TonightBooklet.h"
#include "app/TonightLinks.h"
#include "observing/ui/ObservingClock.h"
#include "observing/ui/TonightForm.h"
#include "observing/ui/VisibilityForm.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

namespace {

// A start-up failure before any window: report it on the terminal and in a
// message box, then end the process.
int abortStartUp(int& argc, char** argv, const char* message) {
    std::fprintf(stderr, "lumarel: %s\n", message);
    LumarelApplication application(argc, argv);
    showErrorMessageBox(QString::fromUtf8(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version print and end, without a display or a window.
    if (const std::optional<int> status = HandleDesktopCommandLine(argc, argv, std::cout, std::cerr)) return *status;
    try {
        BSCPaths::Initialize();
    } catch (const std::exception& error) {
        return abortStartUp(argc, argv, error.what());
    }
    astro::InitializeAstronomy(BSCPaths::DataFolder());

    LumarelApplication application(argc, argv);
    // F1 in the main window, the chart and the visibility window.
    const THelpKey helpKey(application);
    // One switch for every window, already in the saved mode for the splash.
    TNightVision nightVision(application);
    auto splash = ShowStartSplash(nightVision, BSCPaths::SettingsFolder() + TBSCMainForm::SettingsFileName);

    // The date and time the observing windows show; they all follow it, so
    // it is made before them and outlives them.
    TObservingClock observingClock;
    TBSCMainForm mainForm;
    observingClock.SetSettingsStore(mainForm.settingsStore());
    // Closing the main window ends the program even while the help viewer,
    // a top-level window of its own, is still open.
    QObject::connect(&mainForm, &TBSCMainForm::closed, &application, &QCoreApplication::quit);
    // The end of the desktop session, or `kill`, ends the program as Exit does.
    TTerminationSignals terminationSignals([&mainForm] { mainForm.close(); });
    // Declared after the main window so that it goes first: its settings
    // are written into the store the main window still holds open.
    TStarChartFrm chartForm(BSCPaths::DataFolder());
    chartForm.SetSearchHR([&mainForm](int hr) { mainForm.SearchHR(hr); });
    chartForm.SetOnHidden([&mainForm] { mainForm.ReleaseChartButton(); });
    chartForm.SetObservingClock(observingClock);
    mainForm.setChartWindow(&chartForm);
    // Like the chart, it writes its settings into the main window's store.
    TVisibilityForm visibilityForm(BSCPaths::DataFolder());
    visibilityForm.SetObservingClock(observingClock);
    mainForm.setObservingWindow(&visibilityForm);
    chartForm.AddObservingActions([&visibilityForm] { visibilityForm.EditSite(); },
                                  [&visibilityForm] { visibilityForm.ShowVisibility(); });
    chartForm.SetBodySelection([&visibilityForm](astro::TBody body) {
        visibilityForm.FollowBody(body);
        visibilityForm.ShowVisibility();
    });
    chartForm.SetDeepSkySelection([&visibilityForm](const chart::TDeepSkyObject& object) {
        visibilityForm.FollowPlace(observing::FixedTargetOf(object));
        visibilityForm.ShowVisibility();
    });
    chartForm.SetObserverSiteSource([&visibilityForm]() -> std::optional<astro::TObserverSite> {
        if (!visibilityForm.Site()) return std::nullopt;
        return observing::ObserverSiteOf(*visibilityForm.Site());
    });

    // What is well placed on the observing time's night, at the same site.
    TTonightForm tonightForm(BSCPaths::DataFolder(), observingClock);
    tonightForm.SetSiteSource([&visibilityForm] { return visibilityForm.Site(); });
    TTonightActions tonightActions = TonightActionsFor(mainForm, chartForm, visibilityForm);
    tonightActions.booklet = TonightBookletCommand(BSCPaths::DataFolder(), tonightForm);
    tonightForm.SetActions(std::move(tonightActions));
    const auto showTonight = [&visibilityForm, &tonightForm] {
        if (!visibilityForm.Site()) visibilityForm.EditSite();
        tonightForm.ShowTonight();
    };
    mainForm.addTonightAction(showTonight);
    chartForm.AddTonightAction(showTonight);

    mainForm.addExportActions();

    // The chart paints its own colours.
    mainForm.addNightVisionAction(nightVision.Action());
    nightVision.AddBrightnessMenu(mainForm.gridMenu(), mainForm);
    // Last: it offers the context menu's entries, the same actions.
    mainForm.addMenuBar(nightVision.BrightnessMenu());
    chartForm.AddNightVisionAction(nightVision.Action());
    nightVision.AddBrightnessMenu(*chartForm.PopupMenu(), chartForm);
    QObject::connect(&nightVision, &TNightVision::changed, &chartForm, &TStarChartFrm::SetNightVision);
    QObject::connect(&nightVision, &TNightVision::dimStepsChanged, &chartForm, &TStarChartFrm::SetNightDimSteps);
    chartForm.SetNightDimSteps(nightVision.DimSteps());
    chartForm.SetNightVision(nightVision.Active());
    KeepNightVisionSettings(nightVision, mainForm.settingsStore(), mainForm);
    splash.reset();
    mainForm.show();
    // After the main window's first showing, which gives the Visibility
    // window the site the list is for.
    tonightForm.SetSettingsStore(mainForm.settingsStore());
    // Whether it is open is written while it still is: the application's
    // end closes every window.
    QObject::connect(&mainForm, &TBSCMainForm::closing, &tonightForm, [&tonightForm] { tonightForm.SaveSettings(); });
    return application.exec();
}
