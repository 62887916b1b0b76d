#include "app/NightVisionSettings.h"

#include "app/NightVision.h"
#include "config/FreeBase.h"

namespace {

constexpr const char* ActiveKey = "\\Night Vision\\Active";
constexpr const char* DimStepsKey = "\\Night Vision\\Dim Steps";

}  // namespace

void KeepNightVisionSettings(TNightVision& nightVision, config::TFreeBase& store) {
    nightVision.SetDimSteps(store.ReadInteger(DimStepsKey, 0));
    nightVision.SetActive(store.ReadInteger(ActiveKey, 0) != 0);
    QObject::connect(&nightVision, &TNightVision::changed,
                     [&store](bool active) { store.WriteInteger(ActiveKey, active ? 1 : 0); });
    QObject::connect(&nightVision, &TNightVision::dimStepsChanged,
                     [&store](int steps) { store.WriteInteger(DimStepsKey, steps); });
}
