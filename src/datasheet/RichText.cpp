/*
 * Lays out rich text in three steps. Text is split into paragraphs at line breaks, and each
 * paragraph into words made of bold and regular parts. Every part is then measured once with the
 * caller's function. Words are packed greedily into lines no wider than the box, and every full
 * line is stretched to the box width while each paragraph's last line keeps plain spaces.
 */
#include "datasheet/RichText.h"

#include <algorithm>

namespace datasheet {

namespace {

// partWidths is filled by LayoutRichText in step with parts, and width is their sum; placeLine
// needs both.
struct TWord {
    std::vector<TTextRun> parts;
    std::vector<double> partWidths;
    double width = 0;
};

// Splits one paragraph into words of bold and regular parts; the bold state
// carries over from the paragraph before, as in a rich-text box.
std::vector<TWord> splitWords(const std::string& paragraph, bool& bold) {
    std::vector<TWord> words;
    TWord word;
    auto addChar = [&](char c) {
        // A tag inside a word starts a new part without ending the word, so "re<b>d</b>" is one
        // word with parts "re" and bold "d".
        if (word.parts.empty() || word.parts.back().bold != bold) word.parts.push_back({{}, bold, 0});
        word.parts.back().text += c;
    };
    auto endWord = [&] {
        if (!word.parts.empty()) words.push_back(std::move(word));
        word = {};
    };
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        // With the loop's own increment, i += 2 skips the whole three-character tag.
        if (paragraph.compare(i, 3, "<b>") == 0 || paragraph.compare(i, 3, "<B>") == 0) {
            bold = true;
            i += 2;
        } else if (paragraph.compare(i, 4, "</b>") == 0 || paragraph.compare(i, 4, "</B>") == 0) {
            bold = false;
            i += 3;
        } else if (paragraph[i] == ' ' || paragraph[i] == '\t') {
            endWord();
        } else {
            addChar(paragraph[i]);
        }
    }
    endWord();
    return words;
}

std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> paragraphs;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR of CR LF is skipped so that the pair makes one break, not two.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n' || text[i] == '\r') {
            paragraphs.push_back(std::move(current));
            current.clear();
        } else {
            current += text[i];
        }
    }
    // A break at the very end leaves current empty and adds no paragraph, so "a\n" gives one
    // paragraph while "a\n\nb" gives three with an empty middle one.
    if (!current.empty() || paragraphs.empty()) paragraphs.push_back(std::move(current));
    if (text.empty()) paragraphs.clear();
    return paragraphs;
}

TTextLine placeLine(std::vector<TWord>& words, double gap) {
    TTextLine line;
    double x = 0;
    for (TWord& word : words) {
        double partX = x;
        for (std::size_t i = 0; i < word.parts.size(); ++i) {
            word.parts[i].x = partX;
            partX += word.partWidths[i];
            line.runs.push_back(std::move(word.parts[i]));
        }
        // The gap goes after every word, including the last, but nothing reads the x that follows
        // it.
        x += word.width + gap;
    }
    return line;
}

}  // namespace

std::vector<TTextLine> LayoutRichText(const std::string& text, double width, const TMeasure& measure) {
    std::vector<TTextLine> lines;
    const double space = measure(" ", false);
    bool bold = false;
    for (const std::string& paragraph : splitParagraphs(text)) {
        std::vector<TWord> words = splitWords(paragraph, bold);
        // An empty or all-blank paragraph still takes one empty line.
        if (words.empty()) {
            lines.emplace_back();
            continue;
        }
        for (TWord& word : words) {
            for (const TTextRun& part : word.parts) {
                word.partWidths.push_back(measure(part.text, part.bold));
                word.width += word.partWidths.back();
            }
        }

        std::vector<TWord> pending;
        double used = 0;
        for (TWord& word : words) {
            const double needed = pending.empty() ? word.width : used + space + word.width;
            // The first word of a line is always taken, so a word wider than the box gets a line
            // of its own.
            if (!pending.empty() && needed > width) {
                double wordsWidth = 0;
                for (const TWord& w : pending) wordsWidth += w.width;
                // Example: box 100, space 5, words 40 and 40 pending when a third comes. The gap
                // is (100 - 80) / 1 = 20, so the second word ends exactly at 100.
                const double gap = pending.size() > 1
                                       ? std::max(space, (width - wordsWidth) / static_cast<double>(pending.size() - 1))
                                       : space;
                lines.push_back(placeLine(pending, gap));
                pending.clear();
                used = word.width;
            } else {
                used = needed;
            }
            pending.push_back(std::move(word));
        }
        // The paragraph's last line uses plain spaces and is not stretched.
        lines.push_back(placeLine(pending, space));
    }
    return lines;
}

}  // namespace datasheet
