#include "chart/engine/Cp1252Text.h"

#include "text/Cp1252.h"

#include <cstdint>

namespace chart {

std::string Cp1252ToUtf8(std::string_view bytes) { return text::DecodeCp1252(bytes); }

std::string NarrowUtf8(std::string_view utf8) {
    return text::DecodeCp1252(text::EncodeCp1252(utf8));
}

std::string NarrowUtf16Le(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t i) {
        return static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                     static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
    };
    const std::size_t count = bytes.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t u = unit(i);
        const bool pair = u >= 0xD800 && u <= 0xDBFF && i + 1 < count && unit(i + 1) >= 0xDC00 &&
                          unit(i + 1) <= 0xDFFF;
        // A pair stands for a character beyond U+FFFF, which 1252 never holds.
        if (pair) ++i;
        if (pair || (u >= 0xD800 && u <= 0xDFFF) || text::Cp1252ByteOf(u) < 0)
            out += '?';
        else
            text::AppendUtf8(out, u);
    }
    return out;
}

bool IsAscii(std::string_view text) {
    for (const char ch : text)
        if (static_cast<std::uint8_t>(ch) >= 0x80) return false;
    return true;
}

}  // namespace chart
