/*
 * Fills the in-memory copy of BSC with either every row or only the rows of given row ids. Both
 * statements order by row id, so rowids_ stays ascending. find relies on that order for a binary
 * search and maps the found position to the row at the same index in rows_.
 */
#include "catalogue/StarTable.h"

#include "catalogue/CatalogueDatabase.h"

#include <algorithm>
#include <string>

namespace catalogue {

TStarTable::TStarTable(const TCatalogueDatabase& database, std::size_t expectedRows) {
    rows_.reserve(expectedRows);
    rowids_.reserve(expectedRows);
    TSqlQuery query(database, "SELECT rowid, * FROM BSC ORDER BY rowid");
    ReadStarRows(query, rows_, rowids_);
}

TStarTable::TStarTable(const TCatalogueDatabase& database, const std::vector<long long>& rowids) {
    // An empty list runs no statement and leaves the table empty.
    if (rowids.empty()) return;
    rows_.reserve(rowids.size());
    rowids_.reserve(rowids.size());
    std::string list;
    // Builds a comma list; for example, ids 3, 17 and 42 give "3,17,42".
    for (const long long rowid : rowids) list += (list.empty() ? "" : ",") + std::to_string(rowid);
    TSqlQuery query(database, "SELECT rowid, * FROM BSC WHERE rowid IN (" + list + ") ORDER BY rowid",
                    TDialect::SQLite);
    ReadStarRows(query, rows_, rowids_);
}

const TStarRow* TStarTable::find(long long rowid) const {
    const auto found = std::lower_bound(rowids_.begin(), rowids_.end(), rowid);
    // lower_bound gives the first id not below rowid, so an absent id means either the end or a
    // larger id.
    if (found == rowids_.end() || *found != rowid) return nullptr;
    return &rows_[static_cast<std::size_t>(found - rowids_.begin())];
}

}  // namespace catalogue
