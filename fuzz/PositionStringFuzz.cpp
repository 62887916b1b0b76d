// Feeds arbitrary text to the position-string parsers. A text either fails
// with a conversion error or gives a record that converts to a finite angle
// and formats at every precision; nothing else may escape.

#include "astro/NumberText.h"
#include "astro/Sexagesimal.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void checkRecord(const astro::TSexagesimal& record, astro::Extended (*toRadians)(const astro::TSexagesimal&)) {
    const astro::Extended angle = toRadians(record);
    if (!std::isfinite(angle) || std::fabs(angle) > astro::Pi + 1e-15L) std::abort();
    for (std::uint8_t precision = 0; precision <= 3; ++precision) {
        if (astro::FormatDMS(record, precision).empty()) std::abort();
        if (astro::FormatHMS(record, precision).empty()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        checkRecord(astro::ParseDMS(text), astro::DMSToRad);
    } catch (const astro::EConvertError&) {
    }
    try {
        checkRecord(astro::ParseHMS(text), astro::HMSToRad);
    } catch (const astro::EConvertError&) {
    }
    return 0;
}
