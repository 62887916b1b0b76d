#pragma once

#include "astro/AngleMath.h"

#include <string>

// Instants as ISO 8601 texts in UTC, for what scripts read and write.

namespace astro {

// "2026-12-13T18:04:05Z", rounded to the whole second.
std::string FormatIsoUtc(Extended jdUT);

// "2026-12-13", "2026-12-13T18:04", "2026-12-13T18:04:05.5", each with an
// optional "Z" or offset "+01:00"/"-0330"; without one the text is UTC.
// Throws std::invalid_argument naming the text for anything else.
Extended ParseIsoTime(const std::string& text);

}  // namespace astro
