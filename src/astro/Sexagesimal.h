#pragma once

#include "astro/AngleMath.h"
#include "astro/NumberText.h"

#include <cstdint>
#include <string>
#include <string_view>

// Angles as sexagesimal records and texts: declinations and other degree
// values as "12° 05' 07''", right ascensions as "5h 07m 03.4s". Texts are
// UTF-8; the degree sign is U+00B0.

namespace astro {

// One sexagesimal angle. The sign is kept apart so "-0° 30'" is representable.
struct TSexagesimal {
    std::int32_t Whole = 0;    // degrees or hours; not negative after RadToDMS/RadToHMS
    std::int32_t Minutes = 0;  // 0–59 when valid
    Extended Seconds = 0;      // 0 ≤ seconds < 60 when valid
    std::int32_t Sign = 1;     // +1 or −1

    bool operator==(const TSexagesimal&) const = default;
};

// UTF-8 degree sign.
inline constexpr const char* DegreeSign = "\xC2\xB0";

// Precision codes of FormatDMS and FormatHMS.
enum : std::uint8_t {
    PrecisionMinutes = 0,   // whole units and minutes only
    PrecisionSeconds = 1,   // whole seconds
    PrecisionTenths = 2,    // seconds with one decimal
    PrecisionHundredths = 3 // seconds with two decimals
};

// No rounding: a value just below a whole minute gives seconds just below 60.
// An angle too large for a 32-bit count of degrees or hours saturates.
TSexagesimal RadToDMS(Extended radians);
TSexagesimal RadToHMS(Extended radians);

// Results are reduced to [−π, π]: 13h comes back as −11h.
Extended DMSToRad(const TSexagesimal& record);
Extended HMSToRad(const TSexagesimal& record);

// Precision codes above 3 are taken as 3.
std::string FormatDMS(TSexagesimal record, std::uint8_t precision);
std::string FormatHMS(TSexagesimal record, std::uint8_t precision);

// Both throw EConvertError for any text they cannot take.
TSexagesimal ParseDMS(const std::string& text);
// ParseDMS with a given decimal separator instead of the process-wide one.
TSexagesimal ParseDMS(const std::string& text, char decimalSeparator);
TSexagesimal ParseHMS(const std::string& text);

// A latitude or longitude as people write it, in signed degrees: "48.2",
// "48 12", "52 31.2", "52 31 12.5", "52°31'12\"", "52° 31' 12''", each with
// a sign or with the hemisphere's letter before or after it instead
// ("48°12'N", "16.37 E", "S 33 52"; the negative letter makes the value
// negative). Only the last part may have decimals, and any character of
// decimalMarks stands for the decimal point there. The letters are the two
// of the axis, positive first ('N', 'S' or 'E', 'W'), in either case; the
// other axis's letters are refused. The range is the caller's to check.
// Throws EConvertError for any text it cannot take.
Extended ParseGeographic(const std::string& text, std::string_view decimalMarks, char positive, char negative);

}  // namespace astro
