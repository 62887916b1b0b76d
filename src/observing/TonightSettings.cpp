/*
 * Loads and saves the Tonight window's criteria and sort order in the settings store, each entry
 * under a key below TonightSettingsKey. Loading starts from a default TTonightView and takes each
 * stored value only when it is present and valid, so a missing or bad entry leaves that default in
 * place. Saving writes every field back: integers for the numbers and switches, the kinds as
 * comma-joined command-line words or "all", and the magnitude as text with a point.
 */
#include "observing/TonightSettings.h"

#include "astro/Constellations.h"
#include "astro/NumberText.h"
#include "config/FBEntry.h"
#include "config/FreeBase.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

namespace observing {

namespace {

constexpr const char* AllKindsWord = "all";

// Joins the section and the entry name with a backslash, as "Min Altitude" under
// TonightSettingsKey.
std::string key(const char* name) { return std::string(TonightSettingsKey) + "\\" + name; }

// None when the entry is missing, not stored as an integer, or outside lowest to highest; the
// caller then keeps its default.
std::optional<int> readInteger(const config::TFreeBase& store, const char* name, int lowest, int highest) {
    if (!store.FindEntry(key(name), config::FBTypeInteger)) return std::nullopt;
    const int value = store.ReadInteger(key(name), 0);
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

// A switch is stored as 0 or 1; any other integer counts as unset.
std::optional<bool> readSwitch(const config::TFreeBase& store, const char* name) {
    const auto value = readInteger(store, name, 0, 1);
    if (!value) return std::nullopt;
    return *value == 1;
}

// A decimal number with a point and nothing after it; the store's texts
// do not follow the computer's locale.
std::optional<double> readNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // Empty text, a parse error, text left over (as "6.5 mag") or a value that is not finite all
    // give none.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<TTonightKind> kindOfWord(const std::string& word) {
    for (const TTonightKind kind : AllTonightKinds)
        if (TonightKindWord(kind) == word) return kind;
    return std::nullopt;
}

// The kinds as written, or nothing when any word is not a kind's.
std::optional<std::set<TTonightKind>> readKinds(const std::string& text) {
    // "all" is the empty set, which the criteria take as every kind; an empty text is no setting
    // at all, so the default stays.
    if (text == AllKindsWord) return std::set<TTonightKind>{};
    if (text.empty()) return std::nullopt;
    std::set<TTonightKind> kinds;
    std::stringstream words(text);
    std::string word;
    // Words are split at commas with no trimming or case folding, so "star, planet" fails on "
    // planet"; one unknown word rejects the whole text.
    while (std::getline(words, word, ',')) {
        const auto kind = kindOfWord(word);
        if (!kind) return std::nullopt;
        kinds.insert(*kind);
    }
    return kinds;
}

std::string kindsText(const std::set<TTonightKind>& kinds) {
    // The set iterates in the enum's order, so the same kinds always save as the same text.
    if (kinds.empty()) return AllKindsWord;
    std::string text;
    for (const TTonightKind kind : kinds) text += (text.empty() ? "" : ",") + std::string(TonightKindWord(kind));
    return text;
}

std::optional<TTonightColumn> columnOfWord(const std::string& word) {
    for (const TTonightColumn column : AllTonightColumns)
        if (TonightColumnWord(column) == word) return column;
    return std::nullopt;
}

}  // namespace

TTonightView LoadTonightView(const config::TFreeBase& store) {
    TTonightView view;
    TTonightCriteria& criteria = view.criteria;
    if (const auto value = readInteger(store, "Min Altitude", TonightLowestAltitude, TonightHighestAltitude))
        criteria.minimumAltitude = *value;
    if (const auto value = readInteger(store, "Min Minutes", 0, TonightMostMinutes)) criteria.minimumMinutes = *value;
    if (const auto darkness = DarknessOfName(store.ReadString(key("Darkness"), ""))) criteria.darkness = *darkness;
    if (const auto moonless = readSwitch(store, "Moonless")) criteria.moonless = *moonless;
    // The magnitude is kept in the view even with the limit off, so the window can still show it.
    if (const auto magnitude = readNumber(store.ReadString(key("Magnitude"), "")))
        if (*magnitude >= TonightBrightestLimit && *magnitude <= TonightFaintestLimit) view.magnitude = *magnitude;
    // The limit takes the view's magnitude, which is still the default when the stored one was
    // missing or out of range.
    if (readSwitch(store, "Magnitude Limit").value_or(false)) criteria.magnitudeLimit = view.magnitude;
    if (const auto kinds = readKinds(store.ReadString(key("Kinds"), ""))) criteria.kinds = *kinds;
    const std::string constellation = store.ReadString(key("Constellation"), "");
    // Only an index above 0 is taken, and then the table's own abbreviation is stored; otherwise
    // the constellation stays empty, meaning every one.
    const int index = astro::ConstellationIndex(constellation);
    if (index > 0) criteria.constellation = std::string(astro::ConstellationAbbr[static_cast<std::size_t>(index)]);
    if (const auto column = columnOfWord(store.ReadString(key("Sort Column"), ""))) view.sortColumn = *column;
    if (const auto descending = readSwitch(store, "Sort Descending")) view.descending = *descending;
    return view;
}

void SaveTonightView(config::TFreeBase& store, const TTonightView& view) {
    const TTonightCriteria& criteria = view.criteria;
    // Rounded because they are read back as integers: 30.6 degrees saves as 31.
    store.WriteInteger(key("Min Altitude"), static_cast<int>(std::lround(criteria.minimumAltitude)));
    store.WriteInteger(key("Min Minutes"), static_cast<int>(std::lround(criteria.minimumMinutes)));
    store.WriteString(key("Darkness"), std::string(DarknessName(criteria.darkness)));
    store.WriteInteger(key("Moonless"), criteria.moonless ? 1 : 0);
    store.WriteInteger(key("Magnitude Limit"), criteria.magnitudeLimit ? 1 : 0);
    // With the limit off the view's magnitude is still saved, so it survives until the next load.
    store.WriteString(key("Magnitude"), astro::FormatFixed(criteria.magnitudeLimit.value_or(view.magnitude), 1, '.'));
    store.WriteString(key("Kinds"), kindsText(criteria.kinds));
    store.WriteString(key("Constellation"), criteria.constellation);
    store.WriteString(key("Sort Column"), std::string(TonightColumnWord(view.sortColumn)));
    store.WriteInteger(key("Sort Descending"), view.descending ? 1 : 0);
}

}  // namespace observing
