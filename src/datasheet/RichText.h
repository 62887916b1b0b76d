#pragma once

#include <functional>
#include <string>
#include <vector>

// Text boxes with <b> tags, wrapped at blanks and justified: every line of a
// paragraph but its last is stretched to the full width. Line breaks (CR LF
// or LF) end paragraphs; a break at the very end adds no line.

namespace datasheet {

struct TTextRun {
    std::string text;  // UTF-8
    bool bold = false;
    double x = 0;      // from the box's left edge, in the unit of the widths
};

struct TTextLine {
    std::vector<TTextRun> runs;
};

// Width of a text in the given weight, in any unit the caller chooses.
using TMeasure = std::function<double(const std::string& text, bool bold)>;

std::vector<TTextLine> LayoutRichText(const std::string& text, double width, const TMeasure& measure);

}  // namespace datasheet
