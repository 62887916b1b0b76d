#include "app/WindowPlaceSettings.h"

#include "config/FBEntry.h"
#include "config/FreeBase.h"

#include <optional>

namespace {

std::optional<int> readInteger(const config::TFreeBase& store, const std::string& path) {
    if (!store.FindEntry(path, config::FBTypeInteger)) return std::nullopt;
    return store.ReadInteger(path, 0);
}

}  // namespace

TStoredPlace ReadStoredPlace(const config::TFreeBase& store, const std::string& base) {
    TStoredPlace place;
    const auto left = readInteger(store, base + "\\Left");
    const auto top = readInteger(store, base + "\\Top");
    const auto width = readInteger(store, base + "\\Width");
    const auto height = readInteger(store, base + "\\Height");
    if (left && top) place.position = QPoint(*left, *top);
    if (width && height) place.size = QSize(*width, *height);
    return place;
}

void WriteStoredPlace(config::TFreeBase& store, const std::string& base, const TStoredPlace& place) {
    if (place.position) {
        store.WriteInteger(base + "\\Left", place.position->x());
        store.WriteInteger(base + "\\Top", place.position->y());
    }
    if (place.size) {
        store.WriteInteger(base + "\\Width", place.size->width());
        store.WriteInteger(base + "\\Height", place.size->height());
    }
}
