#include "text/Cp1252.h"

#include "text/Utf8.h"

#include <array>
#include <cstdint>

namespace text {

namespace {

// Code points of the bytes 0x80..0x9F; the rest of the upper half is Latin-1.
constexpr std::array<char32_t, 32> HighControlRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr int Unrepresentable = -1;

// The 1252 byte of the UTF-8 character at text[pos], advancing pos past it;
// malformed input is Unrepresentable and advances one byte.
int NextCodePoint(std::string_view text, std::size_t& pos) {
    const std::optional<char32_t> c = NextUtf8CodePoint(text, pos);
    return c ? Cp1252ByteOf(*c) : Unrepresentable;
}

}  // namespace

int Cp1252ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < HighControlRow.size(); ++i)
        if (HighControlRow[i] == c) return static_cast<int>(0x80 + i);
    return Unrepresentable;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string DecodeCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            AppendUtf8(out, HighControlRow[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
    return out;
}

std::string EncodeCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const int b = NextCodePoint(utf8, pos);
        out += b == Unrepresentable ? '?' : static_cast<char>(b);
    }
    return out;
}

bool IsCp1252Representable(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();)
        if (NextCodePoint(utf8, pos) == Unrepresentable) return false;
    return true;
}

}  // namespace text
