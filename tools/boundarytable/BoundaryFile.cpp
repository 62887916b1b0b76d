/*
 * Turns the boundary catalogue into polygons line by line and throws BoundaryFileError, with file
 * name and line number, at the first problem. readBoundaryPolygons keeps one open polygon. Its
 * first corner fixes the owner, which must be the next name in expectedOwners, and each later
 * corner of that owner is edge-checked and appended. A corner that returns to the first one closes
 * the polygon, which is then given its enclosed pole and stored. At the end no polygon may be left
 * open, and the count must match the owner list. readBoundaryFile only opens the file in binary
 * mode and hands the stream on.
 */
#include "boundarytable/BoundaryFile.h"

#include "astro/Constellations.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace boundarytable {

namespace {

// Corner coordinates are written with eight decimals of an hour; two
// corners closer than this are the same corner.
constexpr double SameCoordinate = 1e-6;

// Holds a reference to the file name, so it must not outlive the string passed to
// readBoundaryPolygons; fail always throws.
struct Line {
    const std::string& fileName;
    int number;

    [[noreturn]] void fail(const std::string& message) const {
        throw BoundaryFileError(fileName + ":" + std::to_string(number) + ": " + message);
    }
};

// strtod has to consume the whole word and give a finite value, so "12.5x", an empty word, "inf"
// and "nan" are all rejected.
double parseNumber(const std::string& text, const Line& line, const char* what) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
        line.fail(std::string("the ") + what + " \"" + text + "\" is no number");
    return value;
}

// The owners in file order: the constellation table, Serpens twice.
std::vector<std::string> expectedOwners() {
    // Walks the table from index 1 and puts Ser1 and Ser2 where Ser would stand, so the list holds
    // one more owner than there are constellations.
    std::vector<std::string> owners;
    for (int index = 1; index <= astro::ConstellationCount; ++index) {
        const std::string abbr(astro::ConstellationAbbr[static_cast<std::size_t>(index)]);
        if (abbr == "Ser") {
            owners.push_back("Ser1");
            owners.push_back("Ser2");
        } else {
            owners.push_back(abbr);
        }
    }
    return owners;
}

// Returns 0 for an unknown abbreviation; the reader calls it only after the owner has matched the
// expected list, so an index is found there.
int constellationOfOwner(const std::string& owner) {
    const std::string abbr = (owner == "Ser1" || owner == "Ser2") ? "Ser" : owner;
    for (int index = 1; index <= astro::ConstellationCount; ++index)
        if (astro::ConstellationAbbr[static_cast<std::size_t>(index)] == abbr) return index;
    return 0;
}

// The tolerance is absolute on both axes, hours and degrees alike.
bool sameCorner(const Corner& a, const Corner& b) {
    return std::fabs(a.raHours - b.raHours) < SameCoordinate &&
           std::fabs(a.decDegrees - b.decDegrees) < SameCoordinate;
}

// Two coinciding corners count as both a meridian and a parallel edge, so a zero-length edge
// passes.
void checkEdge(const Corner& from, const Corner& to, const Line& line) {
    const bool meridian = std::fabs(from.raHours - to.raHours) < SameCoordinate;
    const bool parallel = std::fabs(from.decDegrees - to.decDegrees) < SameCoordinate;
    if (!meridian && !parallel)
        line.fail("the edge to this corner runs along neither a meridian nor a parallel");
    // A parallel edge spanning exactly 12 h, for example 3 h to 15 h, could run either way round,
    // and enclosedPole could not choose its short way.
    if (parallel && !meridian && std::fabs(std::fabs(to.raHours - from.raHours) - 12.0) < SameCoordinate)
        line.fail("the edge to this corner spans 12 hours, so its direction is undefined");
}

// Net right ascension swept going once round the polygon, each parallel
// edge the short way: 0 for an ordinary polygon, ±24 h round a pole.
int enclosedPole(const Polygon& polygon, const Line& line) {
    double swept = 0;
    double decSum = 0;
    const std::size_t n = polygon.corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Corner& a = polygon.corners[i];
        const Corner& b = polygon.corners[(i + 1) % n];
        // The step is brought into -12..+12, so 23.5 h to 0.5 h counts as +1 h and not -23 h;
        // checkEdge has already ruled out parallel steps of exactly 12 h.
        double step = b.raHours - a.raHours;
        if (step > 12.0) step -= 24.0;
        if (step < -12.0) step += 24.0;
        swept += step;
        decSum += a.decDegrees;
    }
    // The summed steps carry rounding, so the tolerance is looser than SameCoordinate.
    if (std::fabs(swept) < 1e-3) return 0;
    if (std::fabs(std::fabs(swept) - 24.0) > 1e-3)
        line.fail("the polygon of " + polygon.owner + " winds round the sky an unexpected way");
    // Which pole is enclosed follows from the sign of the summed declinations: a positive sum
    // means north.
    return decSum > 0 ? 1 : -1;
}

}  // namespace

std::vector<Polygon> readBoundaryPolygons(std::istream& in, const std::string& fileName) {
    const std::vector<std::string> owners = expectedOwners();
    std::vector<Polygon> polygons;
    Polygon current;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        const Line line{fileName, number};
        // Dropping a trailing carriage return lets files with CRLF line ends read the same as LF
        // files.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::istringstream fields(text);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        // Blank lines are skipped but still counted, so messages give the real line number.
        if (words.empty()) continue;
        // The neighbour field may be missing, so three or four words are accepted.
        if (words.size() < 3 || words.size() > 4)
            line.fail("expected right ascension, declination, constellation and neighbour");

        const Corner corner{parseNumber(words[0], line, "right ascension"),
                            parseNumber(words[1], line, "declination")};
        // Both ranges include their ends, so 24 h and ±90° are allowed.
        if (corner.raHours < 0 || corner.raHours > 24)
            line.fail("the right ascension " + words[0] + " lies outside 0..24 hours");
        if (corner.decDegrees < -90 || corner.decDegrees > 90)
            line.fail("the declination " + words[1] + " lies outside -90..+90 degrees");

        if (current.corners.empty()) {
            // Checked before owners is indexed, so an extra polygon cannot index past the end.
            if (polygons.size() >= owners.size())
                line.fail("more polygons than the " + std::to_string(owners.size()) + " expected");
            const std::string& expected = owners[polygons.size()];
            if (words[2] != expected)
                line.fail("expected the polygon of " + expected + ", found " + words[2]);
            current.owner = words[2];
            current.constellation = constellationOfOwner(words[2]);
            current.corners.push_back(corner);
            continue;
        }
        // A corner of another owner arriving while a polygon is open means the earlier polygon
        // never returned to its first corner.
        if (words[2] != current.owner)
            line.fail("the polygon of " + current.owner + " is not closed before " + words[2] +
                      " begins");
        // The edge is checked before the closing test, so the closing edge back to the first
        // corner is checked too.
        checkEdge(current.corners.back(), corner, line);
        // At least three corners must be stored before a repeat can close the polygon; the
        // repeated corner itself is never stored.
        if (current.corners.size() >= 3 && sameCorner(corner, current.corners.front())) {
            current.enclosedPole = enclosedPole(current, line);
            polygons.push_back(std::move(current));
            // The moved-from polygon is reset so that the next line starts a fresh one.
            current = Polygon{};
        } else {
            current.corners.push_back(corner);
        }
    }
    // Errors at the end name the last line that was read.
    const Line end{fileName, number};
    if (!current.corners.empty())
        end.fail("the polygon of " + current.owner + " is not closed at the end of the file");
    if (polygons.size() != owners.size())
        end.fail("found " + std::to_string(polygons.size()) + " polygons, expected " +
                 std::to_string(owners.size()));
    return polygons;
}

std::vector<Polygon> readBoundaryFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BoundaryFileError(path.string() + ": cannot be opened");
    return readBoundaryPolygons(in, path.string());
}

}  // namespace boundarytable
