/*
 * Turns catalogue values into display text. TStarFieldText resolves a field name once, to a column
 * of the Columns table or to the computed BayStr. StarDisplayText visits the column's member
 * pointer with TextOfValue, which formats numbers by the column's display pattern, writes integers
 * and booleans plainly and passes text through. The fixed-decimal formatters round on the shortest
 * round-trip decimal text: they split it into integer and fraction digits and carry a round-up
 * through the digits by hand. Non-finite values print as NAN, INF or -INF in every numeric
 * pattern.
 */
#include "catalogue/StarTexts.h"

#include "astro/Constellations.h"
#include "catalogue/TextCase.h"

#include <charconv>
#include <cmath>

namespace catalogue {

namespace {

// The unsigned cast keeps bytes 128 and above, such as those of UTF-8 characters, from counting as
// blank.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string withSeparator(std::string text, char decimalSeparator) {
    for (char& c : text)
        if (c == '.') c = decimalSeparator;
    return text;
}

std::string nonFinite(double value) {
    // The sign of a NaN is not shown.
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// The shortest text that reads back as the same value, without exponent.
std::string shortestFixed(double magnitude) {
    // Fixed notation of any finite double fits: about 309 digits for the largest, about 326
    // characters for the smallest subnormal.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

// Adds one unit in the last place of a text of decimal digits.
void incrementDigits(std::string& digits) {
    // Carries from the right; for example, "199" becomes "200", and "99" becomes "100" through the
    // inserted leading 1.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

struct FixedParts {
    std::string integer;   // at least one digit
    std::string fraction;  // exactly the requested number of digits
    bool negative;         // and not all digits zero
};

FixedParts roundFixed(double value, int decimals) {
    const std::string text = shortestFixed(std::fabs(value));
    const std::size_t point = text.find('.');
    std::string integer = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    const auto wanted = static_cast<std::size_t>(decimals);
    bool roundUp = false;
    if (fraction.size() > wanted) {
        // Only the first cut digit decides. For example, 2.345 to two decimals gives 2.35, because
        // its shortest text ends in 5 even though the binary value lies just below it.
        roundUp = fraction[wanted] >= '5';
        fraction.resize(wanted);
    }
    // Pads short fractions; for example, "12" with two decimals gets fraction "00".
    fraction.append(wanted - fraction.size(), '0');
    if (roundUp) {
        // The carry may reach the integer part. For example, 9.996 to two decimals gives digits
        // "999" → "1000", then integer "10" and fraction "00".
        std::string digits = integer + fraction;
        incrementDigits(digits);
        integer = digits.substr(0, digits.size() - wanted);
        fraction = digits.substr(digits.size() - wanted);
    }
    // For example, -0.001 to two decimals is all zeros and shows "0.00" without a minus sign.
    const bool allZero = (integer + fraction).find_first_not_of('0') == std::string::npos;
    return {integer, fraction, value < 0 && !allZero};
}

std::string numberText(double value, TDisplayPattern pattern, char decimalSeparator) {
    switch (pattern) {
        case TDisplayPattern::Fixed2: return FormatFixed(value, 2, decimalSeparator);
        case TDisplayPattern::Fixed3: return FormatFixed(value, 3, decimalSeparator);
        case TDisplayPattern::Optional1: return FormatOptional1(value, decimalSeparator);
        // Hidden, AsStored and General all fall to the shortest text here.
        default: return FormatGeneral(value, decimalSeparator);
    }
}

struct TextOfValue {
    const TStarRow& row;
    TDisplayPattern pattern;
    char decimalSeparator;

    std::optional<std::string> operator()(std::optional<double> TStarRow::*field) const {
        if (!(row.*field)) return std::nullopt;
        return numberText(*(row.*field), pattern, decimalSeparator);
    }
    std::optional<std::string> operator()(std::optional<int> TStarRow::*field) const {
        if (!(row.*field)) return std::nullopt;
        // Integers ignore the pattern and the decimal separator.
        return std::to_string(*(row.*field));
    }
    std::optional<std::string> operator()(std::optional<std::string> TStarRow::*field) const {
        // Text is passed through as stored, a NULL staying NULL; the pattern is ignored.
        return row.*field;
    }
    std::optional<std::string> operator()(std::optional<bool> TStarRow::*field) const {
        if (!(row.*field)) return std::nullopt;
        return *(row.*field) ? "True" : "False";
    }
};

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string BayStr(const std::optional<std::string>& bayer) {
    if (!bayer || bayer->empty()) return {};
    const std::string& code = *bayer;
    // A code without a leading '*' is shown as it is.
    if (code.front() != '*') return code;
    if (code.size() < 2) return {};
    const char key = code[1];
    if (key < 'a' || key > 'z') return {};
    // Everything after the letter key follows one blank, so "*a" gives a name with a trailing
    // blank.
    return std::string(astro::GreekLetterName(key)) + " " + code.substr(2);
}

std::string StarDisplayName(const TStarRow& row) {
    // A name of only blanks counts as no name; a real name is returned untrimmed.
    if (row.NAME && !TrimBlanks(*row.NAME).empty()) return *row.NAME;
    const std::string con = row.Con.value_or(std::string());
    if (!row.BayStr.empty()) return row.BayStr + " " + con;
    if (row.Flamsteed && *row.Flamsteed > 0) return std::to_string(*row.Flamsteed) + " " + con;
    // With SAO NULL as well, the result is "SAO " alone.
    return "SAO " + (row.SAO ? std::to_string(*row.SAO) : std::string());
}

std::string FormatFixed(double value, int decimals, char decimalSeparator) {
    if (!std::isfinite(value)) return nonFinite(value);
    const FixedParts parts = roundFixed(value, decimals);
    std::string text = parts.negative ? "-" : "";
    text += parts.integer;
    // With 0 decimals there is no separator; for example, 2.5 rounds up to "3".
    if (decimals > 0) text += decimalSeparator + parts.fraction;
    return text;
}

std::string FormatOptional1(double value, char decimalSeparator) {
    if (!std::isfinite(value)) return nonFinite(value);
    const FixedParts parts = roundFixed(value, 1);
    std::string text = parts.negative ? "-" : "";
    // For example, -0.5 gives "-.5", and 0.04 rounds to all zeros and gives "".
    if (parts.integer != "0") text += parts.integer;
    if (parts.fraction != "0") text += decimalSeparator + parts.fraction;
    return text;
}

std::string FormatGeneral(double value, char decimalSeparator) {
    if (!std::isfinite(value)) return nonFinite(value);
    if (value == 0) return "0";  // also for -0
    const double magnitude = std::fabs(value);
    std::string text;
    // Values outside this range use scientific form; for example, 1e20 gives "1e+20".
    if (magnitude >= 1e-5 && magnitude < 1e15) {
        text = shortestFixed(magnitude);
    } else {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                          std::chars_format::scientific);
        text.assign(buffer, result.ptr);
    }
    return withSeparator((value < 0 ? "-" : "") + text, decimalSeparator);
}

std::string StarDisplayText(const TStarRow& row, const TStarColumn& column, char decimalSeparator) {
    const std::optional<std::string> text =
        std::visit(TextOfValue{row, column.pattern, decimalSeparator}, column.field);
    // NULL gives an empty text without the suffix.
    if (!text) return {};
    return *text + std::string(column.suffix);
}

std::string StarFieldDisplayText(const TStarRow& row, std::string_view field, char decimalSeparator) {
    return TStarFieldText(field)(row, decimalSeparator);
}

TStarFieldText::TStarFieldText(std::string_view field)
    : column_(FindStarColumn(field)), bayStr_(!column_ && EqualsIgnoringAsciiCase(field, "BayStr")) {}

std::string TStarFieldText::operator()(const TStarRow& row, char decimalSeparator) const {
    // A real column takes precedence, then BayStr; any other name gives an empty text.
    if (column_) return StarDisplayText(row, *column_, decimalSeparator);
    if (bayStr_) return row.BayStr;
    return {};
}

}  // namespace catalogue
