#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

// The ΔT table (TT − UT, yearly 1620–2020) held once per process. It is
// built in, and a "deltaT.dat" in the data folder replaces it at start-up
// when that file carries the built-in table's title.

namespace astro {

inline constexpr int DeltaTFirstYear = 1620;
inline constexpr int DeltaTLastYear = 2020;
inline constexpr std::size_t DeltaTCount = DeltaTLastYear - DeltaTFirstYear + 1;
inline constexpr std::size_t DeltaTRecordSize = 852;

// One 852-byte record, laid out as in the file (short strings are a length
// byte followed by their characters; the values are little-endian on disk).
struct TDeltaTData {
    std::uint8_t TitleLength = 0;
    std::array<char, 40> Title{};
    std::uint8_t VersionLength = 0;
    std::array<char, 4> Version{};
    std::array<std::uint8_t, 4> Reserved{};  // not interpreted
    // ΔT in units of 0.01 s for DeltaTFirstYear, DeltaTFirstYear + 1, …
    std::array<std::int16_t, DeltaTCount> Values{};

    std::string title() const;
    std::string version() const;
    // ΔT of a year in 0.01 s; years outside the table take its nearer end.
    std::int16_t valueOf(int year) const;

    bool operator==(const TDeltaTData&) const = default;
};

using TDeltaTBytes = std::array<std::uint8_t, DeltaTRecordSize>;

const TDeltaTData& BuiltInDeltaT();

// The table in force.
const TDeltaTData& DeltaTData();

// Restores the built-in table, then takes folder/"deltaT.dat" instead when its
// first record carries the built-in title. A missing, unreadable or short file
// is ignored silently.
void LoadDeltaT(const std::filesystem::path& folder);

// The record as the file holds it, and back.
TDeltaTBytes EncodeDeltaT(const TDeltaTData& data);
TDeltaTData DecodeDeltaT(const TDeltaTBytes& bytes);

}  // namespace astro
