#pragma once

#include <string>
#include <string_view>

// The chart's data files keep 8-bit texts in code page 1252 (see
// text/Cp1252.h); in memory the chart holds UTF-8 limited to the characters
// 1252 can hold, so every text read can be written back as it came.

namespace chart {

// Every byte becomes exactly one character.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-8 text narrowed to what 1252 can hold: each character outside it, and
// each byte of malformed UTF-8, becomes '?'.
std::string NarrowUtf8(std::string_view utf8);

// UTF-16 code units (little-endian byte pairs) narrowed the same way; an
// unpaired surrogate becomes '?'.
std::string NarrowUtf16Le(std::string_view bytes);

// Whether every byte is 7-bit ASCII.
bool IsAscii(std::string_view text);

}  // namespace chart
