#include "astro/NumberText.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace astro {

namespace {

// Set once at start-up; atomic so a late reader never sees a torn value.
std::atomic<char> separator{'.'};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool usableSeparator(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code > 32 && code < 127 && !isDigit(c) && c != '+' && c != '-';
}

// Significant digits (18 of them) and decimal exponent of |value|:
// |value| = d0.d1d2…d17 × 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits significantDigits(Extended magnitude) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, 17);
    const std::string text(buffer, result.ptr);
    Digits out;
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (isDigit(text[i])) out.digits += text[i];
    out.exponent = std::stoi(text.substr(e + 1));
    return out;
}

std::string withSeparator(std::string text) {
    const char mark = DecimalSeparator();
    for (char& c : text)
        if (c == '.') c = mark;
    return text;
}

}  // namespace

char DecimalSeparator() { return separator.load(std::memory_order_relaxed); }

void SetDecimalSeparator(char value) {
    separator.store(usableSeparator(value) ? value : '.', std::memory_order_relaxed);
}

char DecimalSeparatorOf(const std::locale& locale) {
    if (!std::has_facet<std::numpunct<char>>(locale)) return '.';
    const char mark = std::use_facet<std::numpunct<char>>(locale).decimal_point();
    return usableSeparator(mark) ? mark : '.';
}

char UserLocaleDecimalSeparator() {
    try {
        return DecimalSeparatorOf(std::locale(""));
    } catch (const std::exception&) {
        // An environment naming a locale that is not installed.
        return '.';
    }
}

void InitializeDecimalSeparator() { SetDecimalSeparator(UserLocaleDecimalSeparator()); }

std::string FormatFixed(Extended value, int decimals) {
    return FormatFixed(value, decimals, DecimalSeparator());
}

std::string FormatFixed(Extended value, int decimals, char separator) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value)) return FormatGeneral(value);
    const bool negative = value < 0;
    std::string kept;  // the digits of |value| · 10^decimals, rounded
    if (value != 0) {
        const Digits d = significantDigits(std::fabs(value));
        const long long keep = static_cast<long long>(d.exponent) + 1 + decimals;
        if (keep >= static_cast<long long>(d.digits.size())) {
            kept = d.digits + std::string(static_cast<std::size_t>(keep) - d.digits.size(), '0');
        } else if (keep >= 0) {
            const auto count = static_cast<std::size_t>(keep);
            kept = d.digits.substr(0, count);
            if (d.digits[count] >= '5') {
                std::size_t i = kept.size();
                while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
                if (i == 0)
                    kept.insert(kept.begin(), '1');
                else
                    ++kept[i - 1];
            }
        }
    }
    const auto places = static_cast<std::size_t>(decimals);
    if (kept.size() < places + 1) kept.insert(0, places + 1 - kept.size(), '0');
    const bool allZero = kept.find_first_not_of('0') == std::string::npos;
    std::string text = (negative && !allZero) ? "-" : "";
    text += kept.substr(0, kept.size() - places);
    if (places > 0) {
        text += separator;
        text += kept.substr(kept.size() - places);
    }
    return text;
}

std::string FormatGeneral(Extended value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return withSeparator(std::string(buffer, result.ptr));
}

Extended StrToFloat(const std::string& text) { return StrToFloat(text, DecimalSeparator()); }

Extended StrToFloat(const std::string& text, char mark) {
    const EConvertError invalid("'" + text + "' is not a valid floating point value");
    std::string plain;  // the text with '.' as separator and no leading '+'
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            digits = true;
            plain += c;
        } else if (c == mark && !point) {
            point = true;
            plain += '.';
        } else {
            break;
        }
    }
    if (!digits) throw invalid;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) plain += text[i++];
        if (i == start) throw invalid;
    }
    if (i != text.size()) throw invalid;
    Extended value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size() ||
        !std::isfinite(value))
        throw invalid;
    return value;
}

std::int32_t StrToInt(const std::string& text) {
    const EConvertError invalid("'" + text + "' is not a valid integer value");
    std::size_t start = 0;
    if (!text.empty() && text[0] == '+') start = 1;  // from_chars takes '-' only
    if (start < text.size() && text[start] == '-' && start == 1) throw invalid;
    std::int32_t value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, value, 10);
    if (first == last || result.ec != std::errc() || result.ptr != last) throw invalid;
    return value;
}

}  // namespace astro
