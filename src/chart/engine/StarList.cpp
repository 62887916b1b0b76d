/*
 * Fills the star slots from table BSC of the catalogue database. A first query with LIMIT 0 checks
 * that every needed column exists. A second query selects only those columns, ordered by HR. Each
 * row with a position and an HR inside the slot table becomes a TStar through starOf. Every row is
 * counted into the summary, and progress steps against the row count fetched beforehand.
 */
#include "chart/engine/StarList.h"

#include "astro/AngleMath.h"
#include "catalogue/CatalogueDatabase.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/Star.h"

#include <array>
#include <string>

namespace chart {

namespace {

// The table gives proper motions in arcseconds per year, and dividing by this gives degrees per
// year: 0.36 becomes 0.0001.
constexpr double ArcsecondsPerDegree = 3600;

// The order must match ColumnNames. ColumnCount stays last because it sizes both arrays.
enum Column { HR, NAME, FDEC, FRA, pmRA, pmDEC, Vmag, Flamsteed, Bayer, VarID, Con, Spectral,
              MarkAsDouble, MarkAsVariable, ColumnCount };

constexpr std::array<const char*, ColumnCount> ColumnNames = {
    "HR", "NAME", "FDEC", "FRA", "pmRA", "pmDEC", "Vmag", "Flamsteed", "Bayer", "VarID", "Con", "Spectral",
    "MarkAsDouble", "MarkAsVariable"};

using ColumnIndex = std::array<int, ColumnCount>;

// Maps each wanted column to its position in the query's result. It throws TDatabaseError naming
// the first missing column, so later reads never use a negative index.
ColumnIndex findColumns(const catalogue::TSqlQuery& query, const catalogue::TCatalogueDatabase& database) {
    ColumnIndex index{};
    for (std::size_t c = 0; c < ColumnCount; ++c) {
        index[c] = query.findColumn(ColumnNames[c]);
        if (index[c] < 0)
            throw catalogue::TDatabaseError("The catalogue database \"" + database.path() +
                                            "\" has no column " + ColumnNames[c] + " in table BSC.");
    }
    return index;
}

// Strips leading and trailing spaces only: an empty or all-space text gives an empty string, and "
// K0III " gives "K0III".
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Builds one star from the current row. Name, Con, Spectral and both marks are always read. A NULL
// in pmRA, pmDEC, Vmag, Flamsteed, Bayer or VarID leaves the star's default: 99 for Vmag, 0 for
// the numbers, empty for texts.
std::unique_ptr<TStar> starOf(const catalogue::TSqlQuery& query, const ColumnIndex& at) {
    const auto text = [&](Column c) { return std::string(query.text(at[c])); };
    const auto degrees = [&](Column c) { return query.real(at[c]) * static_cast<double>(astro::DegPerRad); };
    const auto given = [&](Column c) { return !query.isNull(at[c]); };

    auto star = std::make_unique<TStar>(text(NAME), degrees(FDEC), degrees(FRA));
    star->SetHR(static_cast<std::int32_t>(query.integer(at[HR])));
    if (given(pmRA)) star->SetPMRA(query.real(at[pmRA]) / ArcsecondsPerDegree);
    if (given(pmDEC)) star->SetPMDec(query.real(at[pmDEC]) / ArcsecondsPerDegree);
    if (given(Vmag)) star->SetVmag(query.real(at[Vmag]));
    if (given(Flamsteed)) star->SetFlamsteed(static_cast<std::int32_t>(query.integer(at[Flamsteed])));
    if (given(Bayer)) star->SetBayer(text(Bayer));
    if (given(VarID)) star->SetVarID(text(VarID));
    star->SetCon(text(Con));
    star->SetSpectral(trimmed(query.text(at[Spectral])));
    star->SetMarkAsDouble(query.integer(at[MarkAsDouble]) != 0);
    star->SetMarkAsVariable(query.integer(at[MarkAsVariable]) != 0);
    return star;
}

// Gives zero when the count query returns no row. The total is used only as the progress
// denominator.
std::size_t rowCount(const catalogue::TCatalogueDatabase& database) {
    catalogue::TSqlQuery count(database, "SELECT COUNT(*) FROM BSC");
    return count.next() ? static_cast<std::size_t>(count.integer(0)) : 0;
}

}  // namespace

// Slots that no row names keep what they held. A later row with the same HR replaces the earlier
// star.
TStarListSummary ReadCatalogueStars(const catalogue::TCatalogueDatabase& database, TStarSlots& slots,
                                    TProgressScope& progress) {
    TStarListSummary summary;
    const std::size_t rows = rowCount(database);
    // The table's 46 columns are looked over once for the ones the chart
    // needs, and only those are read from every row.
    findColumns(catalogue::TSqlQuery(database, "SELECT * FROM BSC LIMIT 0", catalogue::TDialect::SQLite),
                database);
    std::string columns;
    // Joins the names with ", " into "HR, NAME, FDEC, …", so the second query fetches only these
    // columns.
    for (const char* name : ColumnNames) columns += std::string(columns.empty() ? "" : ", ") + name;
    catalogue::TSqlQuery query(database, "SELECT " + columns + " FROM BSC ORDER BY HR");
    const ColumnIndex at = findColumns(query, database);
    // Rows counts every fetched row, skipped ones too, because continue still runs the loop
    // header's increment.
    for (; query.next(); ++summary.Rows) {
        progress.Step(summary.Rows, rows);
        // The catalogue's few objects without a position are no stars to draw.
        if (query.isNull(at[FRA]) || query.isNull(at[FDEC])) {
            ++summary.WithoutPosition;
            continue;
        }
        // A NULL HR becomes -1, so it lands in OutsideTable rather than in slot 0.
        const long long hr = query.isNull(at[HR]) ? -1 : query.integer(at[HR]);
        if (hr < 0 || hr >= static_cast<long long>(slots.size())) {
            ++summary.OutsideTable;
            continue;
        }
        slots[static_cast<std::size_t>(hr)] = starOf(query, at);
        ++summary.Stars;
    }
    return summary;
}

}  // namespace chart
