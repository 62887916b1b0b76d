#pragma once

#include <filesystem>
#include <vector>

// Reader of the Hipparcos/Tycho star list faint/stars.dat: fixed-width
// lines, "#" lines are comments. Bytes 1-9 RA J2000 hhmmss.ss, 11-19 Dec
// sddmmss.s, 21-29 and 30-38 the proper motions in milliarcseconds per
// year (the one in RA projected, cos δ · dα/dt), 47-51 the magnitude.

namespace mkdata {

struct FaintSourceStar {
    int line = 0;          // 1-based line of the file: the star's ID in faint.dat
    double ra = 0;         // degrees, J2000.0
    double dec = 0;        // degrees, J2000.0
    double pmRA = 0;       // milliarcseconds per year, projected
    double pmDec = 0;      // milliarcseconds per year
    double magnitude = 0;
};

// Stars in file order. Throws SourceError naming the file and line of the
// first malformed line.
std::vector<FaintSourceStar> readFaintSource(const std::filesystem::path& path);

}  // namespace mkdata
