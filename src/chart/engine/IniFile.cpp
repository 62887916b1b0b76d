/*
 * Reads, edits and writes an INI text held as a vector of its lines, each without its line end.
 * FromText and Load split a text into lines. ReadString and WriteString find a header with
 * findSection, then a key with findKey, which scans only up to the next header. WriteString edits
 * or inserts a single line, so every other line keeps its bytes, and Text and Save join the lines
 * again with CRLF. ParseIniInteger stands apart: it turns a value string into a 32-bit integer,
 * using the same local helpers for trimming and digits.
 */
#include "chart/engine/IniFile.h"

#include "catalogue/TextCase.h"
#include "config/FileAccess.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace chart {

namespace {

// One value serves both as the string_view "not found" and as the index helpers' "no such line".
constexpr std::size_t npos = std::string::npos;

// Only space and tab count as blanks; "  a b \t" gives "a b", and a line of blanks alone gives an
// empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool sameName(std::string_view a, std::string_view b) { return catalogue::EqualsIgnoringAsciiCase(a, b); }

// The name of a "[Section]" line, or nullopt for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    const std::string_view text = trimmed(line);
    // Text after ']' is ignored, so "[Stars] ; note" names "Stars"; "[]" names the empty section,
    // and "[abc" with no ']' is no header at all.
    if (text.size() < 2 || text.front() != '[') return std::nullopt;
    const auto close = text.find(']');
    if (close == npos) return std::nullopt;
    return trimmed(text.substr(1, close - 1));
}

bool isComment(std::string_view line) {
    const std::string_view text = trimmed(line);
    // Only a leading ';' or '#' makes a comment; a ';' later in a key line stays part of the
    // value.
    return !text.empty() && (text.front() == ';' || text.front() == '#');
}

// The key of a "Key=Value" line, or nullopt.
std::optional<std::string_view> keyName(std::string_view line) {
    // Comments and headers are ruled out first, so neither "; a=b" nor "[x=y]" yields a key.
    if (isComment(line) || sectionName(line)) return std::nullopt;
    const auto equals = line.find('=');
    if (equals == npos) return std::nullopt;
    // The key ends at the first '=', so a value may itself hold '=': "a = b=c" has key "a". A line
    // such as "=5" has no key and is skipped.
    const std::string_view key = trimmed(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return key;
}

std::optional<std::uint64_t> digits(std::string_view text, int base) {
    // Takes bare digits only, with no sign or blanks; an empty text or any other character gives
    // nullopt.
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Rejecting any value above 2^32 at once keeps a long run of digits from overflowing the
        // 64-bit sum; callers then apply their own narrower limits.
        if (value > 0xFFFFFFFFull + 1) return std::nullopt;
    }
    return value;
}

}  // namespace

TIniFile TIniFile::FromText(std::string_view text) {
    TIniFile file;
    std::size_t start = 0;
    // A trailing line end adds no empty line, because the loop stops once start reaches the size:
    // "a\n" gives {"a"} and "a\n\n" gives {"a", ""}. An empty text gives no lines.
    while (start < text.size()) {
        const auto end = text.find_first_of("\r\n", start);
        if (end == npos) {
            file.lines_.emplace_back(text.substr(start));
            break;
        }
        file.lines_.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // A CR directly followed by LF is one line end, not two.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return file;
}

TIniFile TIniFile::Load(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports a failed check through `error` instead of throwing, so an
    // unreadable directory also gives an empty document.
    if (!std::filesystem::exists(path, error)) return {};
    // Binary mode leaves CR bytes in place for FromText to split on.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw std::runtime_error("The file " + path.string() + " cannot be opened.");
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) throw std::runtime_error("The file " + path.string() + " cannot be read.");
    return FromText(text);
}

std::size_t TIniFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i]);
        // Only the first header of a name is ever found; later sections of the same name are never
        // read or written.
        if (name && sameName(*name, section)) return i;
    }
    return npos;
}

std::size_t TIniFile::findKey(std::size_t header, std::string_view key) const {
    // The scan stops at the next header, so a key of a later section never matches.
    for (std::size_t i = header + 1; i < lines_.size() && !sectionName(lines_[i]); ++i) {
        const auto name = keyName(lines_[i]);
        if (name && sameName(*name, key)) return i;
    }
    return npos;
}

std::size_t TIniFile::sectionEnd(std::size_t header) const {
    std::size_t end = header + 1;
    for (std::size_t i = header + 1; i < lines_.size() && !sectionName(lines_[i]); ++i)
        if (!trimmed(lines_[i]).empty()) end = i + 1;
    return end;
}

std::optional<std::string> TIniFile::ReadString(std::string_view section, std::string_view key) const {
    const std::size_t header = findSection(section);
    if (header == npos) return std::nullopt;
    const std::size_t line = findKey(header, key);
    if (line == npos) return std::nullopt;
    const std::string& text = lines_[line];
    // "Size = 12 " gives "12"; a key with nothing after '=' gives an empty string, not nullopt.
    return std::string(trimmed(std::string_view(text).substr(text.find('=') + 1)));
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::size_t header = findSection(section);
    // A new header goes at the end, and its key then follows it directly, as sectionEnd gives
    // header + 1.
    if (header == npos) {
        lines_.push_back("[" + std::string(section) + "]");
        header = lines_.size() - 1;
    }
    const std::size_t line = findKey(header, key);
    if (line != npos) {
        // The key keeps its own spelling; only the value changes.
        lines_[line] = std::string(*keyName(lines_[line])) + "=" + std::string(value);
        return;
    }
    const auto at = lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header));
    lines_.insert(at, std::string(key) + "=" + std::string(value));
}

std::string TIniFile::Text() const {
    std::string text;
    // The last line gets a CRLF too, so saving a file that had no final line end adds one.
    for (const std::string& line : lines_) text += line + "\r\n";
    return text;
}

void TIniFile::Save(const std::filesystem::path& path) const {
    const config::TWriteResult written = config::ReplaceFileContents(path.string(), Text());
    if (!written.ok)
        throw std::runtime_error("The file " + path.string() + " cannot be written: " + written.reason + ".");
}

std::optional<std::int32_t> ParseIniInteger(std::string_view text) {
    text = trimmed(text);
    // A sign is not allowed before hexadecimal: "-0x10" takes the decimal path and fails at the
    // 'x'.
    if (text.starts_with("0x") || text.starts_with("0X") || text.starts_with("$")) {
        const auto value = digits(text.substr(text.front() == '$' ? 1 : 2), 16);
        if (!value || *value > 0xFFFFFFFFull) return std::nullopt;
        // "0xFFFFFFFF" gives -1 and "$80000000" gives the int32 minimum.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto value = digits(text, 10);
    if (!value) return std::nullopt;
    // The sign is applied in 64 bits before the range check, so "-2147483648" is accepted and
    // "2147483648" is not; a lone "+" leaves no digits and gives nullopt.
    const std::int64_t signedValue = negative ? -static_cast<std::int64_t>(*value) : static_cast<std::int64_t>(*value);
    if (signedValue < std::numeric_limits<std::int32_t>::min() || signedValue > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(signedValue);
}

}  // namespace chart
