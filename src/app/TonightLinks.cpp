#include "app/TonightLinks.h"

#include "catalogue/ui/BSCMainForm.h"
#include "chart/window/StarChartFrm.h"
#include "observing/ui/VisibilityForm.h"

void CentreChartOn(TStarChartFrm& chart, const observing::TTonightRow& row) {
    if (!chart.ChartVisible()) chart.SetChartVisible(true);
    chart.raise();
    if (row.object.body) {
        chart.CenterOnBody(*row.object.body);
    } else if (row.object.kind == observing::TTonightKind::Star) {
        chart.CenterOnStar(row.object.hr);
    } else if (!chart.ShowDeepSkyObject(row.designation)) {
        chart.GoToPosition(chart.View().ViewAngle, row.dec2000, row.ra2000);
    }
}

TTonightActions TonightActionsFor(TBSCMainForm& main, TStarChartFrm& chart, TVisibilityForm& visibility) {
    TTonightActions actions;
    actions.selectStar = [&main](int hr) {
        main.SearchHR(hr);
        main.raise();
    };
    actions.centreChart = [&main, &chart](const observing::TTonightRow& row) {
        CentreChartOn(chart, row);
        main.ChartShown();
    };
    actions.starVisibility = [&visibility](int hr) {
        visibility.FollowStar(hr);
        visibility.ShowVisibility();
    };
    actions.bodyVisibility = [&visibility](astro::TBody body) {
        visibility.FollowBody(body);
        visibility.ShowVisibility();
    };
    actions.deepSkyVisibility = [&visibility](const observing::TTonightRow& row) {
        visibility.FollowPlace({row.designation, row.name, row.ra2000, row.dec2000});
        visibility.ShowVisibility();
    };
    return actions;
}
