#pragma once

#include "datasheet/Booklet.h"
#include "datasheet/DataSheetPdf.h"
#include "observing/TonightList.h"

#include <functional>
#include <optional>
#include <string>

// The booklet of a night: the Tonight list on its first pages, headed by the
// site, the date and the Sun's events of the night, each object with its
// rise, transit, set, observable window, best time and altitude there, all
// in the site's time zone; then a sheet per object in the list's order: a
// star's own data sheet, and for a deep-sky object, a planet or the Moon a
// sheet with its data (a body's apparent diameter at its best time), its
// night and its chart. Written by the booklet's
// writer (WriteBookletParts).

namespace datasheet {

// What the list's heading says of the night.
struct TNightHeading {
    std::string site;      // "Site: Vienna, 48° 12' 30'' N, 16° 22' 23'' E, 171 m"
    std::string zone;      // "Times in Europe/Vienna (CET, UTC+01:00)"
    std::string date;      // "Night of Sunday 13 December 2026 to Monday 14 December 2026"
    std::string dusk;      // "Sunset 16:03 CET, civil dusk …, nautical dusk …, astronomical dusk …"
    std::string dawn;      // "Astronomical dawn …, nautical dawn …, civil dawn …, sunrise 07:45 CET"
    std::string criteria;  // what the list holds
};

TNightHeading NightHeading(const observing::TTonightList& list);

// A row's times as the list shows them, on the site's clock: "17:44", with
// the zone's abbreviation besides ("02:30 CEST") in a night whose clock
// changes or when asked (an object's sheet, which has the room); "-" for an
// event the night lacks.
struct TNightRowTimes {
    std::string rise, transit, set;
    std::string from, to, best;
    std::string altitude;  // at best: "62.4°"
};

TNightRowTimes NightRowTimes(const observing::TTonightNight& night, const observing::TTonightRow& row,
                             bool withZone = false);

// The instant the charts of the night's sheets show, and the epoch of the
// stars' places on their sheets: the middle of the dark window (or of the
// night, when it has none).
astro::Extended NightChartInstant(const observing::TTonightNight& night);

// "Night booklet - 2026-12-13" and its file, "Night booklet - 2026-12-13.pdf".
std::string NightBookletTitle(const observing::TTonightList& list);
std::string NightBookletFileName(const observing::TTonightList& list);

// A star's data sheet by its HR number; none when the catalogue lacks it (the
// star then gets an object's sheet).
using TNightStarSheet = std::function<std::optional<TBookletStar>(int hr)>;
// Puts the row's chart, centred on the object and marking it, into its
// sheet just before the sheet is written; what it puts there must stay
// valid until the next call. Empty: no charts.
using TNightChart = std::function<void(const observing::TTonightRow& row, TDataSheetDocument& sheet)>;

// The size of a deep-sky object as its sheet shows it ("90'"); empty when
// not known. Empty function: no sizes.
using TNightObjectSize = std::function<std::string(const observing::TTonightRow& row)>;

// Writes the booklet as WriteBooklet does (a temporary file renamed at the
// end; a cancel or a failure leaves no file). A list without rows is
// std::invalid_argument, with the list's reason.
TBookletResult WriteNightBooklet(const observing::TTonightList& list, const TBookletDocument& document,
                                 const TNightStarSheet& starSheet, const TNightChart& chart,
                                 const TBookletProgress& progress, const std::string& fileName,
                                 const TNightObjectSize& objectSize = {});

}  // namespace datasheet
