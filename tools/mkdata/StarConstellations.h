#pragma once

#include "mkdata/BscNotes.h"
#include "mkdata/BscSchema.h"

#include <functional>
#include <string>
#include <vector>

// The constellation of every catalogue star with a position. A designated
// star keeps its designation's constellation (67 rho Aql stays in Aquila
// though its proper motion has carried it into Delphinus); any other star
// gets the constellation whose boundary contains it. Designated stars are
// checked against the boundaries too.

namespace mkdata {

// Constellation index 1..88 of a J2000 position in radians, 0 for none.
using ConstellationLocator = std::function<int(double ra, double dec)>;

// A designated star that lies in another constellation than it is named
// after.
struct ConstellationDisagreement {
    long long hr = 0;
    std::string designated;  // abbreviation of the designation
    std::string located;     // abbreviation found from the position
    bool noted = false;      // a remark of the star says it lies "in" there
};

struct ConstellationReport {
    int fromDesignation = 0;
    int fromBoundaries = 0;
    std::vector<ConstellationDisagreement> disagreements;

    int unexplained() const;
};

// Whether a remark text says the star lies in the constellation, as in
// "4 Cet in Psc." or "49 Eri, in Tau.": "in", the abbreviation, then the
// end of a clause.
bool RemarkPlacesStarIn(const std::string& remark, const std::string& abbreviation);

// Fills Con of every row with a position. Throws std::runtime_error when
// the locator finds no constellation for a star that needs one.
ConstellationReport assignConstellations(std::vector<BscRow>& rows, const std::vector<BscNote>& notes,
                                         const ConstellationLocator& locate);

}  // namespace mkdata
