/*
 * Turns a Tonight list into a night booklet PDF. ExportNightBooklet checks the file name and fixes
 * one epoch from the night's chart instant. It then opens the catalogue queries and the deep-sky
 * objects of the data folder and wraps them in callbacks that WriteNightBooklet calls for each
 * row: a star's sheet by its HR number, an object's size text and, when charts are wanted, a chart
 * placed on the sheet. The two local helpers map a row to its chart deep-sky object and to a chart
 * subject. The count of blank chart areas is read back from the charts once the booklet is
 * written.
 */
#include "datasheet/NightBookletExport.h"

#include "astro/CalendarDate.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/DeepSkyLookup.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/SkyObjects.h"
#include "datasheet/DataSheetChart.h"
#include "datasheet/NightBooklet.h"

#include <optional>

namespace datasheet {

namespace {

// The chart's deep-sky object of the row; none for any other row.
const chart::TDeepSkyObject* deepSkyObjectOf(const chart::TSkyObjects& sky, const observing::TTonightRow& row) {
    // A slot below zero or at or past the end of the chart's deep-sky slots gives null, so rows
    // without a deep-sky object need no separate test here.
    const auto& slots = sky.DeepSkySlots();
    const int slot = row.object.deepSkySlot;
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return nullptr;
    return slots[static_cast<std::size_t>(slot)].get();
}

// Every subject is marked. A star is named only by its HR number. Any other row is placed at its
// own right ascension and declination and carries its body.
TChartSubject chartSubjectOf(const chart::TSkyObjects& sky, const observing::TTonightRow& row) {
    TChartSubject subject;
    subject.marked = true;
    if (row.object.kind == observing::TTonightKind::Star) {
        subject.hr = row.object.hr;
        return subject;
    }
    subject.place = {row.rightAscension, row.declination};
    const chart::TDeepSkyObject* object = deepSkyObjectOf(sky, row);
    // Without a matching deep-sky object, as for a planet or the Moon, the field falls back to
    // NightObjectField, 20 degrees.
    subject.fieldOfView = object ? chart::DeepSkyViewAngle(*object) : NightObjectField;
    subject.body = row.object.body;
    return subject;
}

}  // namespace

TNightBookletWritten ExportNightBooklet(const observing::TTonightList& list, const TNightBookletOptions& options,
                                        const TBookletProgress& progress, const std::string& fileName) {
    CheckPdfFileName(fileName);
    // One instant for the whole booklet: the stars' places of their sheets
    // and every chart, where the bodies stand then.
    const astro::Extended epoch = astro::JDToDecimalYear(NightChartInstant(list.night));

    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(options.dataFolder);
    // The lambda holds queries and epoch by reference. That works because WriteNightBooklet uses
    // it before this function returns. SearchHR refills the queries, and only the first row found
    // is used; no row gives nullopt, and that sheet goes without star data.
    const TNightStarSheet starSheet = [&](int hr) -> std::optional<TBookletStar> {
        catalogue::SearchHR(queries, hr);
        if (queries.rowCount() == 0) return std::nullopt;
        return BookletStar(queries, queries.star(0), epoch);
    };

    // The deep-sky objects of the chart's data, for their sizes and fields.
    chart::TSkyObjects deepSky;
    // Default chart elements are passed; the set is used only for lookups by slot, sizes and view
    // angles.
    deepSky.LoadDeepSkyObjects(options.dataFolder, chart::TChartElements());
    const TNightObjectSize objectSize = [&](const observing::TTonightRow& row) {
        const chart::TDeepSkyObject* object = deepSkyObjectOf(deepSky, row);
        // An object with no positive size, or none at all, yields an empty text rather than a zero
        // size.
        return object && object->Size() > 0 ? chart::DeepSkySizeText(*object) : std::string();
    };

    // The charts exist only when asked for; otherwise chart stays an empty function, and
    // missingCharts below stays 0.
    std::optional<TSheetCharts> charts;
    TNightChart chart;
    if (options.charts) {
        charts.emplace(options.dataFolder, epoch, options.schemePath, options.vectorCharts, true);
        chart = [&](const observing::TTonightRow& row, TDataSheetDocument& sheet) {
            charts->Put(chartSubjectOf(deepSky, row), sheet);
        };
    }

    TBookletDocument document;
    document.title = options.title.empty() ? NightBookletTitle(list) : options.title;
    const std::size_t count = list.rows.size();
    // For example, 1 row gives "Tonight list - 1 object" and 3 rows give "Tonight list - 3
    // objects".
    document.subtitle = "Tonight list - " + std::to_string(count) + (count == 1 ? " object" : " objects");
    document.linkAddress = options.linkAddress;
    TNightBookletWritten written;
    written.result = WriteNightBooklet(list, document, starSheet, chart, progress, fileName, objectSize);
    // Read after writing, because the charts count their blanks while WriteNightBooklet places
    // them.
    written.missingCharts = charts ? charts->Missing() : 0;
    return written;
}

}  // namespace datasheet
