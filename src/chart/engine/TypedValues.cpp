#include "chart/engine/TypedValues.h"

#include <cfloat>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>

namespace chart {

// long double is the x87 format on x86-64, so the bytes are copied as they
// are; the remaining bytes of the 16-byte object are padding.
static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= ExtendedSize,
              "the chart's data files need the 80-bit x87 long double");

namespace {

constexpr int ExtendedBias = 16383;
constexpr int DoubleBias = 1023;

// The conversion of a normal extended value well inside the double range,
// in integers: the 64-bit significand rounded to 53 bits, to nearest with
// ties to even, as the FPU rounds. Going through the FPU costs a stalled
// ten-byte load for every value, and faint.dat holds 600,000 of them.
// False for anything else (zero, denormals, unnormals, NaN, infinities and
// values near the ends of the double range), which the FPU converts.
bool convertedInIntegers(const unsigned char* bytes, double& result) {
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes, 8);
    const unsigned signAndExponent = static_cast<unsigned>(bytes[8]) | static_cast<unsigned>(bytes[9]) << 8;
    const int exponent = static_cast<int>(signAndExponent & 0x7FFF) - ExtendedBias;
    if (!(significand >> 63) || exponent < -1000 || exponent > 1000) return false;
    std::uint64_t kept = significand >> 11;  // 53 bits, the leading one included
    const std::uint64_t rest = significand & 0x7FF;
    int doubleExponent = exponent + DoubleBias;
    if (rest > 0x400 || (rest == 0x400 && (kept & 1))) {
        ++kept;
        if (kept >> 53) {
            kept >>= 1;
            ++doubleExponent;
        }
    }
    const std::uint64_t bits = static_cast<std::uint64_t>(signAndExponent >> 15) << 63 |
                               static_cast<std::uint64_t>(doubleExponent) << 52 | (kept & ((1ULL << 52) - 1));
    std::memcpy(&result, &bits, sizeof result);
    return true;
}

}  // namespace

double ExtendedBytesToDouble(const unsigned char* bytes) {
    double converted;
    if (convertedInIntegers(bytes, converted)) return converted;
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
