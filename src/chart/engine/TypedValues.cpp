#include "chart/engine/TypedValues.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace chart {

// long double is the x87 format on x86-64, so the bytes are copied as they
// are; the remaining bytes of the 16-byte object are padding.
static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= ExtendedSize,
              "the chart's data files need the 80-bit x87 long double");

double ExtendedBytesToDouble(const unsigned char* bytes) {
    long double value = 0;
    std::memcpy(&value, bytes, ExtendedSize);
    if (std::isnan(value)) return std::numeric_limits<double>::quiet_NaN();
    // Out of the double range the conversion is not defined by the language.
    if (value > static_cast<long double>(DBL_MAX)) return std::numeric_limits<double>::infinity();
    if (value < -static_cast<long double>(DBL_MAX)) return -std::numeric_limits<double>::infinity();
    return static_cast<double>(value);
}

void DoubleToExtendedBytes(double value, unsigned char* bytes) {
    const long double wide = value;
    std::memcpy(bytes, &wide, ExtendedSize);
}

}  // namespace chart
