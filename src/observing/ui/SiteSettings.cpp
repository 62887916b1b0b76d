/*
 * Reads and writes the observing site under sub-keys of ObserverSettingsKey, numbers always with a
 * point whatever the locale. Loading tolerates bad values: each one adds a sentence to problems
 * naming it and what to do, bad angles give no site, and a bad height becomes 0 m.
 */
#include "observing/ui/SiteSettings.h"

#include "astro/NumberText.h"
#include "config/FreeBase.h"

#include <string>

namespace observing {

namespace {

// "Latitude" gives ObserverSettingsKey followed by a backslash and "Latitude".
std::string key(const char* name) { return std::string(ObserverSettingsKey) + "\\" + name; }

// The value read as the dialog reads it (with a point, as the settings are
// written), or nothing and a sentence naming the value and what it should be.
std::optional<double> read(const std::string& text, double (*parse)(const std::string&, char), const char* what,
                           const char* range, const char* instead, std::vector<std::string>& problems) {
    try {
        return parse(text, '.');
    } catch (const ESiteInput&) {
        problems.push_back("The observing site's " + std::string(what) + " \"" + text + "\" in the settings is not " +
                           range + " and is ignored; " + instead);
        return std::nullopt;
    }
}

}  // namespace

TStoredSite LoadObservingSite(const config::TFreeBase& store) {
    TStoredSite stored;
    const std::string latitudeText = store.ReadString(key("Latitude"), "");
    const std::string longitudeText = store.ReadString(key("Longitude"), "");
    // Neither angle stored means no site was ever saved: no site and no problem.
    if (latitudeText.empty() && longitudeText.empty()) return stored;
    const char* const chooseAgain = "choose the site again with \"Observing Site...\".";
    const auto latitude =
        read(latitudeText, ParseLatitude, "latitude", "a latitude of -90 to 90 degrees", chooseAgain, stored.problems);
    const auto longitude = read(longitudeText, ParseLongitude, "longitude", "a longitude of -180 to 180 degrees",
                                chooseAgain, stored.problems);
    const std::string heightText = store.ReadString(key("Height"), "");
    const std::string heights = "a height of " + astro::FormatFixed(LowestHeight, 0, '.') + " to " +
                                astro::FormatFixed(HighestHeight, 0, '.') + " m";
    // A missing height is 0 without complaint; only unreadable text adds a problem.
    const auto height = heightText.empty() ? std::optional<double>(0)
                                           : read(heightText, ParseHeight, "height", heights.c_str(), "0 m is used.",
                                                  stored.problems);
    // The height's problem is recorded before this, so it is reported even when an angle fails
    // too.
    if (!latitude || !longitude) return stored;
    TObservingSite& site = stored.site.emplace();
    site.name = store.ReadString(key("Name"), "");
    site.latitude = *latitude;
    site.longitude = *longitude;
    site.height = height.value_or(0);
    return stored;
}

void SaveObservingSite(config::TFreeBase& store, const TObservingSite& site) {
    store.WriteString(key("Name"), site.name);
    // Six decimals with a point, the form read passes to the parsers; a millionth of a degree is
    // about a tenth of a metre.
    store.WriteString(key("Latitude"), astro::FormatFixed(site.latitude, 6, '.'));
    store.WriteString(key("Longitude"), astro::FormatFixed(site.longitude, 6, '.'));
    store.WriteString(key("Height"), astro::FormatFixed(site.height, 1, '.'));
}

}  // namespace observing
