#include "observing/SiteSettings.h"

#include "astro/NumberText.h"
#include "config/FBEntry.h"
#include "config/FreeBase.h"
#include "observing/SiteTime.h"
#include "text/Cp1252.h"

#include <string>

namespace observing {

namespace {

std::string key(const std::string& base, const char* name) { return base + "\\" + name; }

// The store keeps its texts in Windows-1252, where "東京" has no letters and
// would come back as "??". The name is kept there for older versions of the
// program, and beside it as UTF-8 bytes, which hold every character.
constexpr const char* Utf8NameKey = "Name UTF-8";

void writeName(config::TFreeBase& store, const std::string& base, const std::string& name) {
    store.WriteString(key(base, "Name"), name);
    if (auto* entry = store.FindEntry(key(base, Utf8NameKey), config::FBTypeBinary, true))
        static_cast<config::TFBBinary*>(entry)->Data.assign(name.begin(), name.end());
}

std::string readName(const config::TFreeBase& store, const std::string& base) {
    const std::string name = store.ReadString(key(base, "Name"), "");
    const auto* entry = store.FindEntry(key(base, Utf8NameKey), config::FBTypeBinary);
    if (!entry) return name;
    const auto& bytes = static_cast<const config::TFBBinary*>(entry)->Data;
    const std::string utf8(bytes.begin(), bytes.end());
    // A version that knows only the Windows-1252 name may have changed it
    // since: the UTF-8 name counts only while it still matches that one.
    return text::DecodeCp1252(text::EncodeCp1252(utf8)) == name ? utf8 : name;
}

// The value read as the dialog reads it (with a point, as the settings are
// written), or nothing and a sentence naming the value and what it should be.
std::optional<double> read(const std::string& text, double (*parse)(const std::string&, char), const char* what,
                           const char* range, const char* instead, std::vector<std::string>* problems) {
    try {
        return parse(text, '.');
    } catch (const ESiteInput&) {
        if (problems)
            problems->push_back("The observing site's " + std::string(what) + " \"" + text +
                                "\" in the settings is not " + range + " and is ignored; " + instead);
        return std::nullopt;
    }
}

// The site under the key, or nothing when its latitude or longitude is
// missing or wrong.
std::optional<TObservingSite> loadSite(const config::TFreeBase& store, const std::string& base,
                                       std::vector<std::string>* problems) {
    const std::string latitudeText = store.ReadString(key(base, "Latitude"), "");
    const std::string longitudeText = store.ReadString(key(base, "Longitude"), "");
    if (latitudeText.empty() && longitudeText.empty()) return std::nullopt;
    const char* const chooseAgain = "choose the site again with \"Observing Site...\".";
    const auto latitude =
        read(latitudeText, ParseLatitude, "latitude", "a latitude of -90 to 90 degrees", chooseAgain, problems);
    const auto longitude =
        read(longitudeText, ParseLongitude, "longitude", "a longitude of -180 to 180 degrees", chooseAgain, problems);
    const std::string heightText = store.ReadString(key(base, "Height"), "");
    const std::string heights = "a height of " + astro::FormatFixed(LowestHeight, 0, '.') + " to " +
                                astro::FormatFixed(HighestHeight, 0, '.') + " m";
    const auto height = heightText.empty()
                            ? std::optional<double>(0)
                            : read(heightText, ParseHeight, "height", heights.c_str(), "0 m is used.", problems);
    if (!latitude || !longitude) return std::nullopt;
    TObservingSite site;
    site.name = readName(store, base);
    site.latitude = *latitude;
    site.longitude = *longitude;
    site.height = height.value_or(0);
    // Settings from before sites had a zone: the computer's own.
    site.timeZone = store.ReadString(key(base, "Time Zone"), "");
    if (!site.timeZone.empty() && !IsKnownTimeZone(site.timeZone)) {
        if (problems)
            problems->push_back("The observing site's time zone \"" + site.timeZone +
                                "\" in the settings is not in this computer's time-zone database; the computer's "
                                "own zone is used.");
        site.timeZone.clear();
    }
    if (site.timeZone.empty()) site.timeZone = SystemTimeZoneName();
    return site;
}

void saveSite(config::TFreeBase& store, const std::string& base, const TObservingSite& site) {
    writeName(store, base, site.name);
    store.WriteString(key(base, "Latitude"), astro::FormatFixed(site.latitude, 6, '.'));
    store.WriteString(key(base, "Longitude"), astro::FormatFixed(site.longitude, 6, '.'));
    store.WriteString(key(base, "Height"), astro::FormatFixed(site.height, 1, '.'));
    store.WriteString(key(base, "Time Zone"), site.timeZone.empty() ? SystemTimeZoneName() : site.timeZone);
}

std::string placeKey(int number) { return std::string(PlacesSettingsKey) + "\\Place " + std::to_string(number); }

}  // namespace

TStoredSite LoadObservingSite(const config::TFreeBase& store) {
    TStoredSite stored;
    stored.site = loadSite(store, ObserverSettingsKey, &stored.problems);
    return stored;
}

void SaveObservingSite(config::TFreeBase& store, const TObservingSite& site) {
    saveSite(store, ObserverSettingsKey, site);
}

std::vector<TPlace> LoadOwnPlaces(const config::TFreeBase& store) {
    std::vector<TPlace> places;
    const int count = store.ReadInteger(key(PlacesSettingsKey, "Count"), 0);
    for (int number = 1; number <= count; ++number)
        if (const auto site = loadSite(store, placeKey(number), nullptr)) places.push_back({*site, true});
    return places;
}

void SaveOwnPlaces(config::TFreeBase& store, const std::vector<TPlace>& places) {
    // The store cannot remove an entry: places past the count stay in the
    // file unread until a later place takes their number.
    int number = 0;
    for (const TPlace& place : places) saveSite(store, placeKey(++number), place.site);
    store.WriteInteger(key(PlacesSettingsKey, "Count"), number);
}

}  // namespace observing
