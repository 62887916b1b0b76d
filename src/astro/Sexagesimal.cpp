#include "astro/Sexagesimal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace astro {

namespace {

enum class Unit { Degrees, Hours };

TSexagesimal split(Extended v, Unit unit) {
    TSexagesimal r;
    r.Sign = v < 0 ? -1 : 1;
    v = std::fabs(v);
    if (std::isnan(v)) return r;
    if (v >= static_cast<Extended>(std::numeric_limits<std::int32_t>::max())) {
        r.Whole = std::numeric_limits<std::int32_t>::max();
        return r;
    }
    r.Whole = static_cast<std::int32_t>(std::trunc(v));
    const Extended f = Frac(v);
    r.Minutes = static_cast<std::int32_t>(std::trunc(f * 60));
    r.Seconds = unit == Unit::Degrees ? (f - r.Minutes / 60.0L) * 3600
                                      : (f * 60 - r.Minutes) * 60;
    return r;
}

Extended join(const TSexagesimal& r, Extended unitsPerHalfTurn) {
    const Extended s = r.Whole + r.Minutes / 60.0L + r.Seconds / 3600;
    return NormalizeSigned(s * (r.Sign * Pi) / unitsPerHalfTurn);
}

// Rounds to `decimals` decimals, ties to even.
Extended roundSeconds(Extended seconds, int decimals) {
    const Extended scale = std::pow(10.0L, decimals);
    return std::rint(seconds * scale) / scale;
}

// A number with at least two digits before the separator: "07", "07.5".
std::string twoDigits(Extended value, int decimals) {
    std::string text = FormatFixed(value, decimals);
    const auto integerDigits = std::min(text.find(DecimalSeparator()), text.size());
    if (integerDigits < 2 && text[0] != '-') text.insert(0, "0");
    return text;
}

int secondsDecimals(std::uint8_t precision) { return std::min<int>(precision, 3) - 1; }

// Removes characters with codes 0–32 at both ends.
std::string trimmed(const std::string& text) {
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string replaceAll(std::string text, const std::string& mark) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1))
        text.replace(at, mark.size(), " ");
    return text;
}

// Collapses runs of blanks, trims, and splits into at most three parts.
std::vector<std::string> positionParts(std::string text) {
    std::string collapsed;
    for (char c : text)
        if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') collapsed += c;
    text = trimmed(collapsed);
    const auto count = 1 + std::count(text.begin(), text.end(), ' ');
    if (count > 3)
        throw EConvertError("invalid number of arguments in position-string (" +
                            std::to_string(count) + ")");
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (auto blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', start)) {
        parts.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

[[noreturn]] void outOfRange(const std::string& what, const std::string& value) {
    throw EConvertError(what + " out of range in position-string (" + value + ")");
}

// The sign of a position string is the sign written before its first part,
// so that "-0 30" keeps it although the whole units read as 0.
int writtenSign(const std::string& firstPart) {
    return !firstPart.empty() && firstPart[0] == '-' ? -1 : 1;
}

// The marks people put after degrees, minutes and seconds, each read as a
// blank: the degree sign and the ordinal sign typed for it, primes and the
// quotes that keyboards and word processors put in their place. The double
// forms come first so that "''" is not read as two minute marks.
constexpr const char* GeographicMarks[] = {
    "''", "\xE2\x80\xB3", "\xE2\x80\x9D", "\"", DegreeSign, "\xC2\xBA", "\xE2\x80\xB2", "\xE2\x80\x99", "'",
};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isHemisphereLetter(char c) {
    c = upper(c);
    return c == 'N' || c == 'S' || c == 'E' || c == 'W';
}

// A part of a geographic text: digits, with a fraction after one of the
// marks when it is the last part.
Extended geographicPart(const std::string& part, std::string_view decimalMarks, bool last) {
    const EConvertError invalid("'" + part + "' is not a number of degrees, minutes or seconds");
    Extended whole = 0;
    std::size_t i = 0;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i) whole = whole * 10 + (part[i] - '0');
    if (i == 0 || i > 12) throw invalid;
    if (i == part.size()) return whole;
    if (!last || decimalMarks.find(part[i]) == std::string_view::npos || i + 1 == part.size()) throw invalid;
    Extended fraction = 0;
    Extended scale = 1;
    for (++i; i < part.size(); ++i) {
        if (part[i] < '0' || part[i] > '9') throw invalid;
        // Digits past the eighteenth change nothing an extended value holds.
        if (scale > 1e-18L) {
            scale /= 10;
            fraction += (part[i] - '0') * scale;
        }
    }
    return whole + fraction;
}

}  // namespace

TSexagesimal RadToDMS(Extended radians) { return split(radians * DegPerRad, Unit::Degrees); }

TSexagesimal RadToHMS(Extended radians) { return split(radians * 12 / Pi, Unit::Hours); }

Extended DMSToRad(const TSexagesimal& record) { return join(record, 180); }

Extended HMSToRad(const TSexagesimal& record) { return join(record, 12); }

std::string FormatDMS(TSexagesimal r, std::uint8_t precision) {
    const int decimals = secondsDecimals(precision);
    bool carry = false;
    if (precision == PrecisionMinutes) {
        carry = r.Seconds > 30;
    } else {
        r.Seconds = roundSeconds(r.Seconds, decimals);
        if (r.Seconds == 60) {
            r.Seconds = 0;
            carry = true;
        }
    }
    if (carry) {
        if (++r.Minutes == 60) {
            r.Minutes = 0;
            if (++r.Whole == 360) r.Whole = 0;
        }
    }
    std::string text = r.Sign == -1 ? "-" : "";
    text += std::to_string(r.Whole) + DegreeSign + " ";
    text += (r.Minutes <= 9 ? "0" : "") + std::to_string(r.Minutes) + "' ";
    if (precision != PrecisionMinutes) text += twoDigits(r.Seconds, decimals) + "''";
    return text;
}

std::string FormatHMS(TSexagesimal r, std::uint8_t precision) {
    std::string text = r.Sign == -1 ? "-" : "";
    if (precision == PrecisionMinutes) {
        Extended m = r.Minutes + r.Seconds / 60;
        // Minutes that would print as "60.0" carry into the next hour too.
        if (m > 59.95L || FormatFixed(m, 1).rfind("60", 0) == 0) {
            m = 0;
            if (++r.Whole == 24) r.Whole = 0;
        }
        return text + std::to_string(r.Whole) + "h " + twoDigits(m, 1) + "m";
    }
    const int decimals = secondsDecimals(precision);
    r.Seconds = roundSeconds(r.Seconds, decimals);
    if (r.Seconds == 60) {
        r.Seconds = 0;
        if (++r.Minutes == 60) {
            r.Minutes = 0;
            if (++r.Whole == 24) r.Whole = 0;
        }
    }
    text += std::to_string(r.Whole) + "h ";
    text += (r.Minutes < 10 ? "0" : "") + std::to_string(r.Minutes) + "m ";
    return text + twoDigits(r.Seconds, decimals) + "s";
}

TSexagesimal ParseDMS(const std::string& input) { return ParseDMS(input, DecimalSeparator()); }

TSexagesimal ParseDMS(const std::string& input, char decimalSeparator) {
    std::string text = replaceAll(trimmed(input), DegreeSign);
    text = replaceAll(text, "'");
    const std::vector<std::string> parts = positionParts(text);
    if (parts.size() == 1) return RadToDMS(DegToRad(StrToFloat(parts[0], decimalSeparator)));

    TSexagesimal r;
    r.Sign = writtenSign(parts[0]);
    const std::int64_t whole = std::abs(static_cast<std::int64_t>(StrToInt(parts[0])));
    const std::int32_t minutes = StrToInt(parts[1]);
    const std::int32_t seconds = parts.size() == 3 ? StrToInt(parts[2]) : 0;
    if (whole > 360) outOfRange("degrees", std::to_string(whole));
    if (minutes < 0 || minutes > 59) outOfRange("minutes", std::to_string(minutes));
    if (seconds < 0 || seconds >= 60) outOfRange("seconds", FormatGeneral(seconds));
    r.Whole = static_cast<std::int32_t>(whole);
    r.Minutes = minutes;
    r.Seconds = seconds;
    return r;
}

TSexagesimal ParseHMS(const std::string& input) {
    std::string text = trimmed(input);
    for (const char* mark : {"h", "m", "s"}) text = replaceAll(text, mark);
    const std::vector<std::string> parts = positionParts(text);
    if (parts.size() == 1) return RadToHMS(DegToRad(StrToFloat(parts[0]) * 15));

    const int sign = writtenSign(parts[0]);
    if (parts.size() == 2) {
        // The minutes belong to the hours' side of zero: "-5 30" is −5h 30m.
        const Extended hours = StrToFloat(parts[0]);
        const Extended minutes = StrToFloat(parts[1]);
        return RadToHMS(DegToRad(sign * (std::fabs(hours) * 15 + minutes * 0.25L)));
    }

    TSexagesimal r;
    r.Sign = sign;
    const std::int64_t whole = std::abs(static_cast<std::int64_t>(StrToInt(parts[0])));
    const Extended minutes = std::rint(StrToFloat(parts[1]));
    const Extended seconds = std::rint(StrToFloat(parts[2]));
    if (whole > 23) outOfRange("hours", std::to_string(whole));
    if (minutes < 0 || minutes > 59) outOfRange("minutes", FormatFixed(minutes, 0));
    if (seconds < 0 || seconds >= 60) outOfRange("seconds", FormatGeneral(seconds));
    r.Whole = static_cast<std::int32_t>(whole);
    r.Minutes = static_cast<std::int32_t>(minutes);
    r.Seconds = seconds;
    return r;
}

Extended ParseGeographic(const std::string& input, std::string_view decimalMarks, char positive, char negative) {
    std::string text = input;
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    for (const char* mark : GeographicMarks) text = replaceAll(text, mark);
    text = trimmed(text);
    // The hemisphere's letter, before or after the number.
    int hemisphere = 0;
    const auto takeLetter = [&](char letter) {
        if (!isHemisphereLetter(letter)) return false;
        if (upper(letter) != positive && upper(letter) != negative)
            throw EConvertError(std::string("the letter ") + upper(letter) + " names the other axis");
        if (hemisphere != 0) throw EConvertError("two hemisphere letters");
        hemisphere = upper(letter) == positive ? 1 : -1;
        return true;
    };
    if (!text.empty() && takeLetter(text.back())) text = trimmed(text.substr(0, text.size() - 1));
    if (!text.empty() && takeLetter(text.front())) text = trimmed(text.substr(1));
    if (text.empty()) throw EConvertError("no degrees in the text");

    int sign = 1;
    if (text[0] == '-' || text[0] == '+') {
        if (hemisphere != 0) throw EConvertError("a sign and a hemisphere letter");
        sign = text[0] == '-' ? -1 : 1;
        text = text.substr(1);
    }
    if (hemisphere != 0) sign = hemisphere;
    const std::vector<std::string> parts = positionParts(text);
    const Extended degrees = geographicPart(parts[0], decimalMarks, parts.size() == 1);
    Extended minutes = 0;
    Extended seconds = 0;
    if (parts.size() >= 2) minutes = geographicPart(parts[1], decimalMarks, parts.size() == 2);
    if (parts.size() == 3) seconds = geographicPart(parts[2], decimalMarks, true);
    if (minutes >= 60) outOfRange("minutes", parts[1]);
    if (seconds >= 60) outOfRange("seconds", parts[2]);
    return sign * (degrees + minutes / 60 + seconds / 3600);
}

}  // namespace astro
