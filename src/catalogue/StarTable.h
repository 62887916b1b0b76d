#pragma once

#include "catalogue/StarRow.h"

#include <cstddef>
#include <vector>

// The whole star table read once from the database, in table order. The
// database is opened read-only, so the copy stays what the table holds: a
// search then needs only the row ids of its statement, and its result points
// into this copy instead of reading every column of every row again. A copy
// of some rows only serves a single small result (one star on the command
// line) without reading the thousands of rows it does not show.

namespace catalogue {

class TCatalogueDatabase;

class TStarTable {
public:
    // expectedRows: room made beforehand (a row is large; growing the copy
    // row by row would move it several times over).
    explicit TStarTable(const TCatalogueDatabase& database, std::size_t expectedRows = 0);
    // Only the rows with these row ids (ascending, as a statement ordered by
    // row id gives them).
    TStarTable(const TCatalogueDatabase& database, const std::vector<long long>& rowids);

    // The row with that row id; nullptr when the table has none.
    const TStarRow* find(long long rowid) const;

private:
    std::vector<TStarRow> rows_;
    std::vector<long long> rowids_;  // ascending, one per row
};

}  // namespace catalogue
