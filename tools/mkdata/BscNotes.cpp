#include "mkdata/BscNotes.h"

#include "mkdata/FixedWidth.h"

#include <array>
#include <string_view>

namespace mkdata {

namespace {

constexpr std::array<std::string_view, 12> Categories = {
    "C", "D", "DYN", "G", "M", "N", "P", "R", "RV", "S", "SB", "VAR"};

}  // namespace

bool IsNoteCategory(const std::string& code) {
    for (std::string_view known : Categories)
        if (known == code) return true;
    return false;
}

std::vector<BscNote> readBscNotes(const std::filesystem::path& path) {
    std::vector<BscNote> notes;
    forEachLine(path, NotesLineLength, LineBytes::PrintableAscii, [&](const FixedWidthLine& line) {
        if (trimBlanks(line.raw()).empty()) return;
        BscNote note;
        note.line = line.number();
        const auto hr = line.integer(2, 5, "the HR number");
        if (!hr || *hr <= 0) line.fail("the HR number (bytes 2-5) is missing");
        const auto count = line.integer(6, 7, "the sequence number");
        if (!count || *count < 0) line.fail("the sequence number (bytes 6-7) is missing");
        note.hr = *hr;
        note.count = *count;

        // One line of the published file lacks the colon; the code is the
        // same without it.
        std::string_view category = trimBlanks(line.field(8, 11));
        if (!category.empty() && category.back() == ':') category.remove_suffix(1);
        note.category = std::string(category);
        if (!IsNoteCategory(note.category))
            line.fail("unknown remark category \"" + std::string(line.field(8, 11)) + "\" (bytes 8-11)");

        if (!line.blank(12, 12)) line.fail("byte 12, between the category and the text, must be blank");
        const std::string_view text = trimTrailingBlanks(line.field(13, static_cast<int>(NotesLineLength)));
        if (!text.empty()) note.text = std::string(text);
        notes.push_back(std::move(note));
    });
    return notes;
}

}  // namespace mkdata
