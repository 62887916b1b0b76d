#pragma once

#include "astro/ApparentPlace.h"
#include "astro/NightEvents.h"
#include "astro/SolarSystemBodies.h"
#include "observing/ObservingSite.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What is well placed in one night's dark sky at a site: every catalogue
// star, every deep-sky object of the chart's data, the planets and the Moon
// that stand above a minimum altitude in darkness for at least a minimum
// time. The Tonight window, its exports, the night booklet and the command
// line all take their rows from here.
//
// A fixed star's altitude over a night depends on its hour angle alone, so
// its highest point in the dark window and its time above the limit follow
// in closed form from the window's range of hour angles (its apparent place
// taken once, at the middle of the window); the planets and the Moon move,
// and are followed through the night on their exact places of each hour
// with a cubic between. Altitudes are geometric (no refraction), as the
// Visibility window draws them and `altaz` prints them.

namespace chart {
class TDeepSkyObject;
}

namespace catalogue {
struct TStarRow;
}

namespace observing {

// How dark the sky must be: the Sun below −6°, −12° or −18°.
enum class TDarkness { Civil, Nautical, Astronomical };

// "civil", "nautical", "astronomical": the command line's words and the texts shown.
std::string_view DarknessName(TDarkness darkness);
// The darkness of one of those words, in any letter case; none for any other text.
std::optional<TDarkness> DarknessOfName(std::string_view name);
// The Sun's geometric altitude at which that darkness begins, radians.
astro::Extended DarknessSunAltitude(TDarkness darkness);

// What a row is: a catalogue star, a planet, the Moon or one of the chart's
// seven kinds of deep-sky object.
enum class TTonightKind {
    Star,
    Planet,
    Moon,
    OpenCluster,
    OpenClusterNebula,
    GlobularCluster,
    Galaxy,
    GalaxyCluster,
    PlanetaryNebula,
    Nebula,
};

inline constexpr std::array<TTonightKind, 10> AllTonightKinds = {
    TTonightKind::Star,       TTonightKind::Planet,          TTonightKind::Moon,
    TTonightKind::OpenCluster, TTonightKind::OpenClusterNebula, TTonightKind::GlobularCluster,
    TTonightKind::Galaxy,     TTonightKind::GalaxyCluster,   TTonightKind::PlanetaryNebula,
    TTonightKind::Nebula,
};

bool IsDeepSkyKind(TTonightKind kind);
// The kind as a row shows it: "star", "planet", "Moon", "open cluster",
// "open cluster with nebulosity", "globular cluster", "galaxy", "galaxy
// cluster", "planetary nebula", "nebula" (the deep-sky kinds as the chart
// names them).
std::string_view TonightKindText(TTonightKind kind);
// The command line's word for the kind: "star", "planet", "moon",
// "open-cluster", "open-cluster-nebula", "globular-cluster", "galaxy",
// "galaxy-cluster", "planetary-nebula", "nebula".
std::string_view TonightKindWord(TTonightKind kind);
// The kinds a word names, in any letter case: each kind's own word, and
// "deepsky" for all seven deep-sky kinds; "planet" names the planets and the
// Moon. None for any other word.
std::optional<std::set<TTonightKind>> TonightKindsOfWord(std::string_view word);
// "star, planet, moon, deepsky, open-cluster, …" for messages and help.
std::string TonightKindWords();

// What the user asks for.
struct TTonightCriteria {
    double minimumAltitude = 30;  // degrees, geometric
    double minimumMinutes = 60;   // time above it in the dark parts, its stretches together
    TDarkness darkness = TDarkness::Nautical;
    // Count only dark time with the Moon below the horizon.
    bool moonless = false;
    // That magnitude or brighter; an object of unknown magnitude is then left out.
    std::optional<double> magnitudeLimit;
    // The kinds to list; empty: every kind.
    std::set<TTonightKind> kinds;
    // An IAU abbreviation ("Ori"), in any letter case; empty: every constellation.
    std::string constellation;
};

// A stretch of time, UT Julian dates, from < to.
struct TTimeSpan {
    astro::Extended from = 0;
    astro::Extended to = 0;
};

// The local calendar date whose evening starts the night.
struct TNightDate {
    int year = 2000;
    int month = 1;
    int day = 1;
};

// The night at a site: from the local mean noon of its date to the next, as
// the Visibility window and `night` take it.
struct TTonightNight {
    TObservingSite site;
    TNightDate date;
    astro::Extended localNoonJD = 0;
    astro::TNightEvents sun;  // the Sun's events of the night
    TDarkness darkness = TDarkness::Nautical;
    // From dusk to dawn at that darkness; none when the Sun never gets that
    // low (noDarknessReason then says so). Where the Sun stays below it all
    // day, the whole day from noon to noon.
    std::optional<TTimeSpan> darkWindow;
    // The Moon's time above the horizon (its upper limb, with the
    // refraction) within the dark window, in order.
    std::vector<TTimeSpan> moonUp;
    // The time that counts, in order: the dark window, or with "moonless"
    // the window less the Moon's time up (none, one or more parts).
    std::vector<TTimeSpan> darkParts;
    // "No nautical darkness on 2026-06-21 at 78° 0' 0'' N …": empty when
    // there is a dark window.
    std::string noDarknessReason;
};

// The night of the local date at the site, with the dark parts the criteria
// count. Dates outside the solar system's years (1800–2200) throw
// std::out_of_range.
TTonightNight TonightNightOf(const TObservingSite& site, const TNightDate& date, const TTonightCriteria& criteria);

// The date of the night in progress at an instant on the site's clock, or
// the coming one when it is still day there: the local mean noon before it.
TNightDate NightDateAt(const TObservingSite& site, astro::Extended jdUT);

// What the list is made from: the catalogue's stars that have a position,
// and the chart's deep-sky objects (read once, used for any night).
struct TTonightStar {
    int hr = 0;
    std::string designation;  // "HR 2061"
    std::string name;         // the star's display name: "Betelgeuse", "alpha Ori"
    std::optional<double> magnitude;
    std::string constellation;        // IAU abbreviation
    astro::TStarDirection direction;  // catalogue place and motion
    double ra2000 = 0, dec2000 = 0;   // catalogue place, degrees
};

struct TTonightDeepSky {
    int slot = 0;  // its slot in the chart's deep-sky table (its place in deepsky.dat)
    TTonightKind kind = TTonightKind::Nebula;
    std::string designation;  // "M 42"
    // Its first common name ("Great Orion Nebula"), else its other
    // designation ("NGC 1976"), else empty.
    std::string name;
    std::optional<double> magnitude;
    std::string constellation;       // IAU abbreviation, from its place
    double ra2000 = 0, dec2000 = 0;  // degrees
    astro::TStarDirection direction;  // its place, without motion
};

struct TTonightSources {
    std::vector<TTonightStar> stars;
    std::vector<TTonightDeepSky> deepSky;
};

// A catalogue row as a source; none for a row without a position.
std::optional<TTonightStar> TonightStarOf(const catalogue::TStarRow& row);
// A deep-sky object of the chart's table, in its slot, as a source.
TTonightDeepSky TonightDeepSkyOf(const chart::TDeepSkyObject& object, int slot);
// The catalogue's stars with a position (bsc.sqlite, by HR number) and the
// chart's deep-sky objects (deepsky.dat) of the data folder (a folder name
// with or without its trailing separator); a file that cannot be read
// throws with its name.
TTonightSources LoadTonightSources(const std::string& dataFolder);

// Which object a row is.
struct TTonightObject {
    TTonightKind kind = TTonightKind::Star;
    int hr = 0;           // a catalogue star's HR number, else 0
    int deepSkySlot = -1; // a deep-sky object's slot, else −1
    std::optional<astro::TBody> body;  // a planet or the Moon
};

struct TTonightRow {
    TTonightObject object;
    std::string designation;  // "HR 2061", "M 42", "Jupiter"
    std::string name;         // "Betelgeuse", "Great Orion Nebula"; the body's name again for a body
    std::string kindText;     // TonightKindText of its kind
    std::optional<double> magnitude;
    std::string constellation;  // IAU abbreviation
    // Above the minimum altitude in the dark parts: from the first moment to
    // the last (observable lists the stretches; more than one when the
    // object sets and rises again in a long night or the Moon splits the
    // night), UT Julian dates.
    astro::Extended from = 0;
    astro::Extended to = 0;
    std::vector<TTimeSpan> observable;
    double minutes = 0;  // their length together
    // Highest in the dark parts.
    astro::Extended best = 0;
    double altitude = 0;  // at best, degrees, geometric
    double azimuth = 0;   // at best, degrees from north through east
    // The upper transit of the night (from its noon to the next).
    std::optional<astro::Extended> transit;
    // Where to centre a chart: apparent place of the date (true equator and
    // equinox) at best, and the J2000 place (for a body: its apparent place
    // carried back to J2000 by precession).
    double rightAscension = 0, declination = 0;  // degrees
    double ra2000 = 0, dec2000 = 0;              // degrees
    // The angle to the Moon (its topocentric place) at the best time,
    // degrees, whether the Moon is up then or not; 0 for the Moon itself.
    double moonSeparation = 0;
};

struct TTonightList {
    TTonightNight night;
    TTonightCriteria criteria;
    std::vector<TTonightRow> rows;  // in order of best time
    // Why there are no rows: no darkness, the Moon up all through the dark
    // window, or nothing meeting the criteria. Empty when there are rows.
    std::string emptyReason;
};

// The whole list for the night of the date at the site.
TTonightList ComputeTonightList(const TTonightSources& sources, const TObservingSite& site, const TNightDate& date,
                                const TTonightCriteria& criteria);
// The same for a night already worked out (with the same criteria).
TTonightList ComputeTonightList(const TTonightSources& sources, const TTonightNight& night,
                                const TTonightCriteria& criteria);

// The columns a list can be sorted by and shows.
enum class TTonightColumn {
    Designation,
    Name,
    Kind,
    Magnitude,
    Constellation,
    From,
    Best,
    To,
    Altitude,
    Azimuth,
    Transit,
    Moon,
};

inline constexpr std::array<TTonightColumn, 12> AllTonightColumns = {
    TTonightColumn::Designation, TTonightColumn::Name,     TTonightColumn::Kind,    TTonightColumn::Magnitude,
    TTonightColumn::Constellation, TTonightColumn::From,   TTonightColumn::Best,    TTonightColumn::To,
    TTonightColumn::Altitude,    TTonightColumn::Azimuth,  TTonightColumn::Transit, TTonightColumn::Moon,
};

// The column's title as a table header shows it: "Designation", "Name",
// "Kind", "Mag", "Con", "From", "Best", "To", "Alt", "Az", "Transit", "Moon".
std::string_view TonightColumnTitle(TTonightColumn column);
// The command line's word: "designation", "name", "kind", "magnitude",
// "constellation", "from", "best", "to", "altitude", "azimuth", "transit",
// "moon".
std::string_view TonightColumnWord(TTonightColumn column);
std::optional<TTonightColumn> TonightColumnOfWord(std::string_view word);

// Sorts the rows by the column, stable, ties by best time; an unknown
// magnitude or transit after every known one.
void SortTonightRows(std::vector<TTonightRow>& rows, TTonightColumn column, bool descending = false);

// "N", "NNE", "NE" … "NNW": the 16-point compass direction of an azimuth in degrees.
std::string_view CompassPoint(double azimuthDegrees);

}  // namespace observing
