#pragma once

#include <string>
#include <string_view>

// Names of deep-sky objects as observers write them, where OpenNGC writes
// them as a database does.

namespace mkdata {

// The three-letter abbreviations of Greek letters before a constellation
// written out: "tet Car Cluster" → "theta Car Cluster", "lam Cen Nebula" →
// "lambda Cen Nebula". Code page 1252, which deepsky.dat keeps its texts
// in, has no Greek letters; the chart draws the letter itself.
std::string withGreekLettersWrittenOut(std::string_view names);

// The designation without a component suffix of the NASA/IPAC database:
// "NGC 4656 NED01" → "NGC 4656"; others unchanged.
std::string withoutComponentSuffix(std::string_view designation);

}  // namespace mkdata
