#pragma once

#include <string>
#include <string_view>

// Every 8-bit text the program reads or writes (settings, chart data files,
// colour schemes, the data sheet) is Windows-1252; in memory texts are UTF-8.
// The mapping is total in both directions for the bytes: the five positions
// 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1
// controls of the same number, so every byte string read from a file is
// written back unchanged.

namespace text {

// Every byte becomes exactly one character.
std::string DecodeCp1252(std::string_view bytes);

// Every character becomes exactly one byte; a character 1252 cannot hold,
// and each byte of malformed UTF-8, becomes '?'.
std::string EncodeCp1252(std::string_view utf8);

// True when EncodeCp1252 would not need to substitute '?'.
bool IsCp1252Representable(std::string_view utf8);

// The 1252 byte of a code point, or -1 when 1252 cannot hold it.
int Cp1252ByteOf(char32_t c);

void AppendUtf8(std::string& out, char32_t c);

}  // namespace text
