/*
 * Turns one catalogue row, the star computed for the current epoch and the star's note rows into
 * the texts the data sheet prints. Most fields go through the catalogue's display formatting with
 * the caller's decimal separator. Parallax, rotational velocity and separation stay empty unless
 * positive. The notes are gathered into paragraphs by category, each with its code in bold.
 */
#include "datasheet/DataSheetValues.h"

#include "astro/Constellations.h"
#include "astro/FixStar.h"
#include "catalogue/StarDetails.h"
#include "catalogue/StarTexts.h"

namespace datasheet {

namespace {

std::string trimmed(const std::string& text) { return std::string(catalogue::TrimBlanks(text)); }

// A missing value counts as 0, so both a missing and a non-positive value give false.
bool positive(const std::optional<double>& value) { return value.value_or(0) > 0; }

}  // namespace

std::string DataSheetNotesText(const std::vector<catalogue::TNoteRow>& notes) {
    std::string category;
    std::string text;
    // A paragraph opens whenever a row's category differs from the previous row's, so rows of one
    // category share a paragraph only when adjacent. Rows (A,"x"), (A,"y"), (B,"z") give "<b>A</b>
    // x y\r\n\r\n<b>B</b> z\r\n". Because category starts empty, a leading row without a category
    // adds " note" with no bold code.
    for (std::size_t line = 0; line < notes.size(); ++line) {
        const std::string lineCategory = notes[line].Category.value_or(std::string());
        const std::string note = trimmed(notes[line].Note.value_or(std::string()));
        if (lineCategory != category) {
            // The blank line goes before every paragraph but the first.
            if (line > 0) text += "\r\n\r\n";
            text += "<b>" + lineCategory + "</b> " + note;
            category = lineCategory;
        } else {
            text += " " + note;
        }
    }
    // Once any category has opened a paragraph, the text holds its tags and is not blank. Only no
    // rows, or uncategorized rows with blank notes, give an empty result.
    if (catalogue::TrimBlanks(text).empty()) return {};
    return text + "\r\n";
}

TDataSheetValues DataSheetValues(const catalogue::TStarRow& row, const astro::TFixStar& currentStar,
                                 astro::Extended currentEpoch,
                                 const std::vector<catalogue::TNoteRow>& notes, char decimalSeparator) {
    const auto shown = [&row, decimalSeparator](std::string_view field) {
        return catalogue::StarFieldDisplayText(row, field, decimalSeparator);
    };
    const std::string epoch = catalogue::EpochText(currentEpoch);
    const std::string con = row.Con.value_or(std::string());
    const int conIndex = astro::ConstellationIndex(con);

    TDataSheetValues values;
    values.Cns = con;
    // An index of 0 or below leaves the constellation name empty.
    values.Constellation = conIndex > 0 ? std::string(astro::ConstellationName[conIndex]) : std::string();
    values.Name = catalogue::StarDisplayName(row);
    values.OtherNames = catalogue::OtherNamesText(row);
    // A row without an HR number still shows "HR 0".
    values.HR = "HR " + std::to_string(row.HR.value_or(0));
    values.RA2000 = catalogue::StarRAText(row);
    values.DEC2000 = catalogue::StarDECText(row);
    values.RACaption = "Right ascension (" + epoch + "):";
    values.DECCaption = "Declination (" + epoch + "):";
    values.RA = catalogue::StarRAOfDateText(row, currentStar);
    values.DEC = catalogue::StarDECOfDateText(row, currentStar);
    values.pmRA = shown("pmRA");
    values.pmDEC = shown("pmDEC");
    values.Parallax = positive(row.Parallax) ? shown("Parallax") : std::string();
    values.RadVel = shown("RadVel");
    values.RotVel = positive(row.RotVel) ? shown("RotVel") : std::string();
    values.GLON = shown("GLON");
    values.GLAT = shown("GLAT");
    values.VMag = shown("Vmag");
    values.Spectral = trimmed(row.Spectral.value_or(std::string()));
    values.BV = shown("B-V");
    values.UB = shown("U-B");
    values.RI = shown("R-I");
    values.Components = shown("MultCnt");
    values.CompID = row.MultID.value_or(std::string());
    values.MagDiff = shown("Dmag");
    values.Separation = positive(row.Sep) ? shown("Sep") : std::string();
    values.Notes = DataSheetNotesText(notes);
    return values;
}

}  // namespace datasheet
