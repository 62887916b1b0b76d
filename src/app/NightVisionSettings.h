#pragma once

#include <string>

namespace config {
class TFreeBase;
}
class QObject;
class TNightVision;

// Night vision's switch and its brightness in the settings store, under
// keys known only here: written at each change, read back at the next start.

struct TSavedNightVision {
    bool active = false;
    int dimSteps = 0;
};

TSavedNightVision SavedNightVision(const config::TFreeBase& store);

// The same read from the settings file itself, before any window holds the
// store open: the splash at start already shows in the saved colours. A file
// that is missing or cannot be read means day at full brightness.
TSavedNightVision SavedNightVision(const std::string& settingsFile);

// Puts night vision in the saved state, the brightness first so that the
// night comes up as dim as it was left.
void ApplySavedNightVision(TNightVision& nightVision, const TSavedNightVision& saved);

// Writes each switch and each brightness step into the store for as long
// as its holder lives.
void KeepNightVisionSettings(TNightVision& nightVision, config::TFreeBase& store, const QObject& holder);
