#pragma once

#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

// Reader of the IAU constellation boundary catalogue for B1875.0 in its
// polygon form: one corner a line (right ascension in hours, declination in
// degrees, owner abbreviation, neighbour), each polygon closed by repeating
// its first corner, Serpens as "Ser1" and "Ser2".

namespace boundarytable {

// A malformed line; the text names the file and the line.
class BoundaryFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Corner {
    double raHours = 0;
    double decDegrees = 0;
};

struct Polygon {
    std::string owner;             // as written, e.g. "Ser2"
    int constellation = 0;         // 1..88
    int enclosedPole = 0;          // +1 north, -1 south, 0 none
    std::vector<Corner> corners;   // without the repeated closing corner
};

// The 89 polygons in the order of the constellation table. Throws
// BoundaryFileError for a line that cannot be read, an edge that is neither
// a meridian nor a parallel, an unclosed polygon or polygons out of order.
std::vector<Polygon> readBoundaryPolygons(std::istream& in, const std::string& fileName);
std::vector<Polygon> readBoundaryFile(const std::filesystem::path& path);

}  // namespace boundarytable
