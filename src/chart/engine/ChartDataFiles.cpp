#include "chart/engine/ChartDataFiles.h"

#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/TypedValueReader.h"
#include "chart/engine/TypedValueWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace chart {

namespace {

// Header, free text and count; the count must fit the slots.
TDataFileContents readPrologue(TTypedValueReader& reader, std::string_view expected, std::size_t slotCount,
                               std::string_view what) {
    TDataFileContents contents;
    contents.Header = reader.ReadString();
    if (contents.Header != expected) return contents;
    contents.HeaderMatched = true;
    contents.FreeText = reader.ReadString();
    contents.Count = reader.ReadInteger();
    if (contents.Count < 0) reader.Fail("a negative number of " + std::string(what) + " (" +
                                        std::to_string(contents.Count) + ")");
    if (static_cast<std::size_t>(contents.Count) > slotCount)
        reader.Fail("the file holds " + std::to_string(contents.Count) + " " + std::string(what) +
                    ", more than the " + std::to_string(slotCount) + " the chart can keep");
    return contents;
}

template <typename Slots, typename ReadOne>
TDataFileContents readRecords(TTypedValueReader& reader, Slots& slots, std::string_view expected,
                              std::string_view what, const TRecordHook& afterRecord, ReadOne readOne) {
    TDataFileContents contents = readPrologue(reader, expected, slots.size(), what);
    if (!contents.HeaderMatched) return contents;
    const auto count = static_cast<std::size_t>(contents.Count);
    for (std::size_t i = 0; i < count; ++i) {
        slots[i] = readOne();
        if (afterRecord) afterRecord(i, count);
    }
    for (std::size_t i = count; i < slots.size(); ++i) slots[i].reset();
    return contents;
}

void writePrologue(TTypedValueWriter& writer, std::string_view header, std::string_view freeText,
                   std::size_t count, std::size_t slotCount, std::string_view what) {
    if (count > slotCount)
        throw std::length_error(std::to_string(count) + " " + std::string(what) + " are more than the " +
                                std::to_string(slotCount) + " the chart can keep");
    writer.WriteString(header);
    writer.WriteString(freeText);
    writer.WriteInteger(static_cast<std::int32_t>(count));
}

}  // namespace

TDataFileContents ReadFaintStars(TTypedValueReader& reader, TFaintSlots& slots, const TRecordHook& afterRecord) {
    return readRecords(reader, slots, FaintStarsHeader, "faint stars", afterRecord,
                       [&] { return std::make_unique<TFaintStar>(reader); });
}

TDataFileContents ReadFaintStars(TTypedValueReader& reader, std::vector<TFaintStar>& stars,
                                 const TRecordHook& afterRecord) {
    stars.clear();
    TDataFileContents contents = readPrologue(reader, FaintStarsHeader, FaintSlotCount, "faint stars");
    if (!contents.HeaderMatched) return contents;
    const auto count = static_cast<std::size_t>(contents.Count);
    stars.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        stars.emplace_back(reader);
        if (afterRecord) afterRecord(i, count);
    }
    return contents;
}

TDataFileContents ReadDeepSkyObjects(TTypedValueReader& reader, TDeepSkySlots& slots,
                                     const TRecordHook& afterRecord) {
    return readRecords(reader, slots, DeepSkyHeader, "deep-sky objects", afterRecord,
                       [&] { return ReadDeepSkyEntry(reader); });
}

void WriteFaintStars(TTypedValueWriter& writer, std::string_view freeText, std::span<const TFaintStar> stars) {
    writePrologue(writer, FaintStarsHeader, freeText, stars.size(), FaintSlotCount, "faint stars");
    for (const TFaintStar& star : stars) {
        writer.WriteInteger(star.ID());
        writer.WriteFloat(star.Dec2000());
        writer.WriteFloat(star.RA2000());
        writer.WriteFloat(star.Magnitude());
        writer.WriteFloat(star.PMDec());
        writer.WriteFloat(star.PMRA());
    }
}

void WriteDeepSkyObjects(TTypedValueWriter& writer, std::string_view freeText,
                         std::span<const std::unique_ptr<TDeepSkyObject>> objects) {
    writePrologue(writer, DeepSkyHeader, freeText, objects.size(), DeepSkySlotCount, "deep-sky objects");
    for (const auto& object : objects) object->WriteTo(writer);
}

std::vector<char> ReadDataFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TReadError("The file " + path.string() + " cannot be opened: " + std::strerror(errno) + ".");
    std::vector<char> bytes;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (in.eof()) break;
    }
    if (in.bad()) throw TReadError("The file " + path.string() + " cannot be read.");
    return bytes;
}

}  // namespace chart
