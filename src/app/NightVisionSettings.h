#pragma once

namespace config {
class TFreeBase;
}

class TNightVision;

// Night vision's switch and its brightness in the settings store: read
// back (the brightness first, so that the night comes up as dim as it was
// left), then written whenever either changes.
void KeepNightVisionSettings(TNightVision& nightVision, config::TFreeBase& store);
