#pragma once

#include "observing/TonightList.h"
#include "observing/ui/TonightForm.h"

class TBSCMainForm;
class TStarChartFrm;
class TVisibilityForm;

// What the Tonight window's rows do in the program's other windows: select
// the star in the main window, centre the chart on the object, open the
// Visibility window on it. The windows must outlive the Tonight window.
TTonightActions TonightActionsFor(TBSCMainForm& main, TStarChartFrm& chart, TVisibilityForm& visibility);

// The chart shown and centred on the row's object, marked as a selection
// marks it: a star by its HR number, a deep-sky object by its designation,
// a planet or the Moon where the chart draws it.
void CentreChartOn(TStarChartFrm& chart, const observing::TTonightRow& row);
