/*
 * Decodes typed values from a byte span. It keeps a read position and the start of the current
 * value, so every TReadError names the offset where the failing value began. Each public read
 * first takes the type byte through readType. It then dispatches on that byte to readBytes,
 * readUnsigned or readLength, each of which checks the remaining size before advancing.
 */
#include "chart/engine/TypedValueReader.h"

#include "chart/engine/Cp1252Text.h"

#include <cstdio>
#include <cstring>
#include <type_traits>
#include <string_view>

namespace chart {

namespace {

// Formats a type byte as two hex digits for messages, such as 0x07.
std::string typeName(std::uint8_t type) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", type);
    return text;
}

// Truncating to the unsigned type keeps the width, and converting to T gives the two's-complement
// value: 0xFF read as int8 gives -1.
template <typename T>
T signExtended(std::uint64_t bits) {
    using Unsigned = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<Unsigned>(bits));
}

}  // namespace

TTypedValueReader::TTypedValueReader(std::span<const char> bytes, std::string source)
    : bytes_(bytes), source_(std::move(source)) {}

void TTypedValueReader::Fail(const std::string& what) const {
    throw TReadError(source_ + ": read error at byte " + std::to_string(valueStart_) + ": " + what + ".");
}

// valueStart_ is set before the end check, so a missing type byte is reported at the offset where
// it was expected.
std::uint8_t TTypedValueReader::readType() {
    valueStart_ = position_;
    if (position_ >= bytes_.size()) Fail("the data ends where another value should follow");
    return static_cast<std::uint8_t>(bytes_[position_++]);
}

std::span<const char> TTypedValueReader::readBytes(std::size_t count) {
    // Compares against the count of bytes left rather than position_ + count, so a huge count
    // cannot wrap the sum.
    if (count > bytes_.size() - position_)
        Fail("the data ends inside a value (" + std::to_string(count) + " bytes wanted, " +
             std::to_string(bytes_.size() - position_) + " left)");
    const std::span<const char> part = bytes_.subspan(position_, count);
    position_ += count;
    return part;
}

std::uint64_t TTypedValueReader::readUnsigned(std::size_t size) {
    const std::span<const char> part = readBytes(size);
    std::uint64_t value = 0;
    // Builds from the last byte down, so the first byte ends up lowest: bytes 34 12 give 0x1234.
    for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(part[i]);
    return value;
}

// Accepts only Int8, Int16 and Int32. Int64 is refused here, though ReadFloat takes it.
std::int32_t TTypedValueReader::readIntegerOfType(std::uint8_t type) {
    switch (static_cast<TValueType>(type)) {
    case TValueType::Int8: return signExtended<std::int8_t>(readUnsigned(1));
    case TValueType::Int16: return signExtended<std::int16_t>(readUnsigned(2));
    case TValueType::Int32: return signExtended<std::int32_t>(readUnsigned(4));
    default: Fail("a whole number was expected, but the value has type " + typeName(type));
    }
}

std::int32_t TTypedValueReader::ReadInteger() { return readIntegerOfType(readType()); }

double TTypedValueReader::ReadFloat() {
    const std::uint8_t type = readType();
    switch (static_cast<TValueType>(type)) {
    case TValueType::Extended: {
        const std::span<const char> part = readBytes(ExtendedSize);
        return ExtendedBytesToDouble(reinterpret_cast<const unsigned char*>(part.data()));
    }
    case TValueType::Double: {
        // The eight payload bytes are assembled little-endian, then copied bit for bit into the
        // double.
        const std::uint64_t bits = readUnsigned(8);
        double value;
        static_assert(sizeof value == sizeof bits);
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    case TValueType::Int64: return static_cast<double>(signExtended<std::int64_t>(readUnsigned(8)));
    case TValueType::Int8:
    case TValueType::Int16:
    // The type byte is already consumed, so the integer read dispatches on it directly instead of
    // reading another.
    case TValueType::Int32: return readIntegerOfType(type);
    default: Fail("a number was expected, but the value has type " + typeName(type));
    }
}

// Read as signed, so FF FF FF FF is refused as -1 rather than taken as about four billion.
std::size_t TTypedValueReader::readLength() {
    const std::int32_t length = signExtended<std::int32_t>(readUnsigned(4));
    if (length < 0) Fail("a text of negative length " + std::to_string(length));
    return static_cast<std::size_t>(length);
}

std::string TTypedValueReader::ReadString() {
    const std::uint8_t type = readType();
    const auto text = [](std::span<const char> part) { return std::string_view(part.data(), part.size()); };
    switch (static_cast<TValueType>(type)) {
    // A short string's 1-byte length caps it at 255 bytes.
    case TValueType::String: return Cp1252ToUtf8(text(readBytes(readUnsigned(1))));
    case TValueType::LongString: return Cp1252ToUtf8(text(readBytes(readLength())));
    case TValueType::Utf8String: return NarrowUtf8(text(readBytes(readLength())));
    case TValueType::WideString: {
        const std::size_t units = readLength();
        // Checks the units against half of the bytes left before doubling, so 2 * units cannot
        // overflow.
        if (units > (bytes_.size() - position_) / 2)
            Fail("the data ends inside a text of " + std::to_string(units) + " UTF-16 code units");
        return NarrowUtf16Le(text(readBytes(2 * units)));
    }
    default: Fail("a text was expected, but the value has type " + typeName(type));
    }
}

}  // namespace chart
