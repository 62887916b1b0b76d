/*
 * Parses the fixed-width name field of a star catalogue row into a Flamsteed number, a Bayer
 * letter and a constellation. The field is cut at fixed columns and each part is trimmed of
 * blanks. The Greek abbreviation becomes a key letter, and the constellation becomes the
 * constellation table's own abbreviation. Any part that doesn't fit throws DesignationError,
 * naming the offending text.
 */
#include "mkdata/Designation.h"

#include "astro/Constellations.h"
#include "mkdata/FixedWidth.h"

#include <array>
#include <utility>

namespace mkdata {

namespace {

// The catalogue's three-letter Greek abbreviations and the key letters of
// the Greek letter table.
constexpr std::array<std::pair<std::string_view, char>, 24> GreekAbbreviations = {{
    {"Alp", 'a'}, {"Bet", 'b'}, {"Gam", 'g'}, {"Del", 'd'}, {"Eps", 'e'}, {"Zet", 'z'},
    {"Eta", 'h'}, {"The", 'q'}, {"Iot", 'i'}, {"Kap", 'k'}, {"Lam", 'l'}, {"Mu", 'm'},
    {"Nu", 'n'},  {"Xi", 'x'},  {"Omi", 'o'}, {"Pi", 'p'},  {"Rho", 'r'}, {"Sig", 's'},
    {"Tau", 't'}, {"Ups", 'u'}, {"Phi", 'j'}, {"Chi", 'c'}, {"Psi", 'y'}, {"Ome", 'w'},
}};

// When the field ends before the column start, the part is empty, and substr clamps the length. A
// short or trimmed field therefore just lacks its later parts.
std::string_view fieldPart(std::string_view field, std::size_t first, std::size_t length) {
    if (first >= field.size()) return {};
    return trimBlanks(field.substr(first, length));
}

}  // namespace

char GreekKeyLetter(std::string_view abbreviation) {
    // Matching is exact and case-sensitive. The returned 0 marks an unknown abbreviation, which
    // parseDesignation reports as an error.
    for (const auto& [name, key] : GreekAbbreviations)
        if (name == abbreviation) return key;
    return 0;
}

std::string_view CanonicalConstellation(std::string_view abbreviation) {
    if (abbreviation.size() != 3) return {};
    const int index = astro::ConstellationIndex(abbreviation);
    if (index == 0) return {};
    const std::string_view canonical = astro::ConstellationAbbr[static_cast<std::size_t>(index)];
    // ConstellationIndex also knows names and genitives; only the
    // abbreviation counts here.
    return canonical.size() == 3 ? canonical : std::string_view{};
}

// Columns 0–2 hold the number, 3–5 the Greek abbreviation, 6 a superscript digit and 7–9 the
// constellation. For example, "   Alp1Cen" gives no Flamsteed number, the Bayer text "*a1" and Cen
// as the table spells it.
Designation parseDesignation(std::string_view nameField) {
    const std::string_view number = fieldPart(nameField, 0, 3);
    const std::string_view greek = fieldPart(nameField, 3, 3);
    const std::string_view superscript = fieldPart(nameField, 6, 1);
    const std::string_view constellation = fieldPart(nameField, 7, 3);

    Designation designation;
    if (!number.empty()) {
        designation.flamsteed = parseIntegerText(number);
        if (!designation.flamsteed || *designation.flamsteed <= 0)
            throw DesignationError("the Flamsteed number \"" + std::string(number) +
                                   "\" is not a positive whole number");
    }
    if (!greek.empty()) {
        const char key = GreekKeyLetter(greek);
        if (key == 0) throw DesignationError("unknown Greek letter \"" + std::string(greek) + "\"");
        // The Bayer text is an asterisk followed by the key letter, so "Alp" gives "*a".
        designation.bayer = std::string("*") + key;
    }
    // This check runs after the Greek letter is parsed, so a superscript is accepted only when a
    // Bayer letter already exists.
    if (!superscript.empty()) {
        if (!designation.bayer || superscript[0] < '0' || superscript[0] > '9')
            throw DesignationError("the superscript \"" + std::string(superscript) +
                                   "\" must be a digit after a Greek letter");
        *designation.bayer += superscript;
    }
    if (!constellation.empty()) {
        const std::string_view canonical = CanonicalConstellation(constellation);
        if (canonical.empty())
            throw DesignationError("unknown constellation \"" + std::string(constellation) + "\"");
        designation.constellation = std::string(canonical);
    } else if (designation.flamsteed || designation.bayer) {
        throw DesignationError("the designation has no constellation");
    }
    return designation;
}

}  // namespace mkdata
