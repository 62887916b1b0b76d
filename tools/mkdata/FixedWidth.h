#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Reading fixed-width text records: fields addressed by 1-based inclusive
// byte columns, as catalogue documentation gives them. A record may end
// early when its last fields are blank, so columns past its end read as
// blanks. A blank field has no value.

namespace mkdata {

// Without surrounding blanks and control characters (codes 0..32).
std::string_view trimBlanks(std::string_view text);
std::string_view trimTrailingBlanks(std::string_view text);

// Whole-text numbers with an optional sign; a real may lack the digits on
// either side of its point ("+.007", "12."), but not both.
std::optional<long long> parseIntegerText(std::string_view text);
std::optional<double> parseRealText(std::string_view text);

class FixedWidthLine {
public:
    FixedWidthLine(std::string_view text, const std::string& file, int number)
        : text_(text), file_(file), number_(number) {}

    std::string_view raw() const { return text_; }
    std::size_t length() const { return text_.size(); }
    int number() const { return number_; }

    // Bytes first..last; the part past the end of the record is left out.
    std::string_view field(int first, int last) const;
    bool blank(int first, int last) const { return trimBlanks(field(first, last)).empty(); }
    // The trimmed field, or no value when it is blank.
    std::optional<std::string> text(int first, int last) const;
    // No value when blank; a field that is not a number fails the line.
    std::optional<long long> integer(int first, int last, std::string_view what) const;
    std::optional<double> real(int first, int last, std::string_view what) const;

    // Throws SourceError naming the file and this line.
    [[noreturn]] void fail(const std::string& message) const;

private:
    std::string_view text_;
    const std::string& file_;
    int number_;
};

// The bytes a line may hold.
enum class LineBytes { Any, PrintableAscii, NoControlCharacters };

// Reads a text file and hands each line (without its line end, CR LF or LF)
// to the visitor. Lines longer than maxLength, or holding bytes the kind of
// line may not hold, fail with the file and line.
void forEachLine(const std::filesystem::path& path, std::size_t maxLength, LineBytes allowed,
                 const std::function<void(const FixedWidthLine&)>& visit);

}  // namespace mkdata
