/*
 * Reads the fixed-width Bright Star Catalogue records into rows. forEachLine hands over each line;
 * blank lines are skipped, and HR numbers must rise strictly. Each row then goes through four
 * steps in a fixed order: columns copied straight from BscColumns, the sexagesimal position, the
 * name field and the chart marks. The order matters: readNameField relies on hasPosition, which
 * reads FRA as set by readPosition, and readMarks reads VarID, Multiple and ADS, which
 * readDirectColumns filled. A file with no records throws SourceError.
 */
#include "mkdata/BscCatalog.h"

#include "astro/AngleMath.h"
#include "mkdata/Designation.h"
#include "mkdata/FixedWidth.h"
#include "mkdata/SourceError.h"

#include <string>

namespace mkdata {

namespace {

// Name field and the J2000 position (hours, minutes, seconds; sign,
// degrees, minutes, seconds).
constexpr int NameFirst = 5, NameLast = 14;
// The whole range is tested at once to tell a missing position from a partial one.
constexpr int PositionFirst = 76, PositionLast = 90;

// Columns whose first byte is 0 are not read from the record; a field that yields nothing leaves
// its cell as it was, and any type other than Text or Real is read as an integer.
void readDirectColumns(const FixedWidthLine& line, BscRow& row) {
    for (std::size_t c = 0; c < BscColumns.size(); ++c) {
        const ColumnSpec& column = BscColumns[c];
        if (column.first == 0) continue;
        switch (column.type) {
        case ColumnType::Text:
            if (auto text = line.text(column.first, column.last)) row[c] = std::move(*text);
            break;
        case ColumnType::Real:
            if (auto number = line.real(column.first, column.last, column.name)) row[c] = *number;
            break;
        default:
            if (auto number = line.integer(column.first, column.last, column.name)) row[c] = *number;
            break;
        }
    }
}

// The limit is exclusive, and a blank part fails as well, so hours run 0..23 and degrees 0..90.
long long positionPart(const FixedWidthLine& line, int first, int last, const char* what, long long limit) {
    const auto value = line.integer(first, last, what);
    if (!value || *value < 0 || *value >= limit)
        line.fail(std::string(what) + " of the J2000 position (bytes " + std::to_string(first) + "-" +
                  std::to_string(last) + ") must be a whole number from 0 to " + std::to_string(limit - 1));
    return *value;
}

// Radians from the sexagesimal J2000 position, or nothing when the
// position is blank. A partly blank position is an error.
void readPosition(const FixedWidthLine& line, BscRow& row) {
    // A fully blank position leaves FRA null, and hasPosition then reports false.
    if (line.blank(PositionFirst, PositionLast)) return;
    const long long hours = positionPart(line, 76, 77, "the hours", 24);
    const long long raMinutes = positionPart(line, 78, 79, "the minutes of right ascension", 60);
    const auto raSeconds = line.real(80, 83, "the seconds of right ascension");
    const std::string_view sign = line.field(84, 84);
    // A limit of 91 lets 90 through; minutes and seconds past the pole are caught after the sum.
    const long long degrees = positionPart(line, 85, 86, "the degrees", 91);
    const long long decMinutes = positionPart(line, 87, 88, "the minutes of declination", 60);
    const long long decSeconds = positionPart(line, 89, 90, "the seconds of declination", 60);
    if (!raSeconds || *raSeconds < 0 || *raSeconds >= 60)
        line.fail("the seconds of right ascension (bytes 80-83) must be a number from 0 to below 60");
    if (sign != "+" && sign != "-") line.fail("the declination (byte 84) needs a sign, + or -");

    using astro::Extended;
    // Hours are turned into degrees: 05 55 10.3 gives (5 + 55/60 + 10.3/3600) × 15 = 5.919528 × 15
    // ≈ 88.7929°.
    const Extended ra = (static_cast<Extended>(hours) + static_cast<Extended>(raMinutes) / 60.0L +
                         static_cast<Extended>(*raSeconds) / 3600.0L) * 15.0L;
    Extended dec = static_cast<Extended>(degrees) + static_cast<Extended>(decMinutes) / 60.0L +
                   static_cast<Extended>(decSeconds) / 3600.0L;
    // The test comes before the sign is applied, so it checks the size of the angle: +90 00 01
    // gives 90.00028 and fails.
    if (dec > 90.0L) line.fail("the declination lies beyond the pole");
    if (sign == "-") dec = -dec;
    // The sum is worked out in Extended and only narrowed to double once it is in radians.
    row[bsc::FRA] = static_cast<double>(astro::DegToRad(ra));
    row[bsc::FDEC] = static_cast<double>(astro::DegToRad(dec));
}

// Without a position the name field is free text ("NOVA 1572", "M 31  And");
// it is kept, runs of blanks made single, as the object's name, and read
// as a designation only where it is one.
void readNameField(const FixedWidthLine& line, BscRow& row) {
    const std::string_view field = line.field(NameFirst, NameLast);
    Designation designation;
    // With a position, the field must be a designation and anything else fails the line; without
    // one, it is kept as free text.
    if (hasPosition(row)) {
        try {
            designation = parseDesignation(field);
        } catch (const DesignationError& error) {
            line.fail(std::string("name field (bytes 5-14): ") + error.what());
        }
    } else {
        std::string name;
        for (char c : trimBlanks(field))
            if (c != ' ' || name.back() != ' ') name += c;  // trimmed: never empty at a blank
        if (!name.empty()) row[bsc::NAME] = name;
        try {
            // If the free text is not a designation, the row keeps only NAME.
            designation = parseDesignation(field);
        } catch (const DesignationError&) {
            return;
        }
    }
    // Only the parts that the designation holds are set; the others stay null.
    if (designation.flamsteed) row[bsc::Flamsteed] = *designation.flamsteed;
    if (designation.bayer) row[bsc::Bayer] = *designation.bayer;
    if (designation.constellation) row[bsc::Con] = *designation.constellation;
}

void readMarks(BscRow& row) {
    // The marks are stored as 0 or 1 integers, set from whether the source columns are non-null.
    row[bsc::MarkAsVariable] = static_cast<long long>(!isNull(row[bsc::VarID]));
    row[bsc::MarkAsDouble] =
        static_cast<long long>(!isNull(row[bsc::Multiple]) || !isNull(row[bsc::ADS]));
}

}  // namespace

bool hasPosition(const BscRow& row) { return !isNull(row[bsc::FRA]); }

std::vector<BscRow> readBscCatalog(const std::filesystem::path& path) {
    std::vector<BscRow> rows;
    // Starting at 0 means the first HR number must be at least 1.
    long long previousHR = 0;
    forEachLine(path, CatalogRecordLength, LineBytes::PrintableAscii, [&](const FixedWidthLine& line) {
        if (trimBlanks(line.raw()).empty()) return;
        BscRow row;
        const auto hr = line.integer(1, 4, "the HR number");
        if (!hr || *hr <= previousHR)
            line.fail("the HR number (bytes 1-4) must be a whole number above the previous record's " +
                      std::to_string(previousHR));
        previousHR = *hr;
        // The order of the steps below matters, as explained at the top of the file.
        readDirectColumns(line, row);
        readPosition(line, row);
        readNameField(line, row);
        readMarks(row);
        rows.push_back(std::move(row));
    });
    if (rows.empty()) throw SourceError(path.string(), "holds no catalogue records");
    return rows;
}

}  // namespace mkdata
