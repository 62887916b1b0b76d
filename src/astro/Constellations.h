#pragma once

#include <array>
#include <string>
#include <string_view>

// The fixed vocabulary of the sky: the 88 constellations and the Greek letter
// names of Bayer designations. Other modules address a constellation by its
// index 1..88 in these tables; index 0 is the empty entry meaning "none".

namespace astro {

inline constexpr int ConstellationCount = 88;

extern const std::array<std::string_view, ConstellationCount + 1> ConstellationAbbr;
extern const std::array<std::string_view, ConstellationCount + 1> ConstellationName;
extern const std::array<std::string_view, ConstellationCount + 1> ConstellationGenitive;

// Lower-case Greek letter names keyed by the Latin key letter a..z of a
// catalogue Bayer code ("*a" is alpha); f and v have no letter (empty).
extern const std::array<std::string_view, 26> GreekLetterNames;

// Greek letter name for a key letter a..z; empty for f, v and anything else.
std::string_view GreekLetterName(char key);

// Index 1..88 of the constellation whose abbreviation, name or genitive equals
// the text, compared without ASCII case and without trimming; 0 if none.
int ConstellationIndex(std::string_view text);

// "*a" → "Alpha", "*p2" → "Pi 2"; any other code is returned unchanged,
// including codes whose key letter has no Greek name (f, v).
std::string ExpandBayer(std::string_view code);

}  // namespace astro
