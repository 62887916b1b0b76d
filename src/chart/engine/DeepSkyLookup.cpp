/*
 * Finds deep-sky objects by typed text. The query and each object's designations and common names
 * are reduced to one search key and compared as whole strings. The slot table is scanned twice,
 * designations first, so a designation match wins over a common-name match in an earlier slot.
 * Common names come from splitting the detail text at commas; for galaxies, a piece without a
 * four-letter run is dropped. The remaining functions turn the same lists, magnitude and size into
 * status-line text and a view angle.
 */
#include "chart/engine/DeepSkyLookup.h"

#include "chart/engine/DeepSkyObjects.h"

#include <algorithm>
#include <cstdio>

namespace chart {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A Hubble type is a short code of few letters ("Sb", "SBc", "E", "Sab pec");
// every common name of a galaxy holds a word of four letters or more.
bool hasLongWord(std::string_view text) {
    // Counts consecutive ASCII letters; any other byte, including a blank, a digit or a byte of a
    // UTF-8 character, restarts the count. So "Sab pec" peaks at 3 and gives false.
    int run = 0;
    for (char c : text) {
        run = isAsciiLetter(c) ? run + 1 : 0;
        if (run >= 4) return true;
    }
    return false;
}

// Trims spaces only, not tabs; a piece of blanks alone gives "", which the caller drops.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// Trace of "NGC 0104": N, G and C are lowered to "ngc", the blank is dropped, and the digit run
// "0104" loses its leading zero to give "ngc104". Separate digit runs join, so "1 2" and "12" give
// the same key.
std::string DeepSkySearchKey(std::string_view text) {
    std::string key;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (isDigit(c)) {
            std::size_t end = i;
            while (end < text.size() && isDigit(text[end])) ++end;
            // "0104" is 104; a lone zero stays.
            while (i + 1 < end && text[i] == '0') ++i;
            key.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        // Setting bit 0x20 lowers an upper-case ASCII letter and leaves a lower-case one as it is.
        // Bytes of 0x80 and above are kept unchanged, so non-ASCII names match byte for byte, with
        // no case folding.
        if (isAsciiLetter(c))
            key += static_cast<char>(c | 0x20);
        else if (static_cast<unsigned char>(c) >= 0x80)
            key += c;
        ++i;
    }
    return key;
}

std::vector<std::string> DeepSkyDesignations(const TDeepSkyObject& object) {
    std::vector<std::string> designations;
    // An object with both names empty has no designation and is found only by a common name.
    if (!object.Name().empty()) designations.push_back(object.Name());
    if (!object.AltName().empty()) designations.push_back(object.AltName());
    return designations;
}

std::vector<std::string> DeepSkyCommonNames(const TDeepSkyObject& object) {
    std::vector<std::string> names;
    const std::string& details = object.Details();
    // Only TGalaxy is filtered; a TGalaxyCluster's detail pieces are all taken as names.
    const bool galaxy = dynamic_cast<const TGalaxy*>(&object) != nullptr;
    std::size_t start = 0;
    // "<=" lets the text after the last comma, or an empty text, get one pass; start then passes
    // the size and the loop ends. Empty pieces from ",," are dropped.
    while (start <= details.size()) {
        std::size_t comma = details.find(',', start);
        if (comma == std::string::npos) comma = details.size();
        std::string name = trimmed(std::string_view(details).substr(start, comma - start));
        if (!name.empty() && (!galaxy || hasLongWord(name))) names.push_back(std::move(name));
        start = comma + 1;
    }
    return names;
}

const TDeepSkyObject* FindDeepSkyObject(const TDeepSkySlots& slots, std::string_view text) {
    const std::string key = DeepSkySearchKey(text);
    // Text with no letters, digits or high bytes, such as "  " or "--", matches nothing.
    if (key.empty()) return nullptr;
    // Null slots are skipped. Keys are rebuilt on every call, so each search costs one pass over
    // all slots per stage.
    for (const auto& object : slots)
        if (object)
            for (const std::string& designation : DeepSkyDesignations(*object))
                if (DeepSkySearchKey(designation) == key) return object.get();
    for (const auto& object : slots)
        if (object)
            for (const std::string& name : DeepSkyCommonNames(*object))
                if (DeepSkySearchKey(name) == key) return object.get();
    return nullptr;
}

double DeepSkyViewAngle(const TDeepSkyObject& object) {
    // Size is in arcminutes, so 4 × size / 60 is degrees. For example, 90' gives 6°, 30' gives 2°
    // and is raised to 5°, and an unknown size of 0 gives 5°.
    return std::max(5.0, 4 * object.Size() / 60);
}

std::string DeepSkyMagnitudeText(const TDeepSkyObject& object) {
    // Any magnitude of 99 or more counts as unknown. Otherwise "%.1f" turns 4.03 into "4.0".
    if (object.Magnitude() >= 99) return "unknown";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", object.Magnitude());
    return text;
}

std::string DeepSkySizeText(const TDeepSkyObject& object) {
    if (object.Size() <= 0) return "unknown";
    char text[32];
    // "%g" drops trailing zeros, so 90 gives "90'" and 8.5 gives "8.5'".
    std::snprintf(text, sizeof text, "%g'", object.Size());
    return text;
}

std::string DeepSkyDescription(const TDeepSkyObject& object) {
    std::string text;
    for (const std::string& designation : DeepSkyDesignations(object))
        text += (text.empty() ? "" : " = ") + designation;
    text += ", " + std::string(object.KindText());
    // Uses the same thresholds as the text functions, so "unknown" never appears here; an unknown
    // magnitude or size is simply left out.
    if (object.Magnitude() < 99) text += ", " + DeepSkyMagnitudeText(object) + " mag";
    if (object.Size() > 0) text += ", " + DeepSkySizeText(object);
    std::string names;
    for (const std::string& name : DeepSkyCommonNames(object)) names += (names.empty() ? "" : ", ") + name;
    if (!names.empty()) text += ": " + names;
    return text;
}

}  // namespace chart
