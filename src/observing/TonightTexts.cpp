/*
 * Holds the Tonight list's words and orderings: the darkness levels with their twilight Sun
 * altitudes, the kinds as display text and as command-line words, the columns as titles and words,
 * the row sort, and azimuth-to-compass conversion. Every word lookup goes through sameWord, which
 * ignores ASCII case, so "Galaxy" and "galaxy" parse alike. Each name function throws
 * std::invalid_argument for a value outside its enum's listed cases, and each parse returns
 * nullopt for an unknown word.
 */
#include "observing/TonightList.h"

#include "astro/NightEvents.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

// The words and orders of the Tonight list: its darkness, kinds and columns.

namespace observing {

namespace {

// Equal only when the lengths match and each byte matches after std::tolower. The cast to unsigned
// char keeps bytes above 127 out of tolower's undefined range.
bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string_view DarknessName(TDarkness darkness) {
    switch (darkness) {
        case TDarkness::Civil: return "civil";
        case TDarkness::Nautical: return "nautical";
        case TDarkness::Astronomical: return "astronomical";
    }
    throw std::invalid_argument("unknown darkness");
}

// Parses by comparing against DarknessName, so the accepted words are exactly those names in any
// case, for example "Nautical" gives TDarkness::Nautical.
std::optional<TDarkness> DarknessOfName(std::string_view name) {
    for (TDarkness darkness : {TDarkness::Civil, TDarkness::Nautical, TDarkness::Astronomical})
        if (sameWord(name, DarknessName(darkness))) return darkness;
    return std::nullopt;
}

// Maps a darkness level to the Sun altitude that ends the matching twilight.
astro::Extended DarknessSunAltitude(TDarkness darkness) {
    switch (darkness) {
        case TDarkness::Civil: return astro::CivilTwilightAltitude;
        case TDarkness::Nautical: return astro::NauticalTwilightAltitude;
        case TDarkness::Astronomical: return astro::AstronomicalTwilightAltitude;
    }
    throw std::invalid_argument("unknown darkness");
}

// Anything other than a star, planet or the Moon counts as deep sky, including kinds added to the
// enum later.
bool IsDeepSkyKind(TTonightKind kind) {
    return kind != TTonightKind::Star && kind != TTonightKind::Planet && kind != TTonightKind::Moon;
}

// Display text for the Kind column; unlike TonightKindWord it spells the Moon with a capital
// letter and uses spaces rather than hyphens.
std::string_view TonightKindText(TTonightKind kind) {
    switch (kind) {
        case TTonightKind::Star: return "star";
        case TTonightKind::Planet: return "planet";
        case TTonightKind::Moon: return "Moon";
        case TTonightKind::OpenCluster: return "open cluster";
        case TTonightKind::OpenClusterNebula: return "open cluster with nebulosity";
        case TTonightKind::GlobularCluster: return "globular cluster";
        case TTonightKind::Galaxy: return "galaxy";
        case TTonightKind::GalaxyCluster: return "galaxy cluster";
        case TTonightKind::PlanetaryNebula: return "planetary nebula";
        case TTonightKind::Nebula: return "nebula";
    }
    throw std::invalid_argument("unknown kind");
}

// Command-line words: lower case and hyphenated, so each is one token that TonightKindsOfWord can
// read back.
std::string_view TonightKindWord(TTonightKind kind) {
    switch (kind) {
        case TTonightKind::Star: return "star";
        case TTonightKind::Planet: return "planet";
        case TTonightKind::Moon: return "moon";
        case TTonightKind::OpenCluster: return "open-cluster";
        case TTonightKind::OpenClusterNebula: return "open-cluster-nebula";
        case TTonightKind::GlobularCluster: return "globular-cluster";
        case TTonightKind::Galaxy: return "galaxy";
        case TTonightKind::GalaxyCluster: return "galaxy-cluster";
        case TTonightKind::PlanetaryNebula: return "planetary-nebula";
        case TTonightKind::Nebula: return "nebula";
    }
    throw std::invalid_argument("unknown kind");
}

// Returns a set because one word can stand for several kinds. "deepsky" gives every kind that
// IsDeepSkyKind accepts, "planet" gives Planet and Moon, and "moon" alone gives only Moon.
std::optional<std::set<TTonightKind>> TonightKindsOfWord(std::string_view word) {
    if (sameWord(word, "deepsky")) {
        std::set<TTonightKind> kinds;
        for (TTonightKind kind : AllTonightKinds)
            if (IsDeepSkyKind(kind)) kinds.insert(kind);
        return kinds;
    }
    // An observer asking for the planets tonight wants the Moon beside them.
    if (sameWord(word, "planet")) return std::set<TTonightKind>{TTonightKind::Planet, TTonightKind::Moon};
    // Only reached for words other than "deepsky" and "planet"; each remaining kind word maps to
    // its own single kind.
    for (TTonightKind kind : AllTonightKinds)
        if (sameWord(word, TonightKindWord(kind))) return std::set<TTonightKind>{kind};
    return std::nullopt;
}

// Lists the kind words comma-separated in AllTonightKinds order, with "deepsky" inserted right
// after "moon", for use in help text.
std::string TonightKindWords() {
    std::string words;
    for (TTonightKind kind : AllTonightKinds) {
        words += std::string(words.empty() ? "" : ", ") + std::string(TonightKindWord(kind));
        if (kind == TTonightKind::Moon) words += ", deepsky";
    }
    return words;
}

std::string_view TonightColumnTitle(TTonightColumn column) {
    switch (column) {
        case TTonightColumn::Designation: return "Designation";
        case TTonightColumn::Name: return "Name";
        case TTonightColumn::Kind: return "Kind";
        case TTonightColumn::Magnitude: return "Mag";
        case TTonightColumn::Constellation: return "Con";
        case TTonightColumn::From: return "From";
        case TTonightColumn::Best: return "Best";
        case TTonightColumn::To: return "To";
        case TTonightColumn::Altitude: return "Alt";
        case TTonightColumn::Azimuth: return "Az";
        case TTonightColumn::Transit: return "Transit";
        case TTonightColumn::Moon: return "Moon";
    }
    throw std::invalid_argument("unknown column");
}

std::string_view TonightColumnWord(TTonightColumn column) {
    switch (column) {
        case TTonightColumn::Designation: return "designation";
        case TTonightColumn::Name: return "name";
        case TTonightColumn::Kind: return "kind";
        case TTonightColumn::Magnitude: return "magnitude";
        case TTonightColumn::Constellation: return "constellation";
        case TTonightColumn::From: return "from";
        case TTonightColumn::Best: return "best";
        case TTonightColumn::To: return "to";
        case TTonightColumn::Altitude: return "altitude";
        case TTonightColumn::Azimuth: return "azimuth";
        case TTonightColumn::Transit: return "transit";
        case TTonightColumn::Moon: return "moon";
    }
    throw std::invalid_argument("unknown column");
}

// Parses by comparing against TonightColumnWord, so "Alt" (a title) is rejected while "altitude"
// is accepted.
std::optional<TTonightColumn> TonightColumnOfWord(std::string_view word) {
    for (TTonightColumn column : AllTonightColumns)
        if (sameWord(word, TonightColumnWord(column))) return column;
    return std::nullopt;
}

namespace {

// −1, 0 or 1; a missing value after every present one, whichever way the
// list runs, so the reversal below leaves it at the end.
template <typename T>
int compareOptional(const std::optional<T>& a, const std::optional<T>& b) {
    // Only less-than is used on the values, so T needs nothing beyond operator<.
    if (a && b) return *a < *b ? -1 : (*b < *a ? 1 : 0);
    return a ? -1 : (b ? 1 : 0);
}

template <typename T>
int compare(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Kind sorts by its display text as a byte-wise string comparison, so the capitalised "Moon" comes
// before every lower-case kind. An unlisted column compares equal, which leaves the order to the
// Best tie-break.
int compareBy(TTonightColumn column, const TTonightRow& a, const TTonightRow& b) {
    switch (column) {
        case TTonightColumn::Designation: return compare(a.designation, b.designation);
        case TTonightColumn::Name: return compare(a.name, b.name);
        case TTonightColumn::Kind: return compare(a.kindText, b.kindText);
        case TTonightColumn::Magnitude: return compareOptional(a.magnitude, b.magnitude);
        case TTonightColumn::Constellation: return compare(a.constellation, b.constellation);
        case TTonightColumn::From: return compare(a.from, b.from);
        case TTonightColumn::Best: return compare(a.best, b.best);
        case TTonightColumn::To: return compare(a.to, b.to);
        case TTonightColumn::Altitude: return compare(a.altitude, b.altitude);
        case TTonightColumn::Azimuth: return compare(a.azimuth, b.azimuth);
        case TTonightColumn::Transit: return compareOptional(a.transit, b.transit);
        case TTonightColumn::Moon: return compare(a.moonSeparation, b.moonSeparation);
    }
    return 0;
}

// Only Magnitude and Transit can be empty; every other column always has a value.
bool missing(TTonightColumn column, const TTonightRow& row) {
    return (column == TTonightColumn::Magnitude && !row.magnitude) ||
           (column == TTonightColumn::Transit && !row.transit);
}

}  // namespace

// Rows lacking the column's value always go last, in either direction. Other rows are compared by
// the column and reversed when descending, then ties go to the earlier Best time, which is never
// reversed; rows still equal keep their order through stable_sort. Example: descending by
// magnitude over 2, none and 5 gives 5, 2, none.
void SortTonightRows(std::vector<TTonightRow>& rows, TTonightColumn column, bool descending) {
    std::stable_sort(rows.begin(), rows.end(), [&](const TTonightRow& a, const TTonightRow& b) {
        if (missing(column, a) != missing(column, b)) return missing(column, b);
        int order = compareBy(column, a, b);
        if (descending) order = -order;
        if (order == 0) order = compare(a.best, b.best);
        return order < 0;
    });
}

// Each point covers 22.5 degrees centred on its direction. Example: 350 gives 15.56 + 0.5, floored
// to 16, and 16 % 16 is 0, so N; 100 gives 4.94, floored to 4, so E. Negative azimuths are first
// wrapped, so -10 is treated as 350.
std::string_view CompassPoint(double azimuthDegrees) {
    static constexpr std::string_view points[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                                    "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    const double turned = std::fmod(std::fmod(azimuthDegrees, 360.0) + 360.0, 360.0);
    return points[static_cast<int>(std::floor(turned / 22.5 + 0.5)) % 16];
}

}  // namespace observing
