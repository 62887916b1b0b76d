// Feeds arbitrary text to the colour-scheme reader and writer. Reading a
// scheme, writing it into the same file and reading the written text again
// must give back every colour written, and every other key of the file —
// comments, unknown sections, keys the chart does not know — must read as
// it did before the write.

#include "chart/engine/ChartElements.h"
#include "chart/engine/ColorSchemeFile.h"
#include "chart/engine/IniFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace chart;

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

struct Entry {
    std::string section;
    std::string key;
};

// Every key line after a section header, by the rules an INI reader goes by:
// "[name]" opens a section, ";" and "#" start comments, "key=value" is an entry.
std::vector<Entry> entriesOf(const TIniFile& file) {
    std::vector<Entry> entries;
    std::optional<std::string> section;
    for (const std::string& line : file.Lines()) {
        const std::string_view text = trimmed(line);
        if (text.size() >= 2 && text.front() == '[' && text.find(']') != std::string_view::npos) {
            section = std::string(trimmed(text.substr(1, text.find(']') - 1)));
            continue;
        }
        if (!section || text.empty() || text.front() == ';' || text.front() == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string_view key = trimmed(std::string_view(line).substr(0, equals));
        if (!key.empty()) entries.push_back({*section, std::string(key)});
    }
    return entries;
}

bool isColorKey(const Entry& entry) {
    static const std::set<std::string> colorKeys = [] {
        std::set<std::string> keys;
        for (TChartElement i = 0; i < ChartElementCount; ++i) keys.insert(lowered(ColorSchemeKey(i)));
        return keys;
    }();
    return lowered(entry.section) == lowered(ColorSchemeSection) && colorKeys.contains(lowered(entry.key));
}

// Colours over the whole 32 bits, drawn from the input and a salt.
TColorRefs someColors(const std::uint8_t* data, std::size_t size, std::uint32_t salt) {
    TColorRefs colors{};
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = static_cast<TColorRef>((salt ^ (i * 2654435761u)) + (size ? data[i % size] : 0u));
    return colors;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TIniFile file = TIniFile::FromText(std::string_view(reinterpret_cast<const char*>(data), size));

    std::vector<std::pair<Entry, std::optional<std::string>>> kept;
    for (Entry& entry : entriesOf(file))
        if (!isColorKey(entry)) {
            auto value = file.ReadString(entry.section, entry.key);
            kept.emplace_back(std::move(entry), std::move(value));
        }

    // A scheme read from the file and written back unchanged reads the same.
    TColorRefs read = someColors(data, size, 0x00ABCDEF);
    ReadColorScheme(file, read);
    WriteColorScheme(file, read);
    TColorRefs again = someColors(data, size, 0x12345678);
    ReadColorScheme(TIniFile::FromText(file.Text()), again);
    if (again != read) std::abort();

    // Other colours written over them read back as written.
    const TColorRefs other = someColors(data, size, 0xFEDCBA98);
    WriteColorScheme(file, other);
    const TIniFile written = TIniFile::FromText(file.Text());
    TColorRefs back{};
    ReadColorScheme(written, back);
    if (back != other) std::abort();

    for (const auto& [entry, value] : kept)
        if (written.ReadString(entry.section, entry.key) != value) std::abort();
    if (TIniFile::FromText(written.Text()).Text() != written.Text()) std::abort();
    return 0;
}
