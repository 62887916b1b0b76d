#pragma once

#include "mkdata/BscNotes.h"
#include "mkdata/BscSchema.h"

#include <filesystem>
#include <vector>

// Writes the tables BSC and BSCNOTES into a new SQLite file, rows in the
// given order (so rowid order is catalogue order), in one transaction.

namespace mkdata {

// The file must not exist yet. Throws SqliteError, or std::length_error for
// a text longer than its column allows.
void writeBscDatabase(const std::filesystem::path& file, const std::vector<BscRow>& stars,
                      const std::vector<BscNote>& notes);

}  // namespace mkdata
