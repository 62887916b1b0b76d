#pragma once

#include "astro/AngleMath.h"
#include "catalogue/StarRow.h"

#include <string>
#include <vector>

namespace astro {
class TFixStar;
}

// The named texts the data sheet shows for one star. All are plain text
// except Notes, which carries <b> tags around the category codes.

namespace datasheet {

struct TDataSheetValues {
    std::string Cns;
    std::string Constellation;
    std::string Name;
    std::string OtherNames;
    std::string HR;
    std::string RA2000;
    std::string DEC2000;
    std::string RACaption;
    std::string DECCaption;
    std::string RA;
    std::string DEC;
    std::string pmRA;
    std::string pmDEC;
    std::string Parallax;
    std::string RadVel;
    std::string RotVel;
    std::string GLON;
    std::string GLAT;
    std::string VMag;
    std::string Spectral;
    std::string BV;
    std::string UB;
    std::string RI;
    std::string Components;
    std::string CompID;
    std::string MagDiff;
    std::string Separation;
    std::string Notes;
};

// Every category starts a paragraph with its code in bold, paragraphs are
// separated by one empty line, and the text ends with a line break; empty
// when the notes are blank.
std::string DataSheetNotesText(const std::vector<catalogue::TNoteRow>& notes);

// The values of a row, the star loaded from it for the epoch and its notes.
// Numbers use the given decimal separator.
TDataSheetValues DataSheetValues(const catalogue::TStarRow& row, const astro::TFixStar& currentStar,
                                 astro::Extended currentEpoch,
                                 const std::vector<catalogue::TNoteRow>& notes,
                                 char decimalSeparator = '.');

}  // namespace datasheet
