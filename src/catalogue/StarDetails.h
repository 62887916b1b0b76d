#pragma once

#include "astro/AngleMath.h"
#include "catalogue/StarRow.h"

#include <string>
#include <vector>

namespace astro {
class TFixStar;
}

// What the detail panel shows for the selected star, as plain texts: the
// title, the line of other designations and four small grids of caption and
// value rows. The main window's panel and "lumarel-cli star" both show these.

namespace catalogue {

class TCatalogueQueries;

struct TDetailRow {
    std::string caption;
    std::string value;

    bool operator==(const TDetailRow&) const = default;
};

// The rows of one grid as the panel fills them: rows whose condition fails
// leave no gap, and a grid without any row still shows one empty row.
struct TDetailGrid {
    std::string heading;
    std::vector<TDetailRow> rows{TDetailRow{}};
    int filled = 0;  // rows written; 0 leaves the one empty row

    // Writes a row when the condition holds.
    void AddDetailRow(bool condition, std::string caption, std::string value);
};

struct TStarDetails {
    std::string title;
    std::string otherNames;
    TDetailGrid position;
    TDetailGrid photometry;
    TDetailGrid multiple;
    TDetailGrid notes;
};

inline constexpr const char* PositionHeading = "Position, Motion, Parallax";
inline constexpr const char* PhotometryHeading = "Magnitude, Spectra";
inline constexpr const char* MultipleHeading = "Double / Multiple Information";
inline constexpr const char* NotesHeading = "Notes";

// A right ascension and a declination as the star's places are shown:
// "6h 45m 08.9s" and "-16° 42' 58''".
std::string RAText(astro::Extended radians);
std::string DECText(astro::Extended radians);

// The J2000 place as the row's calculated texts; empty when the catalogue
// gives no position.
std::string StarRAText(const TStarRow& row);
std::string StarDECText(const TStarRow& row);

// The place of date of the star loaded from the row; empty when the catalogue
// gives no position, since such a star is loaded at 0h, 0° and that is no
// place of the object. The detail panel and the data sheet both show these.
std::string StarRAOfDateText(const TStarRow& row, const astro::TFixStar& star);
std::string StarDECOfDateText(const TStarRow& row, const astro::TFixStar& star);

// Bayer letter, Flamsteed number, FK5, SAO, HR and HD designations that
// apply, joined by ", ".
std::string OtherNamesText(const TStarRow& row);

// The epoch in the captions of the place of date: "2025.47".
std::string EpochText(astro::Extended decimalYear);

// The grids from a row and the star loaded from it (its place of date).
TDetailGrid PositionGrid(const TStarRow& row, const astro::TFixStar& star,
                         astro::Extended currentEpoch);
TDetailGrid PhotometryGrid(const TStarRow& row);
TDetailGrid MultipleGrid(const TStarRow& row);
// One row per category: its note lines joined by single blanks, in the order
// of the notes statement (category, then line number).
TDetailGrid NotesGrid(const std::vector<TNoteRow>& notes);

// Title, other names and the three grids of the row; the notes grid is left
// with its one empty row, since its lines need a statement of their own.
TStarDetails DescribeStar(const TStarRow& row, const astro::TFixStar& star,
                          astro::Extended currentEpoch);

// The current star of a decimal year: the row loaded with precession and
// aberration, without nutation, carried to the epoch.
void LoadCurrentStar(astro::TFixStar& star, const TStarRow& row, astro::Extended currentEpoch);

// Everything for the current row of the star result: loads the star, then
// runs the notes statement. Throws the database's error when that fails.
TStarDetails LoadStarDetails(TCatalogueQueries& queries, astro::TFixStar& star,
                             astro::Extended currentEpoch);

// The epoch of the present instant, as the main window fixes it.
astro::Extended CurrentEpochOfNow();

}  // namespace catalogue
