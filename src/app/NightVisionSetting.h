#pragma once

#include <string>

namespace config {
class TFreeBase;
}
class QObject;
class TNightVision;

// Whether night vision is on is kept in the settings store, under one key
// known only here: written at each switch, read back at the next start.

bool SavedNightVision(const config::TFreeBase& store);

// The same read from the settings file itself, before any window holds the
// store open: the splash at start already shows in the saved colours. A file
// that is missing or cannot be read means day.
bool SavedNightVision(const std::string& settingsFile);

// Writes each switch of night vision into the store for as long as its
// holder lives.
void SaveNightVisionSwitches(TNightVision& nightVision, config::TFreeBase& store, const QObject& holder);
