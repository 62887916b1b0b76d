#pragma once

#include "chart/engine/SlotTables.h"

#include <vector>

// Faint stars by place, so that a zoomed chart visits only the few thousand
// near its centre instead of every star of faint.dat. The places are those
// of the chart epoch; the index is rebuilt when the epoch changes. The
// faint-star slots are filled once, before the faint-star layer first runs,
// and stay as they are.

namespace chart {

class TSkyWindow;

class TFaintStarIndex {
public:
    // Rebuilds when the epoch differs from the last build's.
    void Update(const TFaintSlots& slots, double epochJD);

    // Slot numbers, ascending, of every star that may show in the window
    // when drawn up to `marginPixels` around its place.
    std::vector<int> Near(const TSkyWindow& window, double marginPixels) const;

private:
    struct TEntry {
        double RA;  // 0..360
        double x, y, z;
        int Slot;
    };

    static constexpr int ZoneCount = 180;  // one per degree of declination

    bool built_ = false;
    double epoch_ = 0;
    // Per declination zone, ordered by right ascension.
    std::vector<std::vector<TEntry>> zones_;
};

}  // namespace chart
