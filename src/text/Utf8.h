#pragma once

#include <optional>
#include <string_view>

// Reading UTF-8 strictly: stray continuation bytes, truncated or overlong
// sequences, surrogates and values beyond U+10FFFF are malformed.
namespace text {

// The code point at text[pos], advancing pos past it; for malformed input
// nothing, advancing one byte.
std::optional<char32_t> NextUtf8CodePoint(std::string_view text, std::size_t& pos);

bool IsValidUtf8(std::string_view text);

}  // namespace text
