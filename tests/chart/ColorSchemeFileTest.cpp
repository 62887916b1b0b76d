/*
 * Tests for the INI file class that holds colour schemes and for the scheme functions built on it.
 * A TIniFile is made from text or loaded from disk, read with ReadString, changed with WriteString
 * and turned back into text with Text or Save. ParseIniInteger turns values into signed 32-bit
 * integers. The scheme functions move colours between an INI file, an array of system colour
 * values with red in the low byte, and TChartElements, which keeps ARGB. File tests write into a
 * ScratchFolder, and the shipped schemes are read from the data folder.
 */
#include "chart/engine/ChartElements.h"
#include "chart/engine/ColorSchemeFile.h"
#include "chart/engine/IniFile.h"
#include "DataFileFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {
// Folder of the shipped .csf schemes, given to the build as LUMAREL_DATA_FOLDER.
const std::filesystem::path SchemeFolder = LUMAREL_DATA_FOLDER;
}

namespace {

using namespace chart;
using chart::testing::ScratchFolder;

// Reads in binary mode so CR LF pairs reach the string as they are on disk.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// Section and key names match in any case, blanks round a value are trimmed, and lines may end in
// LF or CR LF; a line without '=' gives no value.
TEST(IniFile, ReadsKeysOfTheirSectionWithoutRegardToCase) {
    const TIniFile file = TIniFile::FromText(
        "; scheme\r\n[Other]\r\nColor1=5\r\n[colors]\r\n  color1 =  42  \r\nColor2=7\nColor2=8\r\nNoValue\r\n[COLORS]\r\nColor3=9\r\n");
    EXPECT_EQ(file.ReadString("Colors", "Color1"), "42");
    EXPECT_EQ(file.ReadString("Colors", "COLOR2"), "7");        // the first of a name counts
    EXPECT_EQ(file.ReadString("Colors", "Color3"), std::nullopt);  // only the first section counts
    EXPECT_EQ(file.ReadString("Colors", "NoValue"), std::nullopt);
    EXPECT_EQ(file.ReadString("Missing", "Color1"), std::nullopt);
    EXPECT_EQ(file.ReadString("Other", "Color1"), "5");
}

// A replaced value keeps the file's spelling of the key and loses the blanks round '=', a new key
// goes after the section's last key and before its blank line, a new section goes at the end, and
// every line comes out with CR LF.
TEST(IniFile, WritingReplacesInPlaceAddsAtTheSectionEndAndKeepsEverythingElse) {
    TIniFile file = TIniFile::FromText("; my scheme\n[Colors]\nColor1 = 5\nUnknown=x\n\n[Later]\nKey=1\n");
    file.WriteString("Colors", "COLOR1", "255");
    file.WriteString("Colors", "Color2", "3");
    file.WriteString("New", "A", "b");
    EXPECT_EQ(file.Text(),
              "; my scheme\r\n[Colors]\r\nColor1=255\r\nUnknown=x\r\nColor2=3\r\n\r\n[Later]\r\nKey=1\r\n[New]\r\nA=b\r\n");
}

// Loading a missing file is no error and gives a file with no lines.
TEST(IniFile, MissingFileIsEmptyAndSavedFilesEndLinesWithCrLf) {
    const ScratchFolder folder;
    TIniFile file = TIniFile::Load(folder.path() / "none.csf");
    EXPECT_TRUE(file.Lines().empty());
    file.WriteString("Colors", "Color0", "1");
    file.Save(folder.path() / "new.csf");
    EXPECT_EQ(fileText(folder.path() / "new.csf"), "[Colors]\r\nColor0=1\r\n");
    // A file that cannot be written is named with the reason.
    const std::filesystem::path unreachable = folder.path() / "no-such-folder" / "x.csf";
    try {
        file.Save(unreachable);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), "The file " + unreachable.string() + " cannot be written: the folder does not exist.");
    }
}

// Decimal takes blanks and a sign; hexadecimal takes a 0x or $ prefix and may use all 32 bits, so
// 0XFFFFFFFF reads as -1. A decimal above 2147483647, hexadecimal beyond 32 bits, a bare prefix,
// trailing letters and fractions give no value.
TEST(IniFile, IntegersInDecimalAndHexadecimal) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"139", 139},          {" -5 ", -5},          {"+7", 7},           {"0x8B", 0x8B},
        {"$ff", 255},          {"0XFFFFFFFF", -1},    {"2147483647", 2147483647},
        {"2147483648", std::nullopt}, {"0x100000000", std::nullopt}, {"", std::nullopt},
        {"12a", std::nullopt}, {"0x", std::nullopt},  {"$", std::nullopt}, {"1.5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseIniInteger(c.text), c.value) << c.text;
}

// The two forms store the bytes in opposite order: ARGB 0x80804030 has red 0x80, green 0x40, blue
// 0x30 and becomes 0x304080 with the alpha dropped, and the way back sets alpha to 0xFF.
TEST(ColorScheme, ConversionsBetweenArgbAndSystemColours) {
    EXPECT_EQ(ArgbToColorRef(0xFF8B0000), 139u);
    EXPECT_EQ(ArgbToColorRef(0x80804030), 0x304080u);
    EXPECT_EQ(ColorRefToArgb(139), 0xFF8B0000u);
    EXPECT_EQ(ColorRefToArgb(0xAB304080), 0xFF804030u);  // the top byte is no colour
}

// 62 lines are the section header and one ColorN line per slot from Color0 to Color60, values in
// decimal.
TEST(ColorScheme, WritingTheDefaultsGivesOneLinePerSlot) {
    const TChartElements elements;
    TColorRefs colors{};
    for (int i = 0; i < ChartElementCount; ++i) colors[static_cast<std::size_t>(i)] = ArgbToColorRef(elements.GetColor(i));
    TIniFile file;
    WriteColorScheme(file, colors);
    ASSERT_EQ(file.Lines().size(), 62u);
    EXPECT_EQ(file.Lines()[0], "[Colors]");
    EXPECT_EQ(file.Lines()[1], "Color0=16744576");
    EXPECT_EQ(file.Lines()[21], "Color20=16777215");
    EXPECT_EQ(file.Lines()[51], "Color50=0");
    EXPECT_EQ(file.Lines()[61], "Color60=16777215");
}

// $FF in slot 50 is red in the low byte and becomes ARGB 0xFFFF0000; "white" is no integer, so
// slot 20 keeps its default; 65280 is green. A missing file changes nothing and raises nothing.
TEST(ColorScheme, ApplyingAFileChangesOnlyTheSlotsItNamesWithIntegers) {
    const ScratchFolder folder;
    folder.write("partial.csf", "[Colors]\r\nColor50=$FF\r\nColor20=white\r\nColor53=65280\r\n");
    TChartElements elements;
    ApplyColorSchemeFile(folder.path() / "partial.csf", elements);
    EXPECT_EQ(elements.GetColor(ceBackground), 0xFFFF0000u);  // red in the low byte
    EXPECT_EQ(elements.GetColor(ceEcliptic), 0xFF00FF00u);
    EXPECT_EQ(elements.GetColor(ceStars), DefaultChartColor(ceStars));
    EXPECT_EQ(elements.GetColor(ceUmbra), DefaultChartColor(ceUmbra));  // keeps its own alpha

    TChartElements unchanged;
    ApplyColorSchemeFile(folder.path() / "missing.csf", unchanged);
    for (int i = 0; i < ChartElementCount; ++i) EXPECT_EQ(unchanged.GetColor(i), DefaultChartColor(i));
}

// The bodies' colours have keys of their own: a file written before them
// leaves the defaults, a file with them colours each body; the schemes of
// the data folder give every body a colour of their kind.
TEST(ColorScheme, BodiesTakeTheirOwnKeysOrKeepTheirDefaults) {
    ScratchFolder folder;
    folder.write("old.csf", "[Colors]\r\nColor50=255\r\n");
    folder.write("bodies.csf", "[Colors]\r\nColorJupiter=255\r\nColorMoon=x\r\n");
    TChartElements old, bodies;
    ApplyColorSchemeFile(folder.path() / "old.csf", old);
    ApplyColorSchemeFile(folder.path() / "bodies.csf", bodies);
    for (const astro::TBody body : astro::AllBodies) EXPECT_EQ(old.BodyColor(body), DefaultBodyColor(body));
    EXPECT_EQ(bodies.BodyColor(astro::TBody::Jupiter), 0xFFFF0000u);
    EXPECT_EQ(bodies.BodyColor(astro::TBody::Moon), DefaultBodyColor(astro::TBody::Moon));
    EXPECT_EQ(BodyColorSchemeKey(astro::TBody::Neptune), "ColorNeptune");

    // Every shipped scheme names a key for each body, so none of them falls back to the defaults.
    for (const char* name : {"red-night.csf", "black-white.csf"}) {
        const TIniFile scheme = TIniFile::Load(SchemeFolder / name);
        for (const astro::TBody body : astro::AllBodies)
            EXPECT_TRUE(scheme.ReadString(ColorSchemeSection, BodyColorSchemeKey(body))) << name << " " << BodyColorSchemeKey(body);
    }
    TChartElements night;
    ApplyColorSchemeFile(SchemeFolder / "red-night.csf", night);
    // In ARGB the mask keeps the green and blue bytes, which must both be zero.
    for (const astro::TBody body : astro::AllBodies) EXPECT_EQ(night.BodyColor(body) & 0x00FFFF, 0u) << "not red";
}

// Only keys present with integer values overwrite: Color1 reads 0x10 as 16, while the unreadable
// Color2 and the absent Color0 keep the 7 filled in.
TEST(ColorScheme, ReadingIntoTheDialogsColoursKeepsTheOthers) {
    const TIniFile file = TIniFile::FromText("[Colors]\nColor1=0x10\nColor2=x\n");
    TColorRefs colors;
    colors.fill(7);
    ReadColorScheme(file, colors);
    EXPECT_EQ(colors[1], 16u);
    EXPECT_EQ(colors[2], 7u);
    EXPECT_EQ(colors[0], 7u);
}

// Found by fuzzing: a value with its top bit set, which the reader takes from
// hexadecimal, was written as a decimal beyond 32 bits and lost on reading.
TEST(ColorScheme, EveryValueTheReaderTakesIsWrittenSoItReadsBack) {
    TIniFile file = TIniFile::FromText("[Colors]\r\nColor0=0xFFFFFFFF\r\nColor1=$80000000\r\n");
    TColorRefs colors{};
    ReadColorScheme(file, colors);
    // Writing over the same file replaces Color0 and Color1 in place.
    WriteColorScheme(file, colors);
    // 0xFFFFFFFF goes out as the signed decimal -1, which ParseIniInteger accepts, whereas
    // 4294967295 lies above the 32-bit signed range it allows.
    EXPECT_EQ(file.ReadString("Colors", "Color0"), "-1");
    TColorRefs again{};
    again.fill(7);
    // The array starts filled with 7, so any slot that failed to read back would show.
    ReadColorScheme(TIniFile::FromText(file.Text()), again);
    EXPECT_EQ(again, colors);
    EXPECT_EQ(again[0], 0xFFFFFFFFu);
    EXPECT_EQ(again[1], 0x80000000u);
}

}  // namespace
