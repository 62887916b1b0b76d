/*
 * Parses the star list line by line into FaintSourceStar values: places in degrees, proper motions
 * and magnitude in the file's own units. Every field is checked strictly, and a bad line throws
 * through FixedWidthLine::fail with the file and line, so a read yields every star or none.
 */
#include "mkdata/FaintStarSource.h"

#include "mkdata/FixedWidth.h"

#include <algorithm>
#include <string>

namespace mkdata {

namespace {

constexpr std::size_t MaxLineLength = 300;
constexpr std::size_t MinRecordLength = 51;  // up to the magnitude

// All digits, from 0 to below the limit.
long long part(const FixedWidthLine& line, int first, int last, const char* what, long long limit) {
    const std::string_view text = line.field(first, last);
    // The field must fill its full width with digits alone, with no blank, sign or missing byte: "
    // 7" fails and "07" passes. The limit is exclusive, so hours of 24 fail.
    const bool digits = text.size() == static_cast<std::size_t>(last - first + 1) &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto value = digits ? parseIntegerText(text) : std::nullopt;
    if (!value || *value >= limit)
        line.fail(std::string(what) + " (bytes " + std::to_string(first) + "-" + std::to_string(last) +
                  ") must be " + std::to_string(last - first + 1) + " digits from 0 to " + std::to_string(limit - 1));
    return *value;
}

// The list rounds a few values up to 60.00 seconds instead of carrying
// into the minutes; those are taken as they are.
double seconds(const FixedWidthLine& line, int first, int last, const char* what) {
    // 60 itself is accepted: 12h 59m 60.00s becomes 13h exactly, the same place as 13h 00m 00s.
    const auto value = line.real(first, last, what);
    if (!value || *value < 0 || *value > 60)
        line.fail(std::string(what) + " (bytes " + std::to_string(first) + "-" + std::to_string(last) +
                  ") must be a number from 0 to 60");
    return *value;
}

double required(const FixedWidthLine& line, int first, int last, const char* what) {
    const auto value = line.real(first, last, what);
    if (!value)
        line.fail(std::string(what) + " (bytes " + std::to_string(first) + "-" + std::to_string(last) +
                  ") is missing");
    return *value;
}

FaintSourceStar readStar(const FixedWidthLine& line) {
    // At least 51 bytes guarantees that the magnitude field, bytes 47-51, is whole; no field after
    // it is read.
    if (line.length() < MinRecordLength)
        line.fail("the line is " + std::to_string(line.length()) + " bytes long; a star needs at least " +
                  std::to_string(MinRecordLength));
    FaintSourceStar star;
    star.line = line.number();
    const long long hours = part(line, 1, 2, "the hours", 24);
    const long long raMinutes = part(line, 3, 4, "the minutes of right ascension", 60);
    const double raSeconds = seconds(line, 5, 9, "the seconds of right ascension");
    // Hours become degrees at 15° per hour: 01h 30m 00s is 1.5 h, or 22.5°.
    star.ra = (static_cast<double>(hours) + static_cast<double>(raMinutes) / 60 + raSeconds / 3600) * 15;

    const std::string_view sign = line.field(11, 11);
    if (sign != "+" && sign != "-") line.fail("the declination (byte 11) needs a sign, + or -");
    // Degrees up to 90 pass here; the pole check below tests the sum, so +90 00 00 passes and +90
    // 30 00 (90.5°) fails.
    const long long degrees = part(line, 12, 13, "the degrees", 91);
    const long long decMinutes = part(line, 14, 15, "the minutes of declination", 60);
    const double decSeconds = seconds(line, 16, 19, "the seconds of declination");
    star.dec = static_cast<double>(degrees) + static_cast<double>(decMinutes) / 60 + decSeconds / 3600;
    if (star.dec > 90) line.fail("the declination lies beyond the pole");
    // The sign is a byte of its own so that declinations between 0° and -1° keep it: -00 30 00
    // becomes -0.5°. It is applied after the pole check, which therefore tests only the size.
    if (sign == "-") star.dec = -star.dec;

    star.pmRA = required(line, 21, 29, "the proper motion in right ascension");
    star.pmDec = required(line, 30, 38, "the proper motion in declination");
    star.magnitude = required(line, 47, 51, "the magnitude");
    return star;
}

}  // namespace

std::vector<FaintSourceStar> readFaintSource(const std::filesystem::path& path) {
    std::vector<FaintSourceStar> stars;
    forEachLine(path, MaxLineLength, LineBytes::PrintableAscii, [&](const FixedWidthLine& line) {
        // Only a "#" in the first byte marks a comment. Comment and blank lines are skipped but
        // still counted, so a star's ID is its line in the whole file.
        if (line.raw().starts_with("#") || trimBlanks(line.raw()).empty()) return;
        stars.push_back(readStar(line));
    });
    return stars;
}

}  // namespace mkdata
