/*
 * Checks the readers and writers of the two binary data files, faint stars and deep-sky objects,
 * using bytes built by the fixtures or value by value with TypedValueBytes. A read starts with a
 * header string that must match exactly, then a free-text field and a count. Records then fill the
 * caller's slot vector in order, and the result reports what was read. Any truncation, an
 * out-of-range count or an unknown deep-sky kind throws TReadError, while records already read
 * stay in their slots. The writers refuse more records than there are slots, and write no bytes
 * when they do.
 */
#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/TypedValueReader.h"

#include "DataFileFixtures.h"
#include "TypedValueBytes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

namespace {

using namespace chart;
using namespace chart::testing;

// The bytes must outlive the reader.
TTypedValueReader readerOf(const std::string& bytes) { return TTypedValueReader({bytes.data(), bytes.size()}, "x.dat"); }

TEST(FaintStarFile, WrittenStarsReadBackFieldByField) {
    const std::vector<TFaintStar> stars = sampleFaintStars(5);
    const std::string bytes = faintFile(stars, "Tycho stars");
    TTypedValueReader reader = readerOf(bytes);
    TFaintSlots slots(FaintSlotCount);
    std::vector<std::size_t> visited;
    const TDataFileContents contents =
        ReadFaintStars(reader, slots, [&](std::size_t i, std::size_t n) { visited.push_back(i * 10 + n); });
    EXPECT_TRUE(contents.HeaderMatched);
    EXPECT_EQ(contents.Header, "Nemra 2.6 Faint Stars");
    EXPECT_EQ(contents.FreeText, "Tycho stars");
    EXPECT_EQ(contents.Count, 5);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(visited, (std::vector<std::size_t>{5, 15, 25, 35, 45}));
    for (std::size_t i = 0; i < stars.size(); ++i) {
        ASSERT_TRUE(slots[i]);
        EXPECT_EQ(slots[i]->ID(), stars[i].ID());
        EXPECT_EQ(slots[i]->Dec2000(), stars[i].Dec2000());
        EXPECT_EQ(slots[i]->RA2000(), stars[i].RA2000());
        // Right after loading, the current position (Dec, RA) equals the J2000 one.
        EXPECT_EQ(slots[i]->Dec(), stars[i].Dec2000());
        EXPECT_EQ(slots[i]->RA(), stars[i].RA2000());
        EXPECT_EQ(slots[i]->Magnitude(), stars[i].Magnitude());
        EXPECT_EQ(slots[i]->PMDec(), stars[i].PMDec());
        EXPECT_EQ(slots[i]->PMRA(), stars[i].PMRA());
    }
    // Slots past the count stay empty.
    EXPECT_FALSE(slots[5]);
}

// The record gives the declination before the right ascension.
TEST(FaintStarFile, ARecordIsIdDecRaMagnitudePmDecPmRa) {
    TypedValueBytes bytes;
    // Builds a file value by value: the header, free text as a wide string, a count of 1 as int8,
    // then one record. The record's values use mixed widths: int32 id, float64 declination,
    // extended right ascension, int8 magnitude, int64 and int16 proper motions. The reader must
    // accept each width.
    bytes.shortString("Nemra 2.6 Faint Stars").wideString(u"free").int8(1);
    bytes.int32(125981).float64(-16.7).extended(101.25L).int8(9).int64(0).int16(-1);
    TTypedValueReader reader = readerOf(bytes.str());
    TFaintSlots slots(3);
    ReadFaintStars(reader, slots);
    ASSERT_TRUE(slots[0]);
    EXPECT_EQ(slots[0]->ID(), 125981);
    EXPECT_EQ(slots[0]->Dec2000(), -16.7);
    EXPECT_EQ(slots[0]->RA2000(), 101.25);
    EXPECT_EQ(slots[0]->Magnitude(), 9);
    EXPECT_EQ(slots[0]->PMDec(), 0);
    EXPECT_EQ(slots[0]->PMRA(), -1);
}

TEST(DataFiles, NoRecordsIsAFileToo) {
    TFaintSlots faint(FaintSlotCount);
    faint[0] = std::make_unique<TFaintStar>(1, 2, 3);  // left from an earlier, failed load
    const std::string noStars = faintFile({});
    TTypedValueReader reader = readerOf(noStars);
    const TDataFileContents contents = ReadFaintStars(reader, faint);
    EXPECT_TRUE(contents.HeaderMatched);
    EXPECT_EQ(contents.Count, 0);
    // A matched header clears stale slots even when no record follows.
    EXPECT_FALSE(faint[0]);

    TDeepSkySlots deepSky(DeepSkySlotCount);
    const std::string noObjects = deepSkyFile({});
    TTypedValueReader deepReader = readerOf(noObjects);
    EXPECT_TRUE(ReadDeepSkyObjects(deepReader, deepSky).HeaderMatched);
    EXPECT_TRUE(deepReader.AtEnd());
}

TEST(DataFiles, AnyOtherHeaderReadsNothingMore) {
    // Another file's header, a different case, a trailing space, another version and an empty
    // string all fail the exact match.
    const char* headers[] = {"Nemra 2.6 Deep Sky Objects", "nemra 2.6 faint stars", "Nemra 2.6 Faint Stars ",
                             "Nemra 2.5 Faint Stars", ""};
    for (const char* header : headers) {
        const std::string bytes = TypedValueBytes().shortString(header).int8(7).str();
        TTypedValueReader reader = readerOf(bytes);
        TFaintSlots slots(2);
        slots[0] = std::make_unique<TFaintStar>(1, 2, 3);
        const TDataFileContents contents = ReadFaintStars(reader, slots);
        EXPECT_FALSE(contents.HeaderMatched) << header;
        EXPECT_EQ(contents.Header, header);
        // The reader stops right after the header string, two bytes plus its characters, and
        // leaves the int8 that follows unread.
        EXPECT_EQ(reader.Position(), 2 + std::string_view(header).size());
        EXPECT_TRUE(slots[0]) << "slots stay as they were";
    }
    const std::string faint = faintFile(sampleFaintStars(1));
    TTypedValueReader reader = readerOf(faint);
    TDeepSkySlots slots(2);
    // A faint-star file read as deep sky fails the header match the same way.
    EXPECT_FALSE(ReadDeepSkyObjects(reader, slots).HeaderMatched);
}

// Cut anywhere, a file is a read error; the records before the cut stay.
TEST(DataFiles, ATruncatedFileIsAReadErrorKeepingWhatWasRead) {
    const std::string faint = faintFile(sampleFaintStars(3));
    const std::string deepSky = deepSkyFile(sampleDeepSkyObjects());
    // Every prefix must throw, from the empty file up to the one missing only its last byte.
    for (std::size_t cut = 0; cut < faint.size(); ++cut) {
        const std::string cutFile = faint.substr(0, cut);
        TTypedValueReader reader = readerOf(cutFile);
        TFaintSlots slots(FaintSlotCount);
        EXPECT_THROW(ReadFaintStars(reader, slots), TReadError) << cut;
        // With only the last byte missing, the third record is incomplete. The first two are kept
        // and the third slot stays empty, so a record is stored only once all its values are read.
        if (cut == faint.size() - 1) {
            EXPECT_TRUE(slots[0] && slots[1]);
            EXPECT_FALSE(slots[2]);
        }
    }
    for (std::size_t cut = 0; cut < deepSky.size(); ++cut) {
        const std::string cutFile = deepSky.substr(0, cut);
        TTypedValueReader reader = readerOf(cutFile);
        TDeepSkySlots slots(DeepSkySlotCount);
        EXPECT_THROW(ReadDeepSkyObjects(reader, slots), TReadError) << cut;
    }
}

TEST(DataFiles, CountsBeyondTheSlotsOrBelowZeroAreReadErrors) {
    // The limit is FaintSlotCount, 200000. The values 200001, the largest int32 and −1 are each
    // refused with a message naming the count.
    const struct {
        std::int32_t count;
        const char* message;
    } cases[] = {{200001, "the file holds 200001 faint stars, more than the 200000 the chart can keep"},
                 {2147483647, "more than the 200000"},
                 {-1, "a negative number of faint stars (-1)"}};
    for (const auto& c : cases) {
        // The count follows an empty free-text string and is written as int32.
        const std::string bytes = TypedValueBytes().shortString("Nemra 2.6 Faint Stars").shortString("").int32(c.count).str();
        TTypedValueReader reader = readerOf(bytes);
        TFaintSlots slots(FaintSlotCount);
        try {
            ReadFaintStars(reader, slots);
            ADD_FAILURE() << c.count << " accepted";
        } catch (const TReadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // A deep-sky count of 2501 is refused in the same way.
    const std::string deepSky =
        TypedValueBytes().shortString("Nemra 2.6 Deep Sky Objects").shortString("").int16(2501).str();
    TTypedValueReader reader = readerOf(deepSky);
    TDeepSkySlots slots(DeepSkySlotCount);
    EXPECT_THROW(ReadDeepSkyObjects(reader, slots), TReadError);
}

TEST(DeepSkyFile, EveryKindComesBackAsItsClass) {
    const auto objects = sampleDeepSkyObjects();
    const std::string bytes = deepSkyFile(objects, "OpenNGC");
    TTypedValueReader reader = readerOf(bytes);
    TDeepSkySlots slots(DeepSkySlotCount);
    const TDataFileContents contents = ReadDeepSkyObjects(reader, slots);
    EXPECT_EQ(contents.FreeText, "OpenNGC");
    ASSERT_EQ(contents.Count, 7);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ASSERT_TRUE(slots[i]);
        // typeid compares dynamic classes, so each kind code must come back as the subclass the
        // writer was given.
        EXPECT_EQ(typeid(*slots[i]), typeid(*objects[i]));
        EXPECT_EQ(slots[i]->Name(), objects[i]->Name());
        EXPECT_EQ(slots[i]->Magnitude(), objects[i]->Magnitude());
    }
}

// An unknown kind has a record of unknown length: the rest of the file
// cannot be read, so the load stops there instead of misreading it.
TEST(DeepSkyFile, AnUnknownKindStopsTheLoadAtThatEntry) {
    const auto objects = sampleDeepSkyObjects();
    std::string bytes = deepSkyFile(objects);
    // Serialises the first two objects alone to find where the second record begins: right after
    // the first one's bytes in the whole file, as the assert confirms.
    TTypedValueWriter first;
    objects[0]->WriteTo(first);
    TTypedValueWriter second;
    objects[1]->WriteTo(second);
    const std::size_t secondAt = bytes.find(first.Bytes()) + first.Bytes().size();
    ASSERT_EQ(bytes.compare(secondAt, second.Bytes().size(), second.Bytes()), 0);
    bytes[secondAt + 1] = 9;  // the kind code's payload
    TTypedValueReader reader = readerOf(bytes);
    TDeepSkySlots slots(DeepSkySlotCount);
    try {
        ReadDeepSkyObjects(reader, slots);
        ADD_FAILURE() << "kind 9 accepted";
    } catch (const TReadError& error) {
        // The error gives the offset of the record's start, not of the changed byte one past it.
        EXPECT_NE(std::string(error.what()).find("at byte " + std::to_string(secondAt) + ": unknown deep-sky kind 9"),
                  std::string::npos)
            << error.what();
    }
    // The first object, read before the bad kind, is kept; the load stopped before filling slot 1.
    EXPECT_TRUE(slots[0]);
    EXPECT_FALSE(slots[1]);
}

TEST(DataFiles, WritersRefuseMoreRecordsThanTheChartHasSlots) {
    TTypedValueWriter writer;
    // One record more than the slots allow is refused with std::length_error by both writers.
    const std::vector<TFaintStar> tooMany(FaintSlotCount + 1, TFaintStar(0, 0, 0));
    EXPECT_THROW(WriteFaintStars(writer, "", tooMany), std::length_error);
    std::vector<std::unique_ptr<TDeepSkyObject>> objects;
    // Looping with i <= DeepSkySlotCount makes DeepSkySlotCount + 1 objects.
    for (int i = 0; i <= DeepSkySlotCount; ++i) objects.push_back(CreateDeepSkyObject(3, "x", 0, 0));
    EXPECT_THROW(WriteDeepSkyObjects(writer, "", objects), std::length_error);
    // Neither refusal wrote any byte, not even a header.
    EXPECT_TRUE(writer.Bytes().empty());
}

TEST(DataFiles, AFileThatCannotBeReadNamesItself) {
    ScratchFolder scratch;
    try {
        // The error for a missing file names that file.
        ReadDataFile(scratch.path() / "missing.dat");
        ADD_FAILURE();
    } catch (const TReadError& error) {
        EXPECT_NE(std::string(error.what()).find("missing.dat cannot be opened"), std::string::npos) << error.what();
    }
    EXPECT_THROW(ReadDataFile(scratch.path()), TReadError);  // a folder
    // A three-byte file comes back unchanged as a char vector.
    scratch.write("small.dat", std::string("\x06\x01x", 3));
    EXPECT_EQ(ReadDataFile(scratch.path() / "small.dat"), (std::vector<char>{'\x06', '\x01', 'x'}));
}

}  // namespace
