/*
 * Builds a night's booklet: a list of its objects, 45 rows to a page, then one sheet per object.
 * NightHeading and NightRowTimes turn the night's Julian dates into clock texts in the site's
 * zone, or in the system zone when the site names none. nightListDocument draws the list pages
 * into one PDF. WriteNightBooklet hands that PDF, and a callback making each object's sheet, to
 * WriteBookletParts, which writes the file. A star that starSheet finds by HR number gets the
 * catalogue's data sheet; every other row gets objectSheet, a page drawn here with chart, data and
 * night.
 */
#include "datasheet/NightBooklet.h"

#include "astro/CalendarDate.h"
#include "astro/NumberText.h"
#include "astro/SolarSystem.h"
#include "catalogue/StarDetails.h"
#include "datasheet/SheetLayout.h"
#include "datasheet/SheetWriter.h"
#include "observing/SiteTime.h"
#include "observing/TonightRiseSet.h"

#include <QDate>

#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace datasheet {

namespace {

using astro::Extended;
using observing::TTonightList;
using observing::TTonightNight;
using observing::TTonightRow;

// Indexed by QDate::dayOfWeek() - 1, since QDate numbers Monday as 1.
constexpr std::array<const char*, 7> WeekDays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};
constexpr std::array<const char*, 12> Months = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};

std::string zoneOf(const TTonightNight& night) {
    return night.site.timeZone.empty() ? observing::SystemTimeZoneName() : night.site.timeZone;
}

// "2026-12-13 19:51 CET" in its parts.
struct TClockText {
    std::string date, time, zone;
};

// Cuts at fixed positions: 10 characters of date, 5 of time from position 11, the zone from 17.
// "2026-12-13 19:51 CET" gives "2026-12-13", "19:51", "CET"; a text of 17 characters or fewer
// gives no zone.
TClockText clockText(Extended jd, const std::string& zone) {
    const std::string text = observing::SiteLocalTimeText(jd, zone);
    return {text.substr(0, 10), text.substr(11, 5), text.size() > 17 ? text.substr(17) : std::string()};
}

// Whether the zone's clock changes between the night's noon and the next.
bool clockChanges(const TTonightNight& night) {
    const std::string zone = zoneOf(night);
    // Offsets are compared one day apart, at this noon and the next, so any change within the
    // night shows.
    return observing::UtcOffsetAt(zone, night.localNoonJD) != observing::UtcOffsetAt(zone, night.localNoonJD + 1);
}

std::string eventText(const std::optional<Extended>& jd, const std::string& zone) {
    // The heading says "none" for a missing event, where the row times use "-".
    if (!jd) return "none";
    const TClockText clock = clockText(*jd, zone);
    return clock.time + " " + clock.zone;
}

// Sign and magnitude are split so negative offsets print correctly: -16200 s gives 270 minutes,
// "UTC-04:30". Leftover seconds are dropped.
std::string offsetText(int seconds) {
    const int minutes = std::abs(seconds) / 60;
    char text[16];
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

std::string dayText(const QDate& day) {
    return std::string(WeekDays[static_cast<std::size_t>(day.dayOfWeek() - 1)]) + " " + std::to_string(day.day()) +
           " " + Months[static_cast<std::size_t>(day.month() - 1)] + " " + std::to_string(day.year());
}

std::string degreesText(double degrees, int decimals) { return astro::FormatFixed(degrees, decimals, '.') + "\u00B0"; }

// Kinds are listed in AllTonightKinds order, not the set's order. The first gets a space before
// it, later ones a comma, as in "; kinds: Star, Galaxy".
std::string criteriaText(const observing::TTonightCriteria& c) {
    std::string text = "Listed: at least " + degreesText(c.minimumAltitude, 0) + " high for " +
                       astro::FormatFixed(c.minimumMinutes, 0, '.') + " minutes in " +
                       std::string(observing::DarknessName(c.darkness)) + " darkness";
    if (c.moonless) text += " with the Moon down";
    if (c.magnitudeLimit) text += ", magnitude " + astro::FormatFixed(*c.magnitudeLimit, 1, '.') + " or brighter";
    if (!c.constellation.empty()) text += ", in " + c.constellation;
    if (!c.kinds.empty()) {
        text += "; kinds:";
        const char* separator = " ";
        for (observing::TTonightKind kind : observing::AllTonightKinds)
            if (c.kinds.contains(kind)) {
                text += separator + std::string(observing::TonightKindText(kind));
                separator = ", ";
            }
    }
    return text;
}

std::string objectName(const TTonightRow& row) { return row.name.empty() ? row.designation : row.name; }

}  // namespace

TNightHeading NightHeading(const TTonightList& list) {
    const TTonightNight& night = list.night;
    const std::string zone = zoneOf(night);
    // Local midnight, half a day after local noon; the zone's abbreviation and offset are taken
    // there.
    const Extended midnight = night.localNoonJD + 0.5L;
    TNightHeading heading;
    heading.site = "Site: " + (night.site.name.empty() ? std::string() : night.site.name + ", ") +
                   observing::SiteDescription(night.site);
    heading.zone = "Times in " + zone + " (" + clockText(midnight, zone).zone + ", " +
                   offsetText(observing::UtcOffsetAt(zone, midnight)) + ")";
    // On a clock-change night the heading adds the two noons' times, each with its own
    // abbreviation, so the reader sees both.
    if (clockChanges(night))
        heading.zone += "; the clock changes this night: " + eventText(night.localNoonJD, zone) + " before, " +
                        eventText(night.localNoonJD + 1, zone) + " after";
    const QDate first(night.date.year, night.date.month, night.date.day);
    // addDays rolls over month and year ends, so 31 December runs to 1 January.
    heading.date = "Night of " + dayText(first) + " to " + dayText(first.addDays(1));
    const astro::TNightEvents& sun = night.sun;
    heading.dusk = "Sunset " + eventText(sun.sunset, zone) + ", civil dusk " + eventText(sun.civilDusk, zone) +
                   ", nautical dusk " + eventText(sun.nauticalDusk, zone) + ", astronomical dusk " +
                   eventText(sun.astronomicalDusk, zone);
    heading.dawn = "Astronomical dawn " + eventText(sun.astronomicalDawn, zone) + ", nautical dawn " +
                   eventText(sun.nauticalDawn, zone) + ", civil dawn " + eventText(sun.civilDawn, zone) +
                   ", sunrise " + eventText(sun.sunrise, zone);
    heading.criteria = criteriaText(list.criteria);
    return heading;
}

TNightRowTimes NightRowTimes(const TTonightNight& night, const TTonightRow& row, bool alwaysWithZone) {
    const std::string zone = zoneOf(night);
    // Times carry the zone when asked, or whenever the night's clock changes, since bare times
    // would then be ambiguous.
    const bool withZone = alwaysWithZone || clockChanges(night);
    const auto text = [&](const std::optional<Extended>& jd) -> std::string {
        if (!jd) return "-";
        const TClockText clock = clockText(*jd, zone);
        return withZone ? clock.time + " " + clock.zone : clock.time;
    };
    // Rise, transit and set come from TonightRowEvents; the window and best time are already
    // stored in the row.
    const astro::TStarEvents events = observing::TonightRowEvents(night, row);
    return {text(events.rise), text(events.transit), text(events.set), text(row.from), text(row.to),
            text(row.best),    degreesText(row.altitude, 1)};
}

Extended NightChartInstant(const TTonightNight& night) {
    // The middle of the dark window, else local midnight. Stars' sheets use this same instant as
    // their epoch.
    if (night.darkWindow) return (night.darkWindow->from + night.darkWindow->to) / 2;
    return night.localNoonJD + 0.5L;
}

std::string NightBookletTitle(const TTonightList& list) {
    // Zero-padded ISO date, so titles and file names sort by date.
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", list.night.date.year, list.night.date.month,
                  list.night.date.day);
    return std::string("Night booklet - ") + date;
}

std::string NightBookletFileName(const TTonightList& list) { return NightBookletTitle(list) + ".pdf"; }

namespace {

// The list's columns: left edge, width, alignment, heading.
struct TNightColumn {
    // Left edge in millimetres from the page's left side, the unit TSheetWriter is given
    // throughout.
    double x;
    double w;
    TAlign align;
    const char* heading;
};

constexpr double NightListText = 7;
constexpr double NightRowHeight = 4.4;
// 45 rows from top 65 put the last row's top at 65 + 44 × 4.4 = 258.6, clear of the notes at 272.
constexpr int NightRowsPerPage = 45;
constexpr double NightHeadingTop = 60.0;
constexpr double NightFirstRowTop = 65.0;

// Order must match rowCells: cell c is drawn in column c, eleven of each. Edges run from 18 to
// 193, the span of the frame's rules.
const TNightColumn NightColumns[] = {
    {18.0, 18.0, TAlign::Left, "Object"},   {37.0, 28.0, TAlign::Left, "Name"},
    {66.0, 19.0, TAlign::Left, "Kind"},     {85.0, 8.0, TAlign::Right, "Mag"},
    {94.0, 13.0, TAlign::Right, "Rise"},    {108.0, 13.0, TAlign::Right, "Transit"},
    {122.0, 13.0, TAlign::Right, "Set"},    {136.0, 13.0, TAlign::Right, "From"},
    {150.0, 13.0, TAlign::Right, "To"},     {164.0, 13.0, TAlign::Right, "Best"},
    {178.0, 15.0, TAlign::Right, "Alt. best"},
};

std::vector<std::string> rowCells(const TTonightNight& night, const TTonightRow& row) {
    const TNightRowTimes t = NightRowTimes(night, row);
    // The name cell is left blank when it only repeats the designation.
    return {row.designation,
            row.name == row.designation ? std::string() : row.name,
            row.kindText,
            row.magnitude ? astro::FormatFixed(*row.magnitude, 2, '.') : std::string("-"),
            t.rise,
            t.transit,
            t.set,
            t.from,
            t.to,
            t.best,
            t.altitude};
}

void drawListFrame(TSheetWriter& w, const TBookletDocument& document, const TNightHeading& heading) {
    w.rectangle(0.1, 0.1, PageWidthMm - 0.2, PageHeightMm - 0.2, Black);
    w.rectangle(13.0, 10.0, 184.0, 273.0, Black);
    w.box({18.0, 13.0, 175.0, 12, true, Blue}, w.fitted(document.title, 175.0, true, 12));
    w.line(18.0, 21.0, 193.0, 21.0, Silver);
    w.box({18.0, 23.5, 175.0}, w.fitted(document.subtitle, 175.0, false, 8));
    w.line(18.0, 29.5, 193.0, 29.5, Silver);
    double top = 31.5;
    for (const std::string* line : {&heading.site, &heading.zone, &heading.date, &heading.dusk, &heading.dawn,
                                    &heading.criteria}) {
        w.box({18.0, top, 175.0, 7.5}, w.fitted(*line, 175.0, false, 7.5));
        top += 4.2;
    }
    w.line(18.0, 57.5, 193.0, 57.5, Silver);
}

void drawNightListPage(TSheetWriter& w, const TTonightList& list, const TBookletDocument& document,
                       const TNightHeading& heading, int page, int pages) {
    drawListFrame(w, document, heading);
    for (const TNightColumn& c : NightColumns)
        w.box({c.x, NightHeadingTop, c.w, NightListText, true, Black, c.align},
              w.fitted(c.heading, c.w, true, NightListText));
    w.line(18.0, NightFirstRowTop - 1.2, 193.0, NightFirstRowTop - 1.2, Silver);
    // Zero-based page slicing: with 100 rows, page 1 shows rows 45 to 89 and page 2 rows 90 to 99.
    const std::size_t first = static_cast<std::size_t>(page) * NightRowsPerPage;
    const std::size_t end = std::min(list.rows.size(), first + NightRowsPerPage);
    for (std::size_t i = first; i < end; ++i) {
        const double top = NightFirstRowTop + static_cast<double>(i - first) * NightRowHeight;
        const std::vector<std::string> cells = rowCells(list.night, list.rows[i]);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const TNightColumn& column = NightColumns[c];
            w.box({column.x, top, column.w, NightListText, false, Black, column.align},
                  w.fitted(cells[c], column.w, false, NightListText));
        }
    }
    // The count covers the whole list, not just this page's rows.
    const std::size_t count = list.rows.size();
    w.box({18.0, 272.0, 175.0, 6},
          std::to_string(count) + (count == 1 ? " object" : " objects") +
              "; each has its sheet on the pages that follow, in this order. From, to: the first and last time "
              "above the altitude in the dark; best: the highest then.");
    w.box({18.0, 275.5, 175.0, 6},
          "Rise, transit, set: the first after the noon of the date; - for none (above the horizon all day, or "
          "not rising that day).");
    w.box({143.0, 284.0, 50.0, 8, false, Black, TAlign::Right},
          "Page " + std::to_string(page + 1) + " of " + std::to_string(pages));
}

std::string nightListDocument(const TTonightList& list, const TBookletDocument& document) {
    TDataSheetDocument information;
    information.title = document.title;
    TSheetPdf pdf(information);
    const TNightHeading heading = NightHeading(list);
    // Ceiling division: 100 rows give (100 + 44) / 45 = 3 pages. An empty list would give no
    // pages, but WriteNightBooklet rejects it first.
    const int pages = static_cast<int>((list.rows.size() + NightRowsPerPage - 1) / NightRowsPerPage);
    for (int page = 0; page < pages; ++page) {
        TSheetWriter writer(pdf.Doc(), pdf.AddPage());
        drawNightListPage(writer, list, document, heading, page, pages);
    }
    return pdf.Bytes();
}

// The lines of an object's sheet: caption and value.
using TSheetLines = std::vector<std::pair<std::string, std::string>>;

// A planet's or the Moon's apparent diameter at its best time, as the
// observer sees it: "44.2''", the Moon's "31.5'".
std::string bodySize(const TTonightNight& night, const TTonightRow& row) {
    // Dereferences the body, so callers use it only for rows with a body, as objectLines does.
    const astro::TBodyPlace place =
        astro::TSolarSystemInstant(row.best).Of(*row.object.body, observing::ObserverSiteOf(night.site));
    const double arcseconds = static_cast<double>(astro::RadToDeg(place.diameter)) * 3600;
    // At 600'' and above the size reads in arcminutes: 1890'' gives "31.5'"; below, 44.2'' stays
    // "44.2''".
    if (arcseconds >= 600) return astro::FormatFixed(arcseconds / 60, 1, '.') + "'";
    return astro::FormatFixed(arcseconds, 1, '.') + "''";
}

TSheetLines objectLines(const TTonightNight& night, const TTonightRow& row, const std::string& size) {
    return {
        {"Designation:", row.designation},
        {"Name:", row.name == row.designation ? std::string("-") : row.name},
        {"Kind:", row.kindText},
        {"Magnitude:", row.magnitude ? astro::FormatFixed(*row.magnitude, 2, '.') : std::string("not known")},
        {row.object.body ? "Diameter at best:" : "Size:",
         row.object.body ? bodySize(night, row) : size.empty() ? std::string("not known") : size},
        {"Constellation:", row.constellation.empty() ? std::string("-") : row.constellation},
        {"Right ascension (J2000):", catalogue::RAText(row.ra2000 * astro::RadPerDeg)},
        {"Declination (J2000):", catalogue::DECText(row.dec2000 * astro::RadPerDeg)},
        {"Right ascension (of date):", catalogue::RAText(row.rightAscension * astro::RadPerDeg)},
        {"Declination (of date):", catalogue::DECText(row.declination * astro::RadPerDeg)},
    };
}

TSheetLines nightLines(const TTonightNight& night, const TTonightRow& row) {
    // The sheet has room, so its times always carry the zone.
    const TNightRowTimes t = NightRowTimes(night, row, true);
    TSheetLines lines = {
        {"Rise:", t.rise},
        {"Transit:", t.transit},
        {"Set:", t.set},
        {"Observable from:", t.from},
        {"Observable to:", t.to},
        {"Best time:", t.best},
        {"Altitude at best:", t.altitude},
        {"Azimuth at best:", degreesText(row.azimuth, 1) + " " + std::string(observing::CompassPoint(row.azimuth))},
        {"Time above the altitude:", astro::FormatFixed(row.minutes, 0, '.') + " min"},
    };
    // The separation from the Moon is left out only on the Moon's own sheet.
    if (!row.object.body || *row.object.body != astro::TBody::Moon)
        lines.push_back({"From the Moon at best:", degreesText(row.moonSeparation, 1)});
    return lines;
}

void drawLines(TSheetWriter& w, const TSheetLines& lines, double x, double top, double captionWidth,
               double valueWidth) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines are 5 mm apart; objectSheet sizes each silver frame as 5 × lines + 2 to fit them.
        const double y = top + static_cast<double>(i) * 5.0;
        w.box({x, y, captionWidth}, lines[i].first);
        w.box({x + captionWidth, y, valueWidth, 8, false, Black, TAlign::Right},
              w.fitted(lines[i].second, valueWidth, false, 8));
    }
}

// The sheet of an object that has no data sheet of the catalogue.
std::string objectSheet(const TTonightList& list, const TTonightRow& row, const TDataSheetDocument& document,
                        const std::string& size) {
    TSheetPdf pdf(document);
    TSheetWriter w(pdf.Doc(), pdf.AddPage());
    const TArea chartArea = DesignedPictureArea;
    // The chart is drawn first, so the frame and texts drawn after it lie on top. A vector chart
    // wins over an in-memory picture; with neither, the area stays blank.
    if (document.vectorChart)
        w.vectorChart(document.vectorChart, chartArea);
    else if (document.pictureImage)
        w.picture(*document.pictureImage, chartArea);

    w.rectangle(0.1, 0.1, PageWidthMm - 0.2, PageHeightMm - 0.2, Black);
    w.rectangle(13.0, 10.0, 184.0, 273.0, Black);
    w.box({18.0, 13.0, 130.0, 12, true, Blue}, w.fitted(objectName(row), 130.0, true, 12));
    w.box({150.0, 13.0, 43.0, 12, true, Blue, TAlign::Right}, w.fitted(row.designation, 43.0, true, 12));
    w.line(18.0, 21.0, 193.0, 21.0, Silver);
    w.box({18.0, 23.5, 145.0}, row.kindText);
    w.box({164.0, 21.8, 29.0, 12, true, Grey, TAlign::Right}, row.constellation);
    w.line(18.0, 31.0, 193.0, 31.0, Silver);

    const TSheetLines object = objectLines(list.night, row, size);
    const TSheetLines night = nightLines(list.night, row);
    w.box({18.0, 33.0, 72.0, 8, true}, "Object");
    // With ten object lines the frame is 52 mm tall, from 39.2 to 91.2.
    w.rectangle(18.0, 39.2, 84.0, 5.0 * static_cast<double>(object.size()) + 2.0, Silver);
    drawLines(w, object, 20.0, 40.9, 40.0, 40.0);
    const QDate day(list.night.date.year, list.night.date.month, list.night.date.day);
    w.box({107.0, 33.0, 86.0, 8, true}, "The night of " + dayText(day));
    w.rectangle(107.0, 39.2, 86.0, 5.0 * static_cast<double>(night.size()) + 2.0, Silver);
    drawLines(w, night, 109.0, 40.9, 42.0, 40.0);

    // The caption states the instant the chart shows, the one NightChartInstant gives.
    const TClockText drawn = clockText(NightChartInstant(list.night), zoneOf(list.night));
    w.box({18.0, 160.0, 175.0, 7},
          "Chart centred on the object, which the red circle marks; drawn for " + drawn.date + " " + drawn.time +
              " " + drawn.zone + ".");
    // The whole heading is rebuilt for every sheet just to print its site line.
    w.box({18.0, 277.0, 146.0, 6}, w.fitted(NightHeading(list).site, 146.0, false, 6));
    w.link({167.0, 284.0, 30.0, 8, false, Blue, TAlign::Right}, document.linkText, document.linkAddress);
    return pdf.Bytes();
}

}  // namespace

TBookletResult WriteNightBooklet(const TTonightList& list, const TBookletDocument& document,
                                 const TNightStarSheet& starSheet, const TNightChart& chart,
                                 const TBookletProgress& progress, const std::string& fileName,
                                 const TNightObjectSize& objectSize) {
    // An empty list fails before anything is written, giving the list's own reason when it has
    // one.
    if (list.rows.empty())
        throw std::invalid_argument("The night booklet has no objects: " +
                                    (list.emptyReason.empty() ? std::string("the list is empty.") : list.emptyReason));
    return WriteBookletParts(
        nightListDocument(list, document), "List of the night", list.rows.size(),
        [&](std::size_t i) {
            const TTonightRow& row = list.rows[i];
            TDataSheetDocument sheet;
            sheet.title = document.title;
            sheet.linkAddress = document.linkAddress;
            // The chart callback fills this sheet just before it is written; what it puts there
            // must stay valid until the next call.
            if (chart) chart(row, sheet);
            const std::string bookmark =
                row.designation + (row.name.empty() || row.name == row.designation ? "" : "  " + row.name);
            // Only a Star row, with a starSheet callback that finds its HR number, gets the
            // catalogue's sheet; any other case falls through to objectSheet.
            if (row.object.kind == observing::TTonightKind::Star && starSheet)
                if (const std::optional<TBookletStar> star = starSheet(row.object.hr))
                    return TBookletPart{bookmark, DataSheetBytes(star->values, sheet)};
            return TBookletPart{bookmark,
                                objectSheet(list, row, sheet, objectSize ? objectSize(row) : std::string())};
        },
        progress, fileName);
}

}  // namespace datasheet
