/*
 * Splits a text file into lines and reads fixed-width fields from each line, parsing numbers
 * strictly. forEachLine reads the whole file into one string and checks each line's length and
 * bytes. It then hands the visitor a FixedWidthLine that views that string and refers to the file
 * name, both of which live only for that call. Field reads trim blanks and give no value for a
 * blank field. A malformed field throws SourceError through fail, which callers also use for their
 * own checks.
 */
#include "mkdata/FixedWidth.h"

#include "mkdata/SourceError.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace mkdata {

namespace {

// Every code up to 32 counts as blank, so tabs and other control bytes are trimmed like spaces.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Drops one leading sign; remembers whether it was a minus.
std::string_view withoutSign(std::string_view text, bool& negative) {
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return trimTrailingBlanks(text);
}

std::string_view trimTrailingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<long long> parseIntegerText(std::string_view text) {
    bool negative = false;
    const std::string_view digits = withoutSign(text, negative);
    if (digits.empty()) return std::nullopt;
    // After the one sign only digits may follow; a second sign, an inner blank or a point means
    // the text is no integer. from_chars then rejects values out of range, so 20 digits give no
    // value.
    for (char c : digits)
        if (!isDigit(c)) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> parseRealText(std::string_view text) {
    bool negative = false;
    const std::string_view number = withoutSign(text, negative);
    int digits = 0;
    int points = 0;
    // Only digits and points are allowed, so exponents, "inf" and "nan", which from_chars would
    // otherwise read, are rejected.
    for (char c : number) {
        if (isDigit(c)) ++digits;
        else if (c == '.') ++points;
        else return std::nullopt;
    }
    // "." or "-" alone have no digits and "1.2.3" has two points; each gives no value. "+.007"
    // passes as ".007" and is padded below to "0.007".
    if (digits == 0 || points > 1) return std::nullopt;
    // from_chars wants a digit before the point.
    const std::string padded = number.front() == '.' ? "0" + std::string(number) : std::string(number);
    double value = 0;
    const auto [end, error] = std::from_chars(padded.data(), padded.data() + padded.size(), value);
    if (error != std::errc() || end != padded.data() + padded.size()) return std::nullopt;
    return negative ? -value : value;
}

std::string_view FixedWidthLine::field(int first, int last) const {
    const auto begin = static_cast<std::size_t>(first - 1);
    // A field that starts past the record's end reads as empty, that is blank; substr shortens one
    // that runs past the end.
    if (begin >= text_.size()) return {};
    return text_.substr(begin, static_cast<std::size_t>(last - first + 1));
}

std::optional<std::string> FixedWidthLine::text(int first, int last) const {
    const std::string_view value = trimBlanks(field(first, last));
    if (value.empty()) return std::nullopt;
    return std::string(value);
}

std::optional<long long> FixedWidthLine::integer(int first, int last, std::string_view what) const {
    const std::string_view value = trimBlanks(field(first, last));
    // A blank field has no value rather than failing; only text that is present and not a number
    // fails the line.
    if (value.empty()) return std::nullopt;
    const auto number = parseIntegerText(value);
    if (!number)
        fail(std::string(what) + " (bytes " + std::to_string(first) + "-" + std::to_string(last) +
             ") is not a whole number: \"" + std::string(value) + "\"");
    return number;
}

std::optional<double> FixedWidthLine::real(int first, int last, std::string_view what) const {
    const std::string_view value = trimBlanks(field(first, last));
    if (value.empty()) return std::nullopt;
    const auto number = parseRealText(value);
    if (!number)
        fail(std::string(what) + " (bytes " + std::to_string(first) + "-" + std::to_string(last) +
             ") is not a number: \"" + std::string(value) + "\"");
    return number;
}

void FixedWidthLine::fail(const std::string& message) const {
    throw SourceError(file_, number_, message);
}

void forEachLine(const std::filesystem::path& path, std::size_t maxLength, LineBytes allowed,
                 const std::function<void(const FixedWidthLine&)>& visit) {
    const std::string file = path.string();
    // Opened in binary so that line ends reach the splitter unchanged; the CR of a CR LF is
    // dropped per line below.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError(file, "cannot be opened");
    std::ostringstream whole;
    whole << in.rdbuf();
    if (in.bad()) throw SourceError(file, "cannot be read");
    const std::string content = whole.str();

    std::size_t begin = 0;
    int number = 0;
    // The loop stops at the end of the content, so a final LF adds no empty line while a last line
    // without one is still visited; an empty file visits nothing.
    while (begin < content.size()) {
        std::size_t end = content.find('\n', begin);
        if (end == std::string::npos) end = content.size();
        std::string_view text(content.data() + begin, end - begin);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        // Lines are numbered from 1, and every line counts, blank or not.
        const FixedWidthLine line(text, file, ++number);
        // The length is measured without the line end.
        if (text.size() > maxLength)
            line.fail("the line is " + std::to_string(text.size()) + " bytes long, at most " +
                      std::to_string(maxLength) + " are allowed");
        // Any skips the scan. PrintableAscii allows codes 32 to 126. NoControlCharacters rejects
        // codes below 32 and 127, and lets bytes of 128 and above through.
        for (std::size_t i = 0; allowed != LineBytes::Any && i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (allowed == LineBytes::PrintableAscii && (c < 32 || c > 126))
                line.fail("byte " + std::to_string(i + 1) + " is not a printable ASCII character");
            if (allowed == LineBytes::NoControlCharacters && (c < 32 || c == 127))
                line.fail("byte " + std::to_string(i + 1) + " is a control character");
        }
        visit(line);
        begin = end + 1;
    }
}

}  // namespace mkdata
