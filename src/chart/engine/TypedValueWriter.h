#pragma once

#include "chart/engine/TypedValues.h"

#include <cstdint>
#include <string>
#include <string_view>

// Writes typed values into a byte buffer, always in the narrowest form:
//   integer  0x02 within −128..127, else 0x03 within −32768..32767, else 0x04;
//   float    0x05, the double widened to 80 bits;
//   string   0x14 (UTF-8) when the text holds anything beyond 7-bit ASCII,
//            else 0x06 up to 255 bytes, else 0x0C.
// Texts are given as UTF-8.

namespace chart {

class TTypedValueWriter {
public:
    void WriteInteger(std::int32_t value);
    void WriteFloat(double value);
    void WriteString(std::string_view utf8);

    const std::string& Bytes() const { return bytes_; }

private:
    void writeType(TValueType type);
    void writeLittleEndian(std::uint64_t value, int size);

    std::string bytes_;
};

}  // namespace chart
