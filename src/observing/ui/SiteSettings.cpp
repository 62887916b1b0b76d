#include "observing/ui/SiteSettings.h"

#include "astro/NumberText.h"
#include "config/FreeBase.h"

#include <charconv>
#include <cmath>
#include <string>

namespace observing {

namespace {

std::string key(const char* name) { return std::string(ObserverSettingsKey) + "\\" + name; }

std::optional<double> number(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<TObservingSite> LoadObservingSite(const config::TFreeBase& store) {
    const auto latitude = number(store.ReadString(key("Latitude"), ""));
    const auto longitude = number(store.ReadString(key("Longitude"), ""));
    // A damaged or hand-edited entry counts as no site rather than a wrong one.
    if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180) return std::nullopt;
    TObservingSite site;
    site.name = store.ReadString(key("Name"), "");
    site.latitude = *latitude;
    site.longitude = *longitude;
    site.height = number(store.ReadString(key("Height"), "0")).value_or(0);
    return site;
}

void SaveObservingSite(config::TFreeBase& store, const TObservingSite& site) {
    store.WriteString(key("Name"), site.name);
    store.WriteString(key("Latitude"), astro::FormatFixed(site.latitude, 6, '.'));
    store.WriteString(key("Longitude"), astro::FormatFixed(site.longitude, 6, '.'));
    store.WriteString(key("Height"), astro::FormatFixed(site.height, 1, '.'));
}

}  // namespace observing
