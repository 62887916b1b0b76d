/*
 * Checks that opening a correction file makes it available only when the file holds exactly
 * RightSize bytes and record 11 carries two digits that give a nonzero version. Each case writes
 * correction.dat into its own temporary folder, opens that folder, and then reads the global
 * availability and version. The rows show that the version is still read from a wrong-sized file
 * if it is long enough for record 11, while availability stays false.
 */
#include "astro/CorrectionFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t RightSize = 739440;  // 123240 records of 6 bytes

class CorrectionFolder {
public:
    CorrectionFolder() {
        std::random_device random;
        // The random suffix keeps concurrent runs from writing into one shared folder.
        path_ = fs::temp_directory_path() / ("lumarel-correction-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~CorrectionFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path_, ignored);
    }
    // Copying is forbidden so that no two objects delete the same folder.
    CorrectionFolder(const CorrectionFolder&) = delete;
    CorrectionFolder& operator=(const CorrectionFolder&) = delete;

    const fs::path& path() const { return path_; }

    // A file of the given size whose record 11 carries the two version
    // characters in the low bytes of its second and third words; the high
    // bytes are filled so that only the low ones can make the version.
    void write(std::size_t size, char first, char second) const {
        std::vector<unsigned char> bytes(size, 0x5A);
        // Record 11 starts at byte 66, so the version characters land at bytes 68 and 70 and a
        // file needs 72 bytes to hold them; the 60-byte case gets only filler, and its expected
        // version is 0.
        const std::size_t record = 11 * 6;
        if (size >= record + 6) {
            bytes[record + 2] = static_cast<unsigned char>(first);
            bytes[record + 3] = 0x31;
            bytes[record + 4] = static_cast<unsigned char>(second);
            bytes[record + 5] = 0x32;
        }
        std::ofstream out(path_ / "correction.dat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

private:
    fs::path path_;
};

struct CorrectionCase {
    const char* name;
    std::size_t size;
    char first;
    char second;
    bool available;
    int version;
};

class OpenCorrectionFile : public testing::TestWithParam<CorrectionCase> {};

TEST_P(OpenCorrectionFile, AcceptsOnlyTheRightSizeWithANumericVersion) {
    const CorrectionCase& c = GetParam();
    CorrectionFolder folder;
    folder.write(c.size, c.first, c.second);
    // Both queries report global state left by the most recent open.
    astro::OpenCorrectionFile(folder.path());
    EXPECT_EQ(astro::CorrectionAvailable(), c.available) << c.name;
    EXPECT_EQ(astro::CorrectionVersion(), c.version) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenCorrectionFile,
    testing::Values(CorrectionCase{"version 12", RightSize, '1', '2', true, 12},
                    CorrectionCase{"version 05", RightSize, '0', '5', true, 5},
                    CorrectionCase{"version 00", RightSize, '0', '0', false, 0},
                    CorrectionCase{"not a number", RightSize, '1', 'x', false, 0},
                    CorrectionCase{"zero bytes", RightSize, '\0', '\0', false, 0},
                    CorrectionCase{"one record short", RightSize - 6, '1', '2', false, 12},
                    CorrectionCase{"one byte too many", RightSize + 1, '1', '2', false, 12},
                    CorrectionCase{"too short for record 11", 60, '1', '2', false, 0},
                    CorrectionCase{"empty", 0, '1', '2', false, 0}));

// A good file is opened first, so the checks below pass only if a later open without the file
// clears that state; a folder that does not exist must be handled the same way, without throwing.
TEST(OpenCorrectionFile, AMissingFileIsQuietlyUnavailable) {
    CorrectionFolder folder;
    folder.write(RightSize, '3', '4');
    astro::OpenCorrectionFile(folder.path());
    ASSERT_TRUE(astro::CorrectionAvailable());

    CorrectionFolder empty;
    EXPECT_NO_THROW(astro::OpenCorrectionFile(empty.path()));
    EXPECT_FALSE(astro::CorrectionAvailable());
    EXPECT_EQ(astro::CorrectionVersion(), 0);
    EXPECT_NO_THROW(astro::OpenCorrectionFile(empty.path() / "no such folder"));
    EXPECT_FALSE(astro::CorrectionAvailable());
}

}  // namespace
