#pragma once

#include "mkdata/BscSchema.h"

#include <filesystem>
#include <vector>

// Reader of the Bright Star Catalogue's records (bsc5/catalog, 197 bytes a
// record, trailing blanks may be cut). Each record becomes a BSC row with
// every column read from the record: the designation split into Bayer,
// Flamsteed and Con, the J2000 position in radians, and the two chart
// marks. NAME is set only for an object without a position (a nova, a
// cluster), whose name field holds its name rather than a designation;
// proper names of stars and the constellations of undesignated stars come
// later.

namespace mkdata {

inline constexpr std::size_t CatalogRecordLength = 197;

// Rows in file order; the HR numbers must rise. Throws SourceError naming
// the file and line of the first malformed record.
std::vector<BscRow> readBscCatalog(const std::filesystem::path& path);

bool hasPosition(const BscRow& row);

}  // namespace mkdata
