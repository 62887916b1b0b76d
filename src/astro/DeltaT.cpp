/*
 * Keeps one process-wide ΔT table and converts it to and from the 852-byte record that the data
 * file holds. The table begins as a built-in copy, and only LoadDeltaT replaces it. EncodeDeltaT
 * and DecodeDeltaT move whole arrays, including bytes past a string's announced length, so
 * decoding an encoded record gives back an equal struct. LoadDeltaT first restores the built-in
 * copy, then reads one record and decodes it only when its leading title bytes equal those of the
 * encoded built-in table.
 */
#include "astro/DeltaT.h"

#include <algorithm>
#include <fstream>

namespace astro {

namespace {

// Yearly ΔT in 0.01 s: observed values to 2009; from 2010 on the prediction
// the table was issued with (0.55 s a year).
constexpr std::array<std::int16_t, DeltaTCount> BuiltInValues = {
    12400, 11900, 11500, 11000, 10600, 10200, 9800, 9500, 9100, 8800,  // 1620
    8500, 8200, 7900, 7700, 7400, 7200, 7000, 6700, 6500, 6300,  // 1630
    6200, 6000, 5800, 5700, 5500, 5400, 5300, 5100, 5000, 4900,  // 1640
    4800, 4700, 4600, 4500, 4400, 4300, 4200, 4100, 4000, 3800,  // 1650
    3700, 3600, 3500, 3400, 3300, 3200, 3100, 3000, 2800, 2700,  // 1660
    2600, 2500, 2400, 2300, 2200, 2100, 2000, 1900, 1800, 1700,  // 1670
    1600, 1500, 1400, 1400, 1300, 1200, 1200, 1100, 1100, 1000,  // 1680
    1000, 1000, 900, 900, 900, 900, 900, 900, 900, 900,  // 1690
    900, 900, 900, 900, 900, 900, 900, 900, 1000, 1000,  // 1700
    1000, 1000, 1000, 1000, 1000, 1000, 1000, 1100, 1100, 1100,  // 1710
    1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100,  // 1720
    1100, 1100, 1100, 1100, 1200, 1200, 1200, 1200, 1200, 1200,  // 1730
    1200, 1200, 1200, 1200, 1300, 1300, 1300, 1300, 1300, 1300,  // 1740
    1300, 1400, 1400, 1400, 1400, 1400, 1400, 1400, 1500, 1500,  // 1750
    1500, 1500, 1500, 1500, 1500, 1600, 1600, 1600, 1600, 1600,  // 1760
    1600, 1600, 1600, 1600, 1600, 1700, 1700, 1700, 1700, 1700,  // 1770
    1700, 1700, 1700, 1700, 1700, 1700, 1700, 1700, 1700, 1700,  // 1780
    1700, 1700, 1600, 1600, 1600, 1600, 1500, 1500, 1400, 1400,  // 1790
    1370, 1340, 1310, 1290, 1270, 1260, 1250, 1250, 1250, 1250,  // 1800
    1250, 1250, 1250, 1250, 1250, 1250, 1250, 1240, 1230, 1220,  // 1810
    1200, 1170, 1140, 1110, 1060, 1020, 960, 910, 860, 800,  // 1820
    750, 700, 660, 630, 600, 580, 570, 560, 560, 560,  // 1830
    570, 580, 590, 610, 620, 630, 650, 660, 680, 690,  // 1840
    710, 720, 730, 740, 750, 760, 770, 770, 780, 780,  // 1850
    788, 782, 754, 697, 640, 602, 541, 410, 292, 182,  // 1860
    161, 10, -102, -128, -269, -324, -364, -454, -471, -511,  // 1870
    -540, -542, -520, -546, -546, -579, -563, -564, -580, -566,  // 1880
    -587, -601, -619, -664, -644, -647, -609, -576, -466, -374,  // 1890
    -272, -154, -2, 124, 264, 386, 537, 614, 775, 913,  // 1900
    1046, 1153, 1336, 1465, 1601, 1720, 1824, 1906, 2025, 2095,  // 1910
    2116, 2225, 2241, 2303, 2349, 2362, 2386, 2449, 2434, 2408,  // 1920
    2402, 2400, 2387, 2395, 2386, 2393, 2373, 2392, 2396, 2402,  // 1930
    2433, 2483, 2530, 2570, 2624, 2677, 2728, 2778, 2825, 2871,  // 1940
    2915, 2957, 2997, 3036, 3072, 3107, 3135, 3168, 3218, 3268,  // 1950
    3315, 3359, 3400, 3447, 3503, 3573, 3654, 3743, 3829, 3920,  // 1960
    4018, 4117, 4223, 4337, 4449, 4548, 4646, 4752, 4853, 4959,  // 1970
    5054, 5138, 5217, 5296, 5379, 5434, 5487, 5532, 5582, 5630,  // 1980
    5686, 5757, 5831, 5912, 5998, 6078, 6163, 6230, 6297, 6347,  // 1990
    6383, 6409, 6430, 6447, 6457, 6469, 6485, 6515, 6546, 6578,  // 2000
    6650, 6705, 6760, 6815, 6870, 6925, 6980, 7035, 7090, 7145,  // 2010
    7200,  // 2020
};

// LoadDeltaT compares a file's title against this text after encoding it, so changing the text
// makes every file carrying the previous title be rejected.
constexpr char BuiltInTitle[] = "Korvane Ephemeris delta T table";
constexpr char BuiltInVersion[] = "2008";

// Byte offsets of the record's fields in the file.
constexpr std::size_t TitleOffset = 0;
// The offsets follow from the field sizes: the length byte sits at 0 and 40 title characters at
// 1..40, the version length at 41 and four characters at 42..45, four reserved bytes at 46..49,
// then 401 two-byte values from 50, ending at 50 + 802 = 852.
constexpr std::size_t VersionOffset = 41;
constexpr std::size_t ReservedOffset = 46;
constexpr std::size_t ValuesOffset = 50;

template <std::size_t N>
void setShortString(std::uint8_t& length, std::array<char, N>& characters, const char* text) {
    const std::string value(text);
    // A text longer than N is cut to N characters; the rest of the array keeps its zero initial
    // value.
    length = static_cast<std::uint8_t>(std::min(value.size(), N));
    std::copy_n(value.begin(), length, characters.begin());
}

TDeltaTData makeBuiltIn() {
    TDeltaTData data;
    setShortString(data.TitleLength, data.Title, BuiltInTitle);
    setShortString(data.VersionLength, data.Version, BuiltInVersion);
    data.Values = BuiltInValues;
    return data;
}

// The table in force: process-wide, replaced only by LoadDeltaT at start-up.
TDeltaTData& table() {
    // Starts from the built-in values on first use. LoadDeltaT assigns over it, so references
    // obtained from DeltaTData see any replacement.
    static TDeltaTData data = makeBuiltIn();
    return data;
}

template <std::size_t N>
std::string shortString(std::uint8_t length, const std::array<char, N>& characters) {
    // The length byte can come from a file, so it is capped at the array size: a length of 200 for
    // the 40-character title yields 40 characters.
    return std::string(characters.data(), std::min<std::size_t>(length, N));
}

}  // namespace

std::string TDeltaTData::title() const { return shortString(TitleLength, Title); }

std::string TDeltaTData::version() const { return shortString(VersionLength, Version); }

std::int16_t TDeltaTData::valueOf(int year) const {
    // Years outside the range take the end value: 1600 reads Values[0], which is 12400 (124 s),
    // and 2030 reads Values[400], which is 7200.
    const int clamped = std::clamp(year, DeltaTFirstYear, DeltaTLastYear);
    return Values[static_cast<std::size_t>(clamped - DeltaTFirstYear)];
}

const TDeltaTData& BuiltInDeltaT() {
    // A separate constant copy keeps the built-in values reachable, so LoadDeltaT can restore them
    // after table() has been replaced.
    static const TDeltaTData data = makeBuiltIn();
    return data;
}

const TDeltaTData& DeltaTData() { return table(); }

TDeltaTBytes EncodeDeltaT(const TDeltaTData& data) {
    TDeltaTBytes bytes{};
    bytes[TitleOffset] = data.TitleLength;
    std::copy(data.Title.begin(), data.Title.end(), bytes.begin() + TitleOffset + 1);
    bytes[VersionOffset] = data.VersionLength;
    std::copy(data.Version.begin(), data.Version.end(), bytes.begin() + VersionOffset + 1);
    std::copy(data.Reserved.begin(), data.Reserved.end(), bytes.begin() + ReservedOffset);
    for (std::size_t i = 0; i < DeltaTCount; ++i) {
        // Going through uint16 keeps the two's-complement bits: -102 becomes 0xFF9A, written as
        // 0x9A and then 0xFF.
        const auto value = static_cast<std::uint16_t>(data.Values[i]);
        bytes[ValuesOffset + 2 * i] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[ValuesOffset + 2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    return bytes;
}

TDeltaTData DecodeDeltaT(const TDeltaTBytes& bytes) {
    TDeltaTData data;
    data.TitleLength = bytes[TitleOffset];
    std::copy_n(bytes.begin() + TitleOffset + 1, data.Title.size(), data.Title.begin());
    data.VersionLength = bytes[VersionOffset];
    std::copy_n(bytes.begin() + VersionOffset + 1, data.Version.size(), data.Version.begin());
    std::copy_n(bytes.begin() + ReservedOffset, data.Reserved.size(), data.Reserved.begin());
    for (std::size_t i = 0; i < DeltaTCount; ++i) {
        // Each byte is promoted to int before the shift, and the casts to uint16 and then int16
        // turn 0x9A | 0xFF << 8 back into -102.
        const auto value = static_cast<std::uint16_t>(bytes[ValuesOffset + 2 * i] |
                                                      bytes[ValuesOffset + 2 * i + 1] << 8);
        data.Values[i] = static_cast<std::int16_t>(value);
    }
    return data;
}

void LoadDeltaT(const std::filesystem::path& folder) {
    // Resetting first means a failed load never leaves a table from an earlier call in force.
    table() = BuiltInDeltaT();
    std::ifstream file(folder / "deltaT.dat", std::ios::binary);
    if (!file) return;
    TDeltaTBytes bytes{};
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Reading fewer than 852 bytes means a short file, and the built-in table stays; any bytes
    // after the first record are never read.
    if (file.gcount() != static_cast<std::streamsize>(bytes.size())) return;
    // Only a file that announces exactly the built-in title is trusted.
    const TDeltaTBytes builtIn = EncodeDeltaT(BuiltInDeltaT());
    const std::size_t announced = bytes[TitleOffset];
    // The first byte compared is the length itself, so the file must announce exactly the built-in
    // title length before its characters are compared. The version, the reserved bytes and the
    // values are then taken as the file holds them.
    if (!std::equal(bytes.begin(), bytes.begin() + 1 + announced, builtIn.begin())) return;
    table() = DecodeDeltaT(bytes);
}

}  // namespace astro
