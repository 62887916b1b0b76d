#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

// The one limit on a document's title, for the window's PDF dialog and the
// command line alike: a title is a line to read, and the PDF library refuses
// texts of 65,535 bytes and more.

namespace datasheet {

inline constexpr std::size_t MaxTitleCharacters = 1000;

// Characters (code points) of a UTF-8 text.
inline std::size_t TitleCharacters(const std::string& utf8) {
    std::size_t count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Empty when the title may be used, else what is wrong with it.
inline std::string TitleProblem(const std::string& utf8) {
    const std::size_t count = TitleCharacters(utf8);
    if (count <= MaxTitleCharacters) return {};
    return "The document title has " + std::to_string(count) + " characters; a title may have at most " +
           std::to_string(MaxTitleCharacters) + ".";
}

// Throws std::invalid_argument with TitleProblem's text.
inline void CheckDocumentTitle(const std::string& utf8) {
    if (const std::string problem = TitleProblem(utf8); !problem.empty()) throw std::invalid_argument(problem);
}

}  // namespace datasheet
