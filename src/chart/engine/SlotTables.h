#pragma once

#include <memory>
#include <vector>

// The chart's three object tables: fixed numbers of slots, each owning the
// object in it or empty. Every consumer skips empty slots.

namespace chart {

class TStar;
class TFaintStar;
class TDeepSkyObject;

// Catalogue stars by HR number.
inline constexpr int StarSlotCount = 9200;
// Faint stars by their position in faint.dat.
inline constexpr int FaintSlotCount = 200000;
// Deep-sky objects by their position in deepsky.dat.
inline constexpr int DeepSkySlotCount = 2500;

using TStarSlots = std::vector<std::unique_ptr<TStar>>;
using TFaintSlots = std::vector<std::unique_ptr<TFaintStar>>;
using TDeepSkySlots = std::vector<std::unique_ptr<TDeepSkyObject>>;

}  // namespace chart
