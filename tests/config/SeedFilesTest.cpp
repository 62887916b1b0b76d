#include "config/FBFormat.h"

#include "config/StoreFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

// The example files the fuzzer starts from must stay valid settings files,
// and every one must come back unchanged from a load and a save.

namespace {

using namespace config;

TEST(SeedFiles, LoadAndSurviveASaveUnchanged) {
    int seen = 0;
    for (const auto& item : std::filesystem::directory_iterator(LUMAREL_FUZZ_SEEDS)) {
        const storetest::Bytes file = storetest::ReadFile(item.path());
        const TFBLoadResult loaded = LoadImage(file);
        ASSERT_EQ(loaded.Error, FBLoadOk) << item.path();
        TFBHeaderExtension extension;
        const auto saved = SaveImage(loaded.Header, *loaded.Root, extension);
        const TFBLoadResult again = LoadImage(saved);
        ASSERT_EQ(again.Error, FBLoadOk) << item.path();
        EXPECT_EQ(SaveImage(again.Header, *again.Root, extension), saved) << item.path();
        // Files without bytes to skip are reproduced exactly (the index included).
        if (item.path().filename() != "all-types-v2.bin" &&
            item.path().filename() != "all-types-v1.bin") {
            EXPECT_EQ(saved, file) << item.path();
        }
        ++seen;
    }
    EXPECT_GE(seen, 3);
}

}  // namespace
