#include "app/NightVisionSetting.h"

#include "app/NightVision.h"
#include "config/FreeBase.h"

namespace {

constexpr const char* NightVisionKey = "\\Night Vision\\Active";

}  // namespace

bool SavedNightVision(const config::TFreeBase& store) { return store.ReadInteger(NightVisionKey, 0) != 0; }

bool SavedNightVision(const std::string& settingsFile) {
    config::TFreeBase store;
    store.SetFileName(settingsFile);
    // Read only: the main window opens the same file afterwards and is the
    // one that writes it.
    store.SetOpenFlag(config::TFBOpenFlag::ReadOnly);
    return store.Open() && SavedNightVision(store);
}

void SaveNightVisionSwitches(TNightVision& nightVision, config::TFreeBase& store, const QObject& holder) {
    QObject::connect(&nightVision, &TNightVision::changed, &holder,
                     [&store](bool active) { store.WriteInteger(NightVisionKey, active ? 1 : 0); });
}
