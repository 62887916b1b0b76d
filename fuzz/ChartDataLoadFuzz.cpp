// Feeds arbitrary bytes to the chart's two data-file loaders, through the
// very code the chart window's LoadFaintStars and LoadDeepSkyObjects run.
// Bad data must end in a read error, never in a crash, and whatever loads
// must write and read back to the same objects: a text or number the
// loader accepts is one the writer can keep.

#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/SkyObjects.h"
#include "chart/engine/TypedValueReader.h"
#include "chart/engine/TypedValueWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using namespace chart;

// The loaders run with this epoch set; the epoch is changed again after both loads.
constexpr double SomeEpoch = 2460000.5;

// NaN counts as equal to NaN, so a NaN the loader accepts only has to come back as NaN. For
// example, (NaN, NaN) passes and (1.0, NaN) aborts.
void same(double a, double b) {
    if (!(a == b || (std::isnan(a) && std::isnan(b)))) std::abort();
}

template <typename T>
void same(const T& a, const T& b) {
    if (!(a == b)) std::abort();
}

// Copies the loaded stars out in index order, writes them under the name "again", and reads them
// into fresh slots. Slot i is then compared with the i-th star written, so the reader must fill
// slots in the order the writer wrote them.
void checkFaintRoundTrip(const TSkyObjects& sky) {
    std::vector<TFaintStar> stars;
    for (std::size_t i = 0; i < sky.FaintStars().Size(); ++i) stars.push_back(sky.FaintStars().At(i));
    TTypedValueWriter writer;
    WriteFaintStars(writer, "again", stars);
    TTypedValueReader reader(std::span(writer.Bytes().data(), writer.Bytes().size()), "again");
    TFaintSlots again(FaintSlotCount);
    ReadFaintStars(reader, again);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        same(again[i]->ID(), stars[i].ID());
        same(again[i]->Dec2000(), stars[i].Dec2000());
        same(again[i]->RA2000(), stars[i].RA2000());
        same(again[i]->Magnitude(), stars[i].Magnitude());
        same(again[i]->PMDec(), stars[i].PMDec());
        same(again[i]->PMRA(), stars[i].PMRA());
    }
}

// Only occupied slots are written, in slot order. The read loop walks the same slots in the same
// order and skips the same empty ones, so each copy pairs with its original.
void checkDeepSkyRoundTrip(const TSkyObjects& sky) {
    TTypedValueWriter writer;
    for (const auto& object : sky.DeepSkySlots())
        if (object) object->WriteTo(writer);
    TTypedValueReader reader(std::span(writer.Bytes().data(), writer.Bytes().size()), "again");
    for (const auto& object : sky.DeepSkySlots()) {
        if (!object) continue;
        const auto copy = ReadDeepSkyEntry(reader);
        same(copy->KindCode(), object->KindCode());
        same(copy->KindText(), object->KindText());
        same(copy->Name(), object->Name());
        same(copy->AltName(), object->AltName());
        same(copy->Details(), object->Details());
        same(copy->RA2000(), object->RA2000());
        same(copy->Dec2000(), object->Dec2000());
        same(copy->Magnitude(), object->Magnitude());
        same(copy->Magnitude2(), object->Magnitude2());
        same(copy->Size(), object->Size());
    }
    // Every byte written must be used up by the reads, so nothing is written that no read takes
    // back.
    if (!reader.AtEnd()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const char> bytes(reinterpret_cast<const char*>(data), size);
    TSkyObjects sky;
    sky.SetEpoch(SomeEpoch);
    TNoProgress progress;
    // Both loaders get the same bytes, each in its own try block. A TReadError from one does not
    // stop the other from being fuzzed.
    try {
        sky.LoadFaintStars(bytes, "fuzz", progress);
        if (sky.FaintStarsLoaded()) checkFaintRoundTrip(sky);
    } catch (const TReadError&) {
        // A load that throws must not leave its loaded flag set; data left half read must not
        // count as loaded.
        if (sky.FaintStarsLoaded()) std::abort();
    }
    try {
        sky.LoadDeepSkyObjects(bytes, "fuzz");
        if (sky.DeepSkyLoaded()) checkDeepSkyRoundTrip(sky);
    } catch (const TReadError&) {
        if (sky.DeepSkyLoaded()) std::abort();
    }
    // The epoch is changed once more after the loads, so a crash in that call on whatever loaded
    // also counts as a failure.
    sky.SetEpoch(2451545.0);
    return 0;
}
