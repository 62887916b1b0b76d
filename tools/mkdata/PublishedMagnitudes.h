#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Our own table of published integrated visual magnitudes for deep-sky
// objects OpenNGC gives no V or B magnitude for (the Hyades, the Jewel Box
// …). Semicolon-separated with the header "Name;Magnitude;Source": the
// object's OpenNGC name ("C041", "NGC4755"), the magnitude, and where the
// value was published.

namespace mkdata {

struct PublishedMagnitude {
    std::string name;    // as OpenNGC spells it
    double magnitude = 0;
    std::string source;
    std::string file;    // for messages
    int line = 0;
};

// Throws SourceError naming file and line of a row without a name or source,
// with a magnitude that is not a number from -2 to 25, or that names an
// object a second time.
std::vector<PublishedMagnitude> readPublishedMagnitudes(const std::filesystem::path& path);

}  // namespace mkdata
