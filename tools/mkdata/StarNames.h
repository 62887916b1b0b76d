#pragma once

#include <filesystem>
#include <map>
#include <string>

// Reader of the IAU Catalog of Star Names (names/iau-star-names.txt):
// fixed-width columns found from the header row, which names at least the
// columns "Name" (first) and "Designation". Only stars designated "HR n"
// are taken.

namespace mkdata {

// Longest proper name the BSC table holds.
inline constexpr std::size_t StarNameLength = 50;

struct StarName {
    std::string name;
    int line = 0;  // in the names file, for messages
};

// Proper names by HR number. Throws SourceError naming the file and line of
// a malformed row or of a second name for the same star.
std::map<long long, StarName> readIauStarNames(const std::filesystem::path& path);

}  // namespace mkdata
