#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The designation in the name field of a catalogue record (bytes 5-14):
// Flamsteed number (3 bytes), Greek letter abbreviation (3), superscript
// digit (1), constellation abbreviation (3), for example " 33    Psc" or
// "  8Alp2Lib".

namespace mkdata {

// The name field does not hold a well-formed designation.
class DesignationError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct Designation {
    std::optional<long long> flamsteed;
    std::optional<std::string> bayer;          // "*" + key letter + superscript digit: "*q1"
    std::optional<std::string> constellation;  // as spelled in the constellation table
};

// Key letter of a Greek letter abbreviation ("Alp" → 'a', "The" → 'q',
// "Phi" → 'j', "Mu" → 'm'), 0 for anything else.
char GreekKeyLetter(std::string_view abbreviation);

// The constellation table's spelling of an abbreviation compared without
// letter case ("cma" → "CMa"); empty when there is no such constellation.
std::string_view CanonicalConstellation(std::string_view abbreviation);

// Throws DesignationError for an unknown Greek letter or constellation, a
// Flamsteed number that is no number, a superscript without a letter, or a
// number or letter without a constellation.
Designation parseDesignation(std::string_view nameField);

}  // namespace mkdata
