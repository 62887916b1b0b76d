#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Our own table of published integrated visual magnitudes of deep-sky
// objects: what observers' references give, which goes before OpenNGC's
// values (OpenNGC's V is in places no visual magnitude at all: corrected for
// reddening, or fainter than B). Semicolon-separated with the header
// "Name;Designation;Magnitude;Source": the object's name in the sources
// ("C041", "NGC4755", or a name of the table of added objects), its Messier
// or Caldwell number ("M 31", "C 41") or nothing, the magnitude, and where
// the value was published.

namespace mkdata {

struct PublishedMagnitude {
    std::string name;         // as the sources spell it
    std::string designation;  // "M 31", "C 14"; empty when the object has neither
    double magnitude = 0;
    std::string source;
    std::string file;  // for messages
    int line = 0;
};

// "M 1".."M 110" and "C 1".."C 109", the numbers of the two observers'
// lists; anything else is not such a designation.
bool isMessierOrCaldwell(const std::string& designation);

// Throws SourceError naming file and line of a row without a name or source,
// with a magnitude that is not a number from -2 to 25, a designation that
// is no Messier or Caldwell number, or that names an object a second time.
std::vector<PublishedMagnitude> readPublishedMagnitudes(const std::filesystem::path& path);

}  // namespace mkdata
