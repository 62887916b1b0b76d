/*
 * Tests the built-in ΔT table, its byte encoding, and the loading of a replacement from
 * deltaT.dat. The encoding puts a title and a version, each after its own length byte, ahead of
 * one little-endian 16-bit value per year. The tests expect LoadDeltaT to start again from the
 * built-in table on every call. It takes a file's first record only when that record is complete
 * and its title matches the built-in one exactly; DeltaTData returns whichever table is in force.
 */
#include "astro/DeltaT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using astro::TDeltaTBytes;
using astro::TDeltaTData;

struct YearValue {
    int year;
    std::int16_t value;
};

class BuiltInDeltaTTest : public testing::TestWithParam<YearValue> {};

TEST_P(BuiltInDeltaTTest, HoldsThePublishedValue) {
    EXPECT_EQ(astro::BuiltInDeltaT().valueOf(GetParam().year), GetParam().value)
        << GetParam().year;
}

INSTANTIATE_TEST_SUITE_P(Examples, BuiltInDeltaTTest,
                         testing::Values(YearValue{1620, 12400}, YearValue{1650, 4800},
                                         YearValue{1700, 900}, YearValue{1800, 1370},
                                         YearValue{1900, -272}, YearValue{1950, 2915},
                                         YearValue{2000, 6383}, YearValue{2008, 6546},
                                         YearValue{2010, 6650}, YearValue{2020, 7200},
                                         YearValue{1893, -664}));

TEST(BuiltInDeltaT, TitleVersionAndExtremes) {
    const TDeltaTData& data = astro::BuiltInDeltaT();
    EXPECT_EQ(data.title(), "Korvane Ephemeris delta T table");
    EXPECT_EQ(data.TitleLength, 31);
    EXPECT_EQ(data.version(), "2008");
    EXPECT_EQ(data.Reserved, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(*std::min_element(data.Values.begin(), data.Values.end()), -664);
    EXPECT_EQ(*std::max_element(data.Values.begin(), data.Values.end()), 12400);
    // ΔT changes smoothly: no year differs from the next by more than 5 s.
    for (std::size_t i = 1; i < data.Values.size(); ++i)
        EXPECT_LE(std::abs(data.Values[i] - data.Values[i - 1]), 500) << 1620 + i;
}

TEST(DeltaTRecord, EncodesTheFileLayoutLittleEndian) {
    const TDeltaTBytes bytes = astro::EncodeDeltaT(astro::BuiltInDeltaT());
    EXPECT_EQ(bytes[0], 31);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 32), "Korvane Ephemeris delta T table");
    // Byte 32, just past the 31 title characters, must be zero.
    EXPECT_EQ(bytes[32], 0);
    EXPECT_EQ(bytes[41], 4);
    EXPECT_EQ(std::string(bytes.begin() + 42, bytes.begin() + 46), "2008");
    EXPECT_EQ(bytes[50], 12400 & 0xFF);  // 1620
    EXPECT_EQ(bytes[51], 12400 >> 8);
    const int at1900 = 50 + 2 * (1900 - 1620);
    // Values start at byte 50, low byte first. Joining the two bytes and narrowing to 16 bits
    // restores the sign: for 1900, at byte 610, −272 is stored as 0xF0 then 0xFE, and 0xFEF0 read
    // as int16 is −272.
    EXPECT_EQ(static_cast<std::int16_t>(bytes[at1900] | bytes[at1900 + 1] << 8), -272);
    // Decoding the encoding must give back a table equal to the original.
    EXPECT_EQ(astro::DecodeDeltaT(bytes), astro::BuiltInDeltaT());
}

// Each test writes its own deltaT.dat into a fresh folder and restores the
// built-in table afterwards.
class LoadDeltaTTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep the folder apart from those of parallel test processes
        // and of the other tests in one run.
        folder_ = fs::temp_directory_path() /
                  ("lumarel-deltat-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything an earlier crashed run left under the same name.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // The folder is removed first, so the load that follows finds no file and puts the
        // built-in table back for later tests; in the other order, this test's file would be
        // loaded again.
        fs::remove_all(folder_);
        astro::LoadDeltaT(folder_);
    }

    void write(const std::string& bytes) const {
        std::ofstream(folder_ / "deltaT.dat", std::ios::binary) << bytes;
    }

    // Every value and the version differ from the built-in table while the title stays the same,
    // so a load that takes the file shows in the result and still passes the title check.
    static TDeltaTData changedTable() {
        TDeltaTData data = astro::BuiltInDeltaT();
        for (std::size_t i = 0; i < data.Values.size(); ++i)
            data.Values[i] = static_cast<std::int16_t>(1000 + i);
        data.Version = {'2', '0', '2', '4'};
        return data;
    }

    static std::string fileOf(const TDeltaTData& data) {
        const TDeltaTBytes bytes = astro::EncodeDeltaT(data);
        return std::string(bytes.begin(), bytes.end());
    }

    fs::path folder_;
};

struct FileCase {
    const char* name;
    std::function<std::string(std::string)> edit;  // changes a good file
    // True when the edited file is expected to replace the built-in table.
    bool replaces;
};

class LoadDeltaTFileTest : public LoadDeltaTTest, public testing::WithParamInterface<FileCase> {};

TEST_P(LoadDeltaTFileTest, TakesOnlyAFullRecordWithTheBuiltInTitle) {
    write(GetParam().edit(fileOf(changedTable())));
    astro::LoadDeltaT(folder_);
    if (GetParam().replaces) {
        EXPECT_EQ(astro::DeltaTData(), changedTable());
        EXPECT_EQ(astro::DeltaTData().version(), "2024");
    } else {
        EXPECT_EQ(astro::DeltaTData(), astro::BuiltInDeltaT());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadDeltaTFileTest,
    testing::Values(
        FileCase{"Good", [](std::string s) { return s; }, true},
        FileCase{"LongerFileUsesTheFirstRecord", [](std::string s) { return s + s; }, true},
        FileCase{"OneTitleCharacterDiffers",
                 [](std::string s) {
                     // Index 0 holds the title length, so title character k sits at index 1 + k.
                     s[1 + 8] = 'e';  // "Ephemeris" → "ephemeris"
                     return s;
                 },
                 false},
        FileCase{"TitleLengthDiffers",
                 [](std::string s) {
                     // Only the length byte changes and the title bytes stay as they were, so the
                     // length must match as well as the characters.
                     s[0] = 30;
                     return s;
                 },
                 false},
        FileCase{"EmptyTitle",
                 [](std::string s) {
                     s[0] = 0;
                     return s;
                 },
                 false},
        FileCase{"ShortFile", [](std::string s) { return s.substr(0, 851); }, false},
        FileCase{"EmptyFile", [](std::string) { return std::string(); }, false}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST_F(LoadDeltaTTest, MissingFileOrFolderKeepsTheBuiltInTable) {
    astro::LoadDeltaT(folder_);
    EXPECT_EQ(astro::DeltaTData(), astro::BuiltInDeltaT());
    astro::LoadDeltaT(folder_ / "no such folder");
    EXPECT_EQ(astro::DeltaTData(), astro::BuiltInDeltaT());
}

// After a successful load, removing the file and loading again must give the built-in table, not
// the one loaded before.
TEST_F(LoadDeltaTTest, LoadingAgainStartsFromTheBuiltInTable) {
    write(fileOf(changedTable()));
    astro::LoadDeltaT(folder_);
    ASSERT_EQ(astro::DeltaTData(), changedTable());
    fs::remove(folder_ / "deltaT.dat");
    astro::LoadDeltaT(folder_);
    EXPECT_EQ(astro::DeltaTData(), astro::BuiltInDeltaT());
}

// A directory carrying the file's name must not be read as the file.
TEST_F(LoadDeltaTTest, AFolderNamedDeltaTDatIsIgnored) {
    fs::create_directory(folder_ / "deltaT.dat");
    astro::LoadDeltaT(folder_);
    EXPECT_EQ(astro::DeltaTData(), astro::BuiltInDeltaT());
}

}  // namespace
