#include "astro/SolarSystemBodies.h"

#include <algorithm>
#include <cctype>

namespace astro {

namespace {

constexpr std::array<std::string_view, AllBodies.size()> Names = {"Sun",     "Moon",   "Mercury",
                                                                 "Venus",   "Mars",   "Jupiter",
                                                                 "Saturn",  "Uranus", "Neptune"};

bool sameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string_view BodyName(TBody body) { return Names.at(static_cast<std::size_t>(body)); }

std::optional<TBody> BodyOfName(std::string_view name) {
    for (const TBody body : AllBodies)
        if (sameLetters(BodyName(body), name)) return body;
    return std::nullopt;
}

}  // namespace astro
