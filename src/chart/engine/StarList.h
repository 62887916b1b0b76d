#pragma once

#include "chart/engine/SlotTables.h"

#include <cstddef>

// The chart's own copy of the catalogue: one TStar per row of table BSC with
// a position, in the slot of its HR number, at its J2000.0 place.

namespace catalogue {
class TCatalogueDatabase;
}

namespace chart {

class TProgressScope;

struct TStarListSummary {
    std::size_t Rows = 0;
    std::size_t Stars = 0;
    std::size_t WithoutPosition = 0;   // novae and clusters of the catalogue: no star
    std::size_t OutsideTable = 0;      // HR missing or beyond the slots: no star
};

// Runs "SELECT * FROM BSC ORDER BY HR" and fills the slots by the column
// mapping: positions from radians to degrees, proper motions from
// arcseconds to degrees per year, NULL leaving a field at its default.
// Database errors propagate (catalogue::TDatabaseError); stars read before
// stay in their slots.
TStarListSummary ReadCatalogueStars(const catalogue::TCatalogueDatabase& database, TStarSlots& slots,
                                    TProgressScope& progress);

}  // namespace chart
