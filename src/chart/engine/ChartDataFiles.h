#pragma once

#include "chart/engine/SlotTables.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// faint.dat and deepsky.dat: a header text, a free text, a count and the
// records, all typed values (TypedValueReader.h). The readers here work on
// bytes in memory, so the chart's loaders, the command-line tool and the
// fuzz tests share one code path; the writers are what lumarel-mkdata uses.

namespace chart {

class TTypedValueReader;
class TTypedValueWriter;
class TFaintStar;
class TDeepSkyObject;

inline constexpr std::string_view FaintStarsFileName = "faint.dat";
inline constexpr std::string_view DeepSkyFileName = "deepsky.dat";
inline constexpr std::string_view FaintStarsHeader = "Nemra 2.6 Faint Stars";
inline constexpr std::string_view DeepSkyHeader = "Nemra 2.6 Deep Sky Objects";

struct TDataFileContents {
    bool HeaderMatched = false;  // false: nothing after the header was read
    std::string Header;
    std::string FreeText;
    std::int32_t Count = 0;
};

// Called after record `index` (0-based) of `count` has been put in its slot.
using TRecordHook = std::function<void(std::size_t index, std::size_t count)>;

// Reads the header; when it is the expected one, the free text, the count
// and every record into slots[0..count−1], replacing what was there, and
// empties the slots after them. A count below 0 or beyond the slots, a
// deep-sky kind outside 1..7, a value of the wrong type and the end of the
// data before the last record are read errors (TReadError); records read
// before the error stay in their slots.
TDataFileContents ReadFaintStars(TTypedValueReader& reader, TFaintSlots& slots, const TRecordHook& afterRecord = {});
TDataFileContents ReadDeepSkyObjects(TTypedValueReader& reader, TDeepSkySlots& slots,
                                     const TRecordHook& afterRecord = {});
// The faint stars into one flat array (as many as the count, in the file's
// order) instead of a heap object each; the same checks and errors. After
// an error `stars` holds the records read before it.
TDataFileContents ReadFaintStars(TTypedValueReader& reader, std::vector<TFaintStar>& stars,
                                 const TRecordHook& afterRecord = {});

// Header, free text, count and records. More records than the chart has
// slots for is refused (std::length_error) rather than written.
void WriteFaintStars(TTypedValueWriter& writer, std::string_view freeText, std::span<const TFaintStar> stars);
void WriteDeepSkyObjects(TTypedValueWriter& writer, std::string_view freeText,
                         std::span<const std::unique_ptr<TDeepSkyObject>> objects);

// The whole file; a file that cannot be read throws TReadError naming it.
std::vector<char> ReadDataFile(const std::filesystem::path& path);

}  // namespace chart
