#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The bodies of the solar system the program follows, in the order the
// command line and the windows list them.

namespace astro {

enum class TBody { Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune };

inline constexpr std::array<TBody, 9> AllBodies = {TBody::Sun,     TBody::Moon,   TBody::Mercury,
                                                   TBody::Venus,   TBody::Mars,   TBody::Jupiter,
                                                   TBody::Saturn,  TBody::Uranus, TBody::Neptune};

// "Sun", "Moon", "Mercury" …
std::string_view BodyName(TBody body);

// The body of a name in any letter case ("moon", "JUPITER"); none for any other text.
std::optional<TBody> BodyOfName(std::string_view name);

}  // namespace astro
