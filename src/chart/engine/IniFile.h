#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An INI text ("[Section]" lines and "Key=Value" lines) kept line by line,
// so that writing a value changes only that value and everything else of
// the file — comments, unknown sections and keys, their order — stays as it
// was. Section and key names compare without regard to ASCII letter case;
// the first section and the first key of a name count. Texts are 8-bit
// (code page 1252) and pass through unchanged. Files are written with CRLF
// line ends.

namespace chart {

class TIniFile {
public:
    TIniFile() = default;
    // Lines end in CRLF, LF or CR.
    static TIniFile FromText(std::string_view text);
    // A missing file gives an empty document, as there is nothing to keep;
    // a file that exists but cannot be read throws std::runtime_error.
    static TIniFile Load(const std::filesystem::path& path);

    // The value with surrounding blanks removed; nullopt when the section or
    // the key is missing.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    // Replaces the value of an existing key in its line; a missing key is
    // added after the section's last entry, a missing section at the end.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Every line followed by CRLF.
    std::string Text() const;
    // Writes the text as config/FileAccess.h writes every file; throws
    // std::runtime_error naming the file and the reason when it cannot.
    void Save(const std::filesystem::path& path) const;

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    // Index of the section's header line, or npos.
    std::size_t findSection(std::string_view section) const;
    // Index of the key's line within the section starting after `header`.
    std::size_t findKey(std::size_t header, std::string_view key) const;
    // Index after the last non-blank line of the section starting after `header`.
    std::size_t sectionEnd(std::size_t header) const;

    std::vector<std::string> lines_;
};

// An INI integer as the platform reads one: decimal with an optional sign,
// or hexadecimal after "0x" or "$"; within 32 bits (hexadecimal up to
// FFFFFFFF, taken as its bit pattern). Anything else gives nullopt.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);

}  // namespace chart
