#pragma once

#include <cstdint>
#include <stdexcept>

// The chart's data files are flat sequences of typed values: one type byte,
// then its payload, multi-byte numbers little-endian. These are the type
// bytes and the 80-bit float conversions both directions share.

namespace chart {

enum class TValueType : std::uint8_t {
    Int8 = 0x02,
    Int16 = 0x03,
    Int32 = 0x04,
    Extended = 0x05,      // x87 80-bit: 64-bit significand, then sign and exponent
    String = 0x06,        // 1-byte length, 8-bit text
    LongString = 0x0C,    // 4-byte length, 8-bit text
    WideString = 0x12,    // 4-byte count of UTF-16 code units, UTF-16LE
    Int64 = 0x13,
    Utf8String = 0x14,    // 4-byte length, UTF-8
    Double = 0x15,        // IEEE 754 double
};

inline constexpr int ExtendedSize = 10;

// A value of the wrong type, a length that does not fit, or the end of the
// data in the middle of a value. The message names the source and the byte
// offset and reads well in a message box.
class TReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The ten bytes of an 80-bit extended float as a double: the exact value
// where it fits, ±infinity beyond the double range, NaN for NaNs and for
// the encodings the x87 format leaves invalid.
double ExtendedBytesToDouble(const unsigned char* bytes);

// The double widened to 80 bits, exactly.
void DoubleToExtendedBytes(double value, unsigned char* bytes);

}  // namespace chart
