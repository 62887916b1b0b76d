/*
 * Tests deep-sky lookup by typed text, the search keys it compares, and the texts and view angle
 * for the status line. FindDeepSkyObject matches the key of the typed text against keys made by
 * DeepSkySearchKey from an object's designation, alternative designation and common names in its
 * details. smallTable gives hand-made objects that show each kind of match, and the last test runs
 * the same lookup over the built deepsky.dat.
 */
#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/DeepSkyLookup.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/SkyObjects.h"
#include "chart/engine/TypedValueReader.h"

#include <gtest/gtest.h>

#include <filesystem>

// Finding deep-sky objects by the names observers type, in a small table
// that shows each kind of match, and in the deepsky.dat the build made.

namespace {

using namespace chart;

// Makes an object of the kind at RA and declination 0 with the given alternative name and details.
std::unique_ptr<TDeepSkyObject> object(int kind, const char* name, const char* altName, const char* details) {
    auto made = CreateDeepSkyObject(kind, name, 0, 0);
    made->SetAltName(altName);
    made->SetDetails(details);
    return made;
}

TDeepSkySlots smallTable() {
    // Slot 7 stays empty, so the lookup has to pass over an empty slot.
    TDeepSkySlots slots(8);
    slots[0] = object(2, "M 42", "NGC 1976", "Great Orion Nebula, Orion Nebula");
    slots[1] = object(3, "NGC 104", "C 106", "47 Tuc Cluster");
    slots[2] = object(1, "C 14", "", "Double Cluster, h & chi Persei");
    slots[3] = object(7, "IC 434", "", "");
    slots[4] = object(4, "NGC 7331", "C 30", "Sb");
    slots[5] = object(4, "M 31", "NGC 224", "Andromeda Galaxy");
    // A common name that is also another object's designation: the
    // designation wins.
    slots[6] = object(1, "NGC 9999", "", "M 42");
    return slots;
}

// A prefix is no match ("M 4", "C 1", "IC 43"), nor is one word of a common name ("Orion"); "Sb",
// the whole details of NGC 7331, finds nothing, and empty or blank text finds nothing.
TEST(DeepSkyLookup, FindsByDesignationOrCommonNameAsTyped) {
    const TDeepSkySlots slots = smallTable();
    const std::pair<const char*, const char*> cases[] = {
        {"M 42", "M 42"},         {"M42", "M 42"},          {"m42", "M 42"},           {" m  42 ", "M 42"},
        {"NGC 1976", "M 42"},     {"NGC1976", "M 42"},      {"ngc 01976", "M 42"},     {"Orion Nebula", "M 42"},
        {"orion nebula", "M 42"}, {"GREAT ORION NEBULA", "M 42"}, {"NGC 0104", "NGC 104"}, {"C 106", "NGC 104"},
        {"47 Tuc Cluster", "NGC 104"}, {"C 14", "C 14"},     {"c14", "C 14"},           {"Double Cluster", "C 14"},
        {"h & chi Persei", "C 14"}, {"IC 434", "IC 434"},   {"ic434", "IC 434"},       {"C 30", "NGC 7331"},
        {"andromeda galaxy", "M 31"}, {"M 4", nullptr},     {"C 1", nullptr},          {"IC 43", nullptr},
        {"Orion", nullptr},       {"Sb", nullptr},          {"", nullptr},             {"  ", nullptr},
    };
    for (const auto& [text, expected] : cases) {
        const TDeepSkyObject* found = FindDeepSkyObject(slots, text);
        // gtest streams the message only on failure, and then found is not null.
        if (!expected)
            EXPECT_EQ(found, nullptr) << text << " found " << found->Name();
        else if (!found)
            ADD_FAILURE() << text << " found nothing";
        else
            EXPECT_EQ(found->Name(), expected) << text;
    }
}

// Blanks and case go, leading zeros of a number go but a lone 0 stays, and the apostrophe goes
// too; "IC 2 034 x" becomes "ic234x".
TEST(DeepSkyLookup, KeysDropBlanksCaseAndLeadingZeros) {
    EXPECT_EQ(DeepSkySearchKey("NGC 0104"), "ngc104");
    EXPECT_EQ(DeepSkySearchKey("M 0"), "m0");
    EXPECT_EQ(DeepSkySearchKey("Brocchi's Cluster"), "brocchiscluster");
    EXPECT_EQ(DeepSkySearchKey("IC 2 034 x"), "ic234x");
}

// The full form is name = alternative name, kind, magnitude to one decimal, size in arcminutes,
// then a colon and the details. The galaxy, with no alternative name and its default magnitude 99
// and size 0, shows only name and kind, not its details, and has "unknown" magnitude and size.
TEST(DeepSkyLookup, DescribesTheObjectForTheStatusLine) {
    auto nebula = object(2, "M 42", "NGC 1976", "Great Orion Nebula, Orion Nebula");
    nebula->SetMagnitude(4);
    nebula->SetSize(90);
    EXPECT_EQ(DeepSkyDescription(*nebula),
              "M 42 = NGC 1976, open cluster with nebulosity, 4.0 mag, 90': Great Orion Nebula, Orion Nebula");
    auto galaxy = object(4, "NGC 7331", "", "Sb");
    EXPECT_EQ(DeepSkyDescription(*galaxy), "NGC 7331, galaxy");
    EXPECT_EQ(DeepSkyMagnitudeText(*galaxy), "unknown");
    EXPECT_EQ(DeepSkySizeText(*galaxy), "unknown");
    EXPECT_EQ(DeepSkyViewAngle(*galaxy), 5);
    EXPECT_EQ(DeepSkyViewAngle(*nebula), 6);
}

TEST(DeepSkyLookup, FindsTheObjectsOfTheBuiltFile) {
    const std::filesystem::path path = std::filesystem::path(LUMAREL_DATA_FOLDER) / DeepSkyFileName;
    // The test is skipped rather than failed when the build did not make the data file.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no built " << path;
    const std::vector<char> bytes = ReadDataFile(path);
    TDeepSkySlots slots(DeepSkySlotCount);
    TTypedValueReader reader(bytes, path.string());
    ReadDeepSkyObjects(reader, slots);
    // Names in the built file differ from the small table: C 14 gives NGC 869 and NGC 104 gives 47
    // Tuc.
    const std::pair<const char*, const char*> cases[] = {
        {"M42", "M 42"},          {"m 42", "M 42"},          {"NGC 1976", "M 42"},   {"Orion Nebula", "M 42"},
        {"C 14", "NGC 869"},      {"double cluster", "NGC 869"}, {"M 31", "M 31"},   {"NGC 104", "47 Tuc"},
        {"47 Tuc", "47 Tuc"},     {"LMC", "LMC"},            {"M 45", "M 45"},       {"pleiades", "M 45"},
        {"IC 434", "IC 434"},     {"C 99", "Coalsack"},
    };
    for (const auto& [text, expected] : cases) {
        const TDeepSkyObject* found = FindDeepSkyObject(slots, text);
        ASSERT_NE(found, nullptr) << text;
        EXPECT_EQ(found->Name(), expected) << text;
    }
    EXPECT_EQ(FindDeepSkyObject(slots, "Jupiter"), nullptr);
}

}  // namespace
