/*
 * Builds the texts of the star detail panel from one catalogue row and the fixed star loaded from
 * it. LoadStarDetails takes the current row of the queries, loads the star to the given epoch, and
 * fills the title, the other names and the position, photometry and multiple grids through
 * DescribeStar. It then runs the notes statement for the row's HR number and turns its lines into
 * the notes grid. The place-of-date rows read the loaded star, so the star must be loaded from the
 * same row before the grids are built.
 */
#include "catalogue/StarDetails.h"

#include "astro/CalendarDate.h"
#include "astro/Clock.h"
#include "astro/FixStar.h"
#include "astro/NumberText.h"
#include "astro/Sexagesimal.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/FixStarLoading.h"
#include "catalogue/StarTexts.h"

#include <stdexcept>

namespace catalogue {

namespace {

// Display texts follow the user's decimal separator, as every number the
// windows show.
std::string shown(const TStarRow& row, std::string_view field) {
    // Looks the field up by name on each call. An unknown name gives an empty text rather than an
    // error, so a misspelt field name shows as an empty value.
    return StarFieldDisplayText(row, field, astro::DecimalSeparator());
}

// Numeric conditions treat NULL as 0.
bool positive(const std::optional<double>& value) { return value.value_or(0) > 0; }
// A NULL or zero number counts as absent. For example, a Flamsteed number of 0 adds no part to the
// other names.
bool positive(const std::optional<int>& value) { return value.value_or(0) > 0; }

std::string trimmed(const std::optional<std::string>& text) {
    // NULL gives an empty text. Characters with codes up to 32 are stripped from both ends, so "
    // A0V  " shows as "A0V".
    return text ? std::string(TrimBlanks(*text)) : std::string();
}

// Both coordinates are needed. With either one NULL, the texts of the place of date stay empty.
bool hasPosition(const TStarRow& row) { return row.FRA.has_value() && row.FDEC.has_value(); }

}  // namespace

void TDetailGrid::AddDetailRow(bool condition, std::string caption, std::string value) {
    if (!condition) return;
    // The first accepted row overwrites the single empty row the grid starts with, and each later
    // row appends a fresh entry first. Three accepted rows leave filled at 3 and rows with 3
    // entries; none leaves filled at 0 and rows with 1 entry.
    if (filled > 0) rows.emplace_back();
    // Relies on rows.size() being filled + 1 at this point, which holds only if the grid still has
    // its starting entry.
    TDetailRow& row = rows[static_cast<std::size_t>(filled)];
    row.caption = std::move(caption);
    row.value = std::move(value);
    ++filled;
}

std::string RAText(astro::Extended radians) {
    // The precision constants decide the last digit: tenths of a second for right ascension, whole
    // seconds of arc for declination.
    return astro::FormatHMS(astro::RadToHMS(radians), astro::PrecisionTenths);
}

std::string DECText(astro::Extended radians) {
    return astro::FormatDMS(astro::RadToDMS(radians), astro::PrecisionSeconds);
}

// Reads the J2000 value straight from the row, without the loaded star. Each coordinate is checked
// on its own, so right ascension can show while declination is empty.
std::string StarRAText(const TStarRow& row) { return row.FRA ? RAText(*row.FRA) : std::string(); }

std::string StarDECText(const TStarRow& row) { return row.FDEC ? DECText(*row.FDEC) : std::string(); }

std::string StarRAOfDateText(const TStarRow& row, const astro::TFixStar& star) {
    // Unlike the J2000 texts, this needs both coordinates, since the loaded star's place comes
    // from both.
    return hasPosition(row) ? RAText(star.RAOfDate()) : std::string();
}

std::string StarDECOfDateText(const TStarRow& row, const astro::TFixStar& star) {
    return hasPosition(row) ? DECText(star.DecOfDate()) : std::string();
}

std::string OtherNamesText(const TStarRow& row) {
    // A NULL constellation gives an empty abbreviation, so the Bayer and Flamsteed parts then end
    // in a blank.
    const std::string con = row.Con.value_or(std::string());
    std::string text;
    // The separator goes only between parts, never before the first one. For example, Bayer "*b1",
    // Con "Cyg", Flamsteed 6 and HR 7417 give "beta 1 Cyg, 6 Cyg, HR 7417".
    auto add = [&text](bool applies, const std::string& part) {
        if (!applies) return;
        if (!text.empty()) text += ", ";
        text += part;
    };
    // value_or(0) is reached only after positive() held, so no part ever shows 0.
    const auto number = [](const std::optional<int>& value) { return std::to_string(value.value_or(0)); };
    add(!row.BayStr.empty(), row.BayStr + " " + con);
    add(positive(row.Flamsteed), number(row.Flamsteed) + " " + con);
    add(positive(row.FK5), "FK5: " + number(row.FK5));
    add(positive(row.SAO), "SAO " + number(row.SAO));
    add(positive(row.HR), "HR " + number(row.HR));
    add(positive(row.HD), "HD " + number(row.HD));
    return text;
}

std::string EpochText(astro::Extended decimalYear) { return astro::FormatFixed(decimalYear, 2); }

TDetailGrid PositionGrid(const TStarRow& row, const astro::TFixStar& star, astro::Extended currentEpoch) {
    const std::string epoch = EpochText(currentEpoch);
    // The epoch caption is formatted once and shared by both place-of-date rows.
    TDetailGrid grid{.heading = PositionHeading};
    grid.AddDetailRow(true, "Right asc. (J2000)", StarRAText(row));
    grid.AddDetailRow(true, "Declination (J2000)", StarDECText(row));
    grid.AddDetailRow(true, "Right asc. (" + epoch + ")", StarRAOfDateText(row, star));
    grid.AddDetailRow(true, "Declination (" + epoch + ")", StarDECOfDateText(row, star));
    // Rows added with true always appear, with an empty value when the column is NULL. Only
    // parallax and rotational velocity are dropped, when they are NULL or not above zero.
    grid.AddDetailRow(true, "Proper motion in RA", shown(row, "pmRA"));
    grid.AddDetailRow(true, "Proper motion in DEC", shown(row, "pmDEC"));
    grid.AddDetailRow(positive(row.Parallax), "Trigonometric Parallax", shown(row, "Parallax"));
    grid.AddDetailRow(true, "Radial velocity", shown(row, "RadVel"));
    grid.AddDetailRow(positive(row.RotVel), "Rotational velocity", shown(row, "RotVel"));
    grid.AddDetailRow(true, "Galactic longitude", shown(row, "GLON"));
    grid.AddDetailRow(true, "Galactic latitude", shown(row, "GLAT"));
    return grid;
}

TDetailGrid PhotometryGrid(const TStarRow& row) {
    TDetailGrid grid{.heading = PhotometryHeading};
    grid.AddDetailRow(true, "Visual magnitude", shown(row, "Vmag"));
    grid.AddDetailRow(true, "Spectral class", trimmed(row.Spectral));
    // Colour indices are dropped only when NULL. A value of 0 still shows, unlike the parallax and
    // velocity rows.
    grid.AddDetailRow(row.B_V.has_value(), "B-V", shown(row, "B-V"));
    grid.AddDetailRow(row.U_B.has_value(), "U-B", shown(row, "U-B"));
    grid.AddDetailRow(row.R_I.has_value(), "R-I", shown(row, "R-I"));
    return grid;
}

TDetailGrid MultipleGrid(const TStarRow& row) {
    TDetailGrid grid{.heading = MultipleHeading};
    grid.AddDetailRow(row.MultCnt.has_value(), "Components", shown(row, "MultCnt"));
    grid.AddDetailRow(row.MultID.has_value(), "Component ID", trimmed(row.MultID));
    grid.AddDetailRow(row.Dmag.has_value(), "Mag. difference", shown(row, "Dmag"));
    // Separation needs a value above zero; the other multiple-star rows need only a non-NULL
    // value.
    grid.AddDetailRow(positive(row.Sep), "Separation", shown(row, "Sep"));
    return grid;
}

TDetailGrid NotesGrid(const std::vector<TNoteRow>& notes) {
    TDetailGrid grid{.heading = NotesHeading};
    // The category starts empty. Lines with a NULL or empty category before any named one are
    // therefore joined under it and never written, because the closing row is added only for a
    // non-empty category.
    std::string category;
    std::string text;
    for (std::size_t line = 0; line < notes.size(); ++line) {
        const std::string lineCategory = notes[line].Category.value_or(std::string());
        const std::string note = notes[line].Note.value_or(std::string());
        // Categories are compared untrimmed and only between neighbours. For example, (C,"a"),
        // (C,"b"), (D,"c") gives two rows, C → "a b" and D → "c". A category that appears again
        // later starts a second row.
        if (lineCategory != category) {
            if (line > 0) grid.AddDetailRow(true, std::string(TrimBlanks(category)), text);
            category = lineCategory;
            text = note;
        } else {
            text += " " + note;
        }
    }
    // Writes the row of the last category, which the loop never closes.
    if (!category.empty()) grid.AddDetailRow(true, std::string(TrimBlanks(category)), text);
    return grid;
}

TStarDetails DescribeStar(const TStarRow& row, const astro::TFixStar& star, astro::Extended currentEpoch) {
    return {
        .title = StarDisplayName(row),
        .otherNames = OtherNamesText(row),
        .position = PositionGrid(row, star, currentEpoch),
        .photometry = PhotometryGrid(row),
        .multiple = MultipleGrid(row),
        .notes = TDetailGrid{.heading = NotesHeading},
    };
}

void LoadCurrentStar(astro::TFixStar& star, const TStarRow& row, astro::Extended currentEpoch) {
    // The decimal year is turned into a Julian day, the time scale the star is loaded at.
    LoadFixStar(star, row, false, astro::DecimalYearToJD(currentEpoch));
}

TStarDetails LoadStarDetails(TCatalogueQueries& queries, astro::TFixStar& star, astro::Extended currentEpoch) {
    const TStarRow* row = queries.currentRow();
    // Throws before the star or the queries are touched, so a missing row leaves both unchanged.
    if (!row) throw std::logic_error("The star result has no current row.");
    // The star is loaded before DescribeStar because its place-of-date rows read it.
    LoadCurrentStar(star, *row, currentEpoch);
    TStarDetails details = DescribeStar(*row, star, currentEpoch);
    // A NULL HR runs the notes statement with 0.
    queries.RunNotesQuery(row->HR.value_or(0));
    details.notes = NotesGrid(queries.notes());
    return details;
}

astro::Extended CurrentEpochOfNow() {
    // Goes from the local calendar date through a Julian day to a decimal year, the scale that
    // EpochText and LoadCurrentStar take.
    return astro::JDToDecimalYear(astro::CalendarToJD(astro::CurrentLocalDate(astro::LocalZoneOffset())));
}

}  // namespace catalogue
