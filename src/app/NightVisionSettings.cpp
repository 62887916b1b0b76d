/*
 * Keeps night vision's switch and brightness in the settings store. SavedNightVision reads them,
 * either from an open store or from the file before the main window opens it.
 * ApplySavedNightVision puts them on a TNightVision, and KeepNightVisionSettings writes each later
 * change back through that object's signals.
 */
#include "app/NightVisionSettings.h"

#include "app/NightVision.h"
#include "config/FreeBase.h"

namespace {

// Both keys sit in the same "Night Vision" section; the switch is stored as 0 or 1.
constexpr const char* ActiveKey = "\\Night Vision\\Active";
constexpr const char* DimStepsKey = "\\Night Vision\\Dim Steps";

}  // namespace

// Absent keys read as 0, meaning day at full brightness. The steps are passed on unchecked;
// SetDimSteps limits them to 0..MaxDimSteps.
TSavedNightVision SavedNightVision(const config::TFreeBase& store) {
    return {.active = store.ReadInteger(ActiveKey, 0) != 0, .dimSteps = store.ReadInteger(DimStepsKey, 0)};
}

TSavedNightVision SavedNightVision(const std::string& settingsFile) {
    config::TFreeBase store;
    store.SetFileName(settingsFile);
    // Read only: the main window opens the same file afterwards and is the
    // one that writes it.
    store.SetOpenFlag(config::TFBOpenFlag::ReadOnly);
    if (!store.Open()) return {};
    return SavedNightVision(store);
}

// SetDimSteps applies at once only while night vision is on, so setting the steps first means
// switching on shows the dimmed night straight away.
void ApplySavedNightVision(TNightVision& nightVision, const TSavedNightVision& saved) {
    nightVision.SetDimSteps(saved.dimSteps);
    nightVision.SetActive(saved.active);
}

// Both connections use the holder as context and end when it is destroyed; the store must live at
// least as long as the holder.
void KeepNightVisionSettings(TNightVision& nightVision, config::TFreeBase& store, const QObject& holder) {
    QObject::connect(&nightVision, &TNightVision::changed, &holder,
                     [&store](bool active) { store.WriteInteger(ActiveKey, active ? 1 : 0); });
    QObject::connect(&nightVision, &TNightVision::dimStepsChanged, &holder,
                     [&store](int steps) { store.WriteInteger(DimStepsKey, steps); });
}
