#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Reader of the catalogue's remarks (bsc5/notes): bytes 2-5 HR number, 6-7
// sequence number within the star and category, 8-11 category code and
// colon, 13-132 text.

namespace mkdata {

inline constexpr std::size_t NotesLineLength = 132;

struct BscNote {
    int line = 0;                     // in the notes file, for messages
    long long hr = 0;
    long long count = 0;
    std::string category;             // without its colon: "C", "DYN", "VAR" ...
    std::optional<std::string> text;  // leading blanks kept: some lines are table rows
};

// Known category codes.
bool IsNoteCategory(const std::string& code);

// Lines in file order. Throws SourceError naming the file and line of the
// first malformed one.
std::vector<BscNote> readBscNotes(const std::filesystem::path& path);

}  // namespace mkdata
