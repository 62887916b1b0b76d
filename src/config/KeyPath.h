#pragma once

#include "config/FBEntry.h"

#include <cstdint>
#include <string_view>

// Key paths: names separated by backslashes, such as "Star Chart\Visible".
// Leading and repeated backslashes are ignored; a path that is empty, made
// of backslashes only, or ends in a backslash names nothing.

namespace config {

// Names compare case-insensitively for the ASCII letters only.
bool SameKeyName(std::string_view a, std::string_view b) noexcept;

// True when the path names an entry (see above).
bool IsValidKeyPath(std::string_view path) noexcept;

// Walks from the root: every name but the last must be a node, the last one
// an entry of the given type; the first match in list order wins. With
// create set, missing nodes and the leaf are appended; names keep the case
// of the path.
TFBEntry* ResolveKeyPath(TFBContainer& root, std::string_view path, std::uint8_t type,
                         bool create) noexcept;

}  // namespace config
