#pragma once

#include "app/WindowPlacement.h"

#include <string>

namespace config {
class TFreeBase;
}

// A window's place in the settings store: the integers Left, Top, Width and
// Height below a base key ("\Star Chart"). A position counts only with both
// of its entries, and a size likewise; an inactive store has neither.
TStoredPlace ReadStoredPlace(const config::TFreeBase& store, const std::string& base);
// Writes the parts the place has.
void WriteStoredPlace(config::TFreeBase& store, const std::string& base, const TStoredPlace& place);
