/*
 * Appends typed values to a growing byte string. Each write puts one type byte, then a
 * little-endian length or payload. It chooses the narrowest type that holds the value.
 */
#include "chart/engine/TypedValueWriter.h"

#include "chart/engine/Cp1252Text.h"

#include <limits>
#include <stdexcept>

namespace chart {

void TTypedValueWriter::writeType(TValueType type) { bytes_ += static_cast<char>(type); }

void TTypedValueWriter::writeLittleEndian(std::uint64_t value, int size) {
    // Emits the low byte first, then shifts: 0x1234 with size 2 gives 34 12.
    for (int i = 0; i < size; ++i, value >>= 8) bytes_ += static_cast<char>(value & 0xFF);
}

void TTypedValueWriter::WriteInteger(std::int32_t value) {
    if (value >= -128 && value <= 127) {
        writeType(TValueType::Int8);
        // Casting through the unsigned type keeps the two's-complement bits, so -1 is written as
        // FF.
        writeLittleEndian(static_cast<std::uint8_t>(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        writeType(TValueType::Int16);
        writeLittleEndian(static_cast<std::uint16_t>(value), 2);
    } else {
        writeType(TValueType::Int32);
        writeLittleEndian(static_cast<std::uint32_t>(value), 4);
    }
}

void TTypedValueWriter::WriteFloat(double value) {
    writeType(TValueType::Extended);
    unsigned char bytes[ExtendedSize];
    DoubleToExtendedBytes(value, bytes);
    bytes_.append(reinterpret_cast<const char*>(bytes), ExtendedSize);
}

void TTypedValueWriter::WriteString(std::string_view utf8) {
    // Lengths are read back as signed 4-byte values, so longer texts are refused here.
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("a text too long for a typed-value file");
    // Any byte beyond ASCII forces UTF-8, so the reader decodes it instead of treating it as 1252
    // text.
    if (!IsAscii(utf8)) {
        writeType(TValueType::Utf8String);
        writeLittleEndian(utf8.size(), 4);
    } else if (utf8.size() <= 255) {
        writeType(TValueType::String);
        writeLittleEndian(utf8.size(), 1);
    } else {
        writeType(TValueType::LongString);
        writeLittleEndian(utf8.size(), 4);
    }
    bytes_ += utf8;
}

}  // namespace chart
