#pragma once

#include "chart/engine/TypedValues.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Reads typed values from bytes held in memory, by the kind of value the
// caller wants:
//   integer  types 0x02, 0x03, 0x04, sign-extended;
//   float    0x05, 0x15, 0x13 or an integer type, narrowed to a double;
//   string   0x06 and 0x0C as 1252 text, 0x12 and 0x14 decoded and
//            narrowed to what 1252 holds; the result is UTF-8.
// Anything else, and data that ends inside a value, throws TReadError; a
// declared length is checked against what is left before anything is
// allocated.

namespace chart {

class TTypedValueReader {
public:
    // source names the data in messages (usually the file's path).
    TTypedValueReader(std::span<const char> bytes, std::string source);

    std::int32_t ReadInteger();
    double ReadFloat();
    std::string ReadString();

    std::size_t Position() const { return position_; }
    bool AtEnd() const { return position_ == bytes_.size(); }
    const std::string& Source() const { return source_; }

    // A read error at the byte where the current value began.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    std::uint8_t readType();
    // Little-endian payload of `size` bytes.
    std::uint64_t readUnsigned(std::size_t size);
    std::int32_t readIntegerOfType(std::uint8_t type);
    std::span<const char> readBytes(std::size_t count);
    std::size_t readLength();

    std::span<const char> bytes_;
    std::string source_;
    std::size_t position_ = 0;
    std::size_t valueStart_ = 0;
};

}  // namespace chart
