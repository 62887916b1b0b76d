/*
 * Rewrites OpenNGC name texts the way observers write them. One function spells out Greek-letter
 * abbreviations that stand before a constellation abbreviation; the other drops a two-digit NED
 * component suffix from a designation. Both read a string_view and build a new string, leaving
 * every other character as it was.
 */
#include "mkdata/DeepSkyNames.h"

#include "astro/Constellations.h"

#include <array>
#include <utility>

namespace mkdata {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 24> GreekLetters = {{
    {"alf", "alpha"}, {"bet", "beta"}, {"gam", "gamma"}, {"del", "delta"},   {"eps", "epsilon"}, {"zet", "zeta"},
    {"eta", "eta"},   {"tet", "theta"}, {"iot", "iota"}, {"kap", "kappa"},   {"lam", "lambda"},  {"mu", "mu"},
    {"nu", "nu"},     {"xi", "xi"},     {"omi", "omicron"}, {"pi", "pi"},    {"rho", "rho"},     {"sig", "sigma"},
    {"tau", "tau"},   {"ups", "upsilon"}, {"phi", "phi"}, {"chi", "chi"},    {"psi", "psi"},     {"ome", "omega"},
}};

bool isWordCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The constellation abbreviation that starts the text, as a whole word.
bool startsWithConstellation(std::string_view text) {
    // Only a run of exactly three word characters that starts with a capital and is known to the
    // constellation table counts, so a word like "Carina" after the letter leaves the letter
    // abbreviated.
    std::size_t end = 0;
    while (end < text.size() && isWordCharacter(text[end])) ++end;
    return end == 3 && text[0] >= 'A' && text[0] <= 'Z' && astro::ConstellationIndex(text.substr(0, 3)) > 0;
}

}  // namespace

std::string withGreekLettersWrittenOut(std::string_view names) {
    std::string result;
    std::size_t at = 0;
    // Each pass takes one run of word characters and then copies the single character after it
    // unchanged, so spaces and punctuation keep their places.
    while (at < names.size()) {
        std::size_t end = at;
        while (end < names.size() && isWordCharacter(names[end])) ++end;
        std::string_view word = names.substr(at, end - at);
        const bool wordStart = at == 0 || !isWordCharacter(names[at - 1]);
        // A word is replaced only when exactly one space and a constellation follow it, and the
        // match is case-sensitive: "tet Car Cluster" becomes "theta Car Cluster", but "tet
        // Cluster" stays as it is.
        if (wordStart && end < names.size() && names[end] == ' ' && startsWithConstellation(names.substr(end + 1)))
            for (const auto& [abbreviation, letter] : GreekLetters)
                if (word == abbreviation) word = letter;
        result += word;
        if (end < names.size()) result += names[end];
        at = end + 1;
    }
    return result;
}

std::string withoutComponentSuffix(std::string_view designation) {
    constexpr std::string_view Suffix = " NED";
    const std::size_t at = designation.rfind(Suffix);
    // A suffix at position 0 has no designation before it. Anything other than exactly two digits
    // after " NED", as in "NED1" or "NED012", leaves the text whole.
    if (at == std::string_view::npos || at == 0) return std::string(designation);
    const std::string_view digits = designation.substr(at + Suffix.size());
    if (digits.size() != 2 || digits[0] < '0' || digits[0] > '9' || digits[1] < '0' ||
        digits[1] > '9')
        return std::string(designation);
    return std::string(designation.substr(0, at));
}

}  // namespace mkdata
