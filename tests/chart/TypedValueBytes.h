/*
 * Builds raw typed-value byte strings for tests by appending to one internal string through
 * chained calls. Each value is a type byte followed by its payload in little-endian order. The
 * named helpers cover the whole-number, floating-point and text forms. Callers take the bytes with
 * str() or through the string_view conversion, and a builder can keep growing after either.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Builds typed-value data byte by byte, in any of the forms a reader must
// accept, including those the chart's writer never produces.
class TypedValueBytes {
public:
    TypedValueBytes& type(std::uint8_t type) {
        bytes_ += static_cast<char>(type);
        return *this;
    }
    TypedValueBytes& raw(std::string_view bytes) {
        bytes_ += bytes;
        return *this;
    }
    // Appends the low size bytes of value, least significant first, and drops any higher bits:
    // little(0x1234, 2) adds 0x34 then 0x12.
    TypedValueBytes& little(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i, value >>= 8) bytes_ += static_cast<char>(value & 0xFF);
        return *this;
    }

    // The cast to the unsigned type of the same width keeps the two's-complement bits, so int8(-1)
    // writes 0x02, 0xFF.
    TypedValueBytes& int8(std::int8_t v) { return type(0x02).little(static_cast<std::uint8_t>(v), 1); }
    TypedValueBytes& int16(std::int16_t v) { return type(0x03).little(static_cast<std::uint16_t>(v), 2); }
    TypedValueBytes& int32(std::int32_t v) { return type(0x04).little(static_cast<std::uint32_t>(v), 4); }
    TypedValueBytes& int64(std::int64_t v) { return type(0x13).little(static_cast<std::uint64_t>(v), 8); }
    TypedValueBytes& float64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return type(0x15).little(bits, 8);
    }
    // Writes the ten bytes of the long double's in-memory form as they stand after the type byte,
    // with no length field.
    TypedValueBytes& extended(long double v) {
        char bytes[10];
        std::memcpy(bytes, &v, 10);
        return type(0x05).raw(std::string_view(bytes, 10));
    }
    // 8-bit text, given as its bytes.
    TypedValueBytes& shortString(std::string_view bytes) {
        // The length is stored in a single byte, so only the low byte of a longer size survives.
        return type(0x06).little(bytes.size(), 1).raw(bytes);
    }
    TypedValueBytes& longString(std::string_view bytes) {
        return type(0x0C).little(bytes.size(), 4).raw(bytes);
    }
    TypedValueBytes& utf8String(std::string_view utf8) { return type(0x14).little(utf8.size(), 4).raw(utf8); }
    // The count is in UTF-16 code units, not bytes, and each unit follows as two little-endian
    // bytes.
    TypedValueBytes& wideString(std::u16string_view text) {
        type(0x12).little(text.size(), 4);
        for (char16_t unit : text) little(unit, 2);
        return *this;
    }

    const std::string& str() const { return bytes_; }
    operator std::string_view() const { return bytes_; }

private:
    std::string bytes_;
};
