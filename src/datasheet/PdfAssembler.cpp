/*
 * Joins several PDF documents into one, streaming the result to a sink. Append reads a document
 * through its cross-reference table and collects its pages from the page tree. It gives every kept
 * object a new number in the joint numbering, rewrites the references and writes the objects while
 * recording their offsets. Objects 1 to 3 are held back for the catalogue, the page tree and the
 * outlines, which Finish writes together with the cross-reference table and the trailer. Fonts and
 * graphics states that refer to nothing are shared across documents. The expected order is any
 * number of Append and AddOutline calls, then Finish once. Writes are buffered in 64 KiB; a failed
 * sink makes every later write do nothing, and Finish then returns false.
 */
#include "datasheet/PdfAssembler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace datasheet {

namespace {

// The joint document's own objects; appended objects come after them.
constexpr int CatalogObject = 1;
constexpr int PageTreeObject = 2;
constexpr int OutlinesObject = 3;
// 65536 bytes are collected before handing them to the sink; writes at least this large bypass the
// buffer.
constexpr std::size_t BufferSize = 1 << 16;

// Every reading error becomes a runtime_error with this message, so Append either succeeds or
// throws.
[[noreturn]] void damaged(const std::string& what) {
    throw std::runtime_error("A page of the document could not be read back to be joined (" + what + ").");
}

// ---- Reading a PDF document's objects ------------------------------------

enum class TTokenKind { Number, Name, String, HexString, DictOpen, DictClose, ArrayOpen, ArrayClose, Keyword };

// Byte offsets into the whole text, half-open: [begin, end).
struct TToken {
    TTokenKind kind;
    std::size_t begin;
    std::size_t end;
};

// These are PDF's white-space characters, the NUL byte among them.
bool isWhite(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
// NUL is excluded explicitly because strchr would otherwise match the string's terminator.
bool isDelimiter(char c) { return c != '\0' && std::strchr("()<>[]{}/%", c) != nullptr; }

// The tokens of PDF syntax from a position on; strings are single tokens,
// so nothing inside them is taken for anything else.
class TLexer {
public:
    TLexer(std::string_view text, std::size_t position) : text_(text), pos_(position) {}

    // Returns nullopt at the end of the text. "<<" and ">>" are checked before a single '<', so a
    // dictionary is never taken for a hexadecimal string. A hexadecimal string ends at the first
    // '>'. A name runs to the next white space or delimiter. Any other run is a Number if it holds
    // only digits, signs and dots, and a Keyword otherwise.
    std::optional<TToken> Next() {
        skipWhiteAndComments();
        if (pos_ >= text_.size()) return std::nullopt;
        const std::size_t begin = pos_;
        const char c = text_[pos_];
        if (c == '(') return TToken{TTokenKind::String, begin, endOfString()};
        if (c == '<' && peek(1) == '<') return TToken{TTokenKind::DictOpen, begin, pos_ += 2};
        if (c == '>' && peek(1) == '>') return TToken{TTokenKind::DictClose, begin, pos_ += 2};
        if (c == '<') {
            const std::size_t close = text_.find('>', pos_);
            if (close == std::string_view::npos) damaged("an unclosed hexadecimal string");
            return TToken{TTokenKind::HexString, begin, pos_ = close + 1};
        }
        if (c == '[') return TToken{TTokenKind::ArrayOpen, begin, ++pos_};
        if (c == ']') return TToken{TTokenKind::ArrayClose, begin, ++pos_};
        if (c == '/') {
            ++pos_;
            skipRegular();
            return TToken{TTokenKind::Name, begin, pos_};
        }
        skipRegular();
        // An empty run means a delimiter this lexer does not open, such as ')' or '{', where a
        // token should begin.
        if (pos_ == begin) damaged(std::string("an unexpected '") + c + "'");
        const std::string_view word = text_.substr(begin, pos_ - begin);
        // For example, "-3.5" is a Number and "R" or "obj" is a Keyword; numberOf later rejects
        // "3.5" as an object number.
        const bool number = word.find_first_not_of("0123456789+-.") == std::string_view::npos;
        return TToken{number ? TTokenKind::Number : TTokenKind::Keyword, begin, pos_};
    }

private:
    // Reading past the end gives '\0', which matches none of the characters tested.
    char peek(std::size_t ahead) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

    void skipWhiteAndComments() {
        while (pos_ < text_.size()) {
            if (isWhite(text_[pos_])) {
                ++pos_;
            } else if (text_[pos_] == '%') {
                while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
            } else {
                break;
            }
        }
    }

    void skipRegular() {
        while (pos_ < text_.size() && !isWhite(text_[pos_]) && !isDelimiter(text_[pos_])) ++pos_;
    }

    // Balanced parentheses belong to the string; a backslash escapes the next byte.
    std::size_t endOfString() {
        // Starts on the opening '(' itself, so the first byte raises depth to 1. For "(a(b)c)" the
        // depth goes 1, 2, 1, 0, and the position just past the last ')' is returned. A backslash
        // skips the next byte, so "\)" never closes the string.
        int depth = 0;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '\\') ++pos_;
            else if (c == '(') ++depth;
            else if (c == ')' && --depth == 0) return pos_;
        }
        damaged("an unclosed string");
    }

    std::string_view text_;
    std::size_t pos_;
};

std::string_view textOf(std::string_view pdf, const TToken& token) {
    return pdf.substr(token.begin, token.end - token.begin);
}

// strtol must use the whole token, so "1.5" is rejected. Values below 0 or above 100000000 are
// refused as well. That bound holds for object numbers, counts and byte offsets alike, since all
// are read through here.
int numberOf(std::string_view pdf, const TToken& token) {
    if (token.kind != TTokenKind::Number) damaged("a number was expected");
    const std::string text(textOf(pdf, token));
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < 0 || value > 100000000) damaged("an object number out of range");
    return static_cast<int>(value);
}

// A reference is the three tokens "number number R"; i points at the object number.
bool isReference(std::string_view pdf, const std::vector<TToken>& tokens, std::size_t i) {
    return i + 2 < tokens.size() && tokens[i].kind == TTokenKind::Number &&
           tokens[i + 1].kind == TTokenKind::Number && tokens[i + 2].kind == TTokenKind::Keyword &&
           textOf(pdf, tokens[i + 2]) == "R";
}

// One object of the document: the tokens of its value, and where the rest
// (a stream and "endobj") begins and the object ends.
struct TObject {
    // The value's tokens, from just after "obj" up to "stream" or "endobj"; stream data is never
    // tokenized.
    std::vector<TToken> value;
    std::size_t valueBegin = 0;
    std::size_t restBegin = 0;
    std::size_t end = 0;
};

// The value of `key` in the object's dictionary: the index of its first token.
std::optional<std::size_t> valueOf(std::string_view pdf, const TObject& object, std::string_view key) {
    // Depth 1 is the object's outer dictionary, so keys of nested dictionaries and arrays are not
    // matched. The index returned is that of the token after the key.
    int depth = 0;
    for (std::size_t i = 0; i < object.value.size(); ++i) {
        const TToken& token = object.value[i];
        if (token.kind == TTokenKind::DictOpen || token.kind == TTokenKind::ArrayOpen) ++depth;
        else if (token.kind == TTokenKind::DictClose || token.kind == TTokenKind::ArrayClose) --depth;
        else if (depth == 1 && token.kind == TTokenKind::Name && textOf(pdf, token) == key &&
                 i + 1 < object.value.size())
            return i + 1;
    }
    return std::nullopt;
}

std::optional<int> referenceOf(std::string_view pdf, const TObject& object, std::string_view key) {
    // Nullopt when the key is absent or its value is a direct object rather than a reference.
    const std::optional<std::size_t> at = valueOf(pdf, object, key);
    if (!at || !isReference(pdf, object.value, *at)) return std::nullopt;
    return numberOf(pdf, object.value[*at]);
}

// The document as its cross-reference table describes it.
class TSourceDocument {
public:
    // Reads every object once.
    explicit TSourceDocument(std::string_view pdf) : pdf_(pdf) {
        // Reads the table, then the trailer, then parses each in-use object once, in increasing
        // order of number.
        if (pdf_.substr(0, 5) != "%PDF-") damaged("no PDF header");
        readCrossReferences();
        readTrailer();
        for (const auto& [number, offset] : offsets_) objects_.emplace(number, parse(number, offset));
    }

    std::string_view Bytes() const { return pdf_; }
    int Root() const { return root_; }
    int Information() const { return information_; }
    // Where the first object begins.
    std::size_t FirstOffset() const { return offsets_.empty() ? 0 : offsets_.begin()->second; }
    // Every object in use, in increasing order of number.
    const std::map<int, TObject>& Objects() const { return objects_; }

    const TObject& Object(int number) const {
        const auto found = objects_.find(number);
        // Any reference to an object the table does not list ends the join with an error.
        if (found == objects_.end()) damaged("object " + std::to_string(number) + " is missing");
        return found->second;
    }

private:
    TObject parse(int number, std::size_t offset) const {
        TObject object;
        // An object ends where the next larger recorded offset begins. With objects at 15, 120 and
        // 400 and the table at 900, the object at 120 ends at 400. The lexer is cut there, so it
        // can never read into the following object.
        const auto next = std::upper_bound(ends_.begin(), ends_.end(), offset);
        object.end = next == ends_.end() ? pdf_.size() : *next;
        TLexer lexer(pdf_.substr(0, object.end), offset);
        const std::optional<TToken> n = lexer.Next(), g = lexer.Next(), obj = lexer.Next();
        // The header must be "number generation obj" with the number the table gave.
        if (!n || !g || !obj || numberOf(pdf_, *n) != number || textOf(pdf_, *obj) != "obj")
            damaged("object " + std::to_string(number) + " is not where the table says");
        object.valueBegin = obj->end;
        while (const std::optional<TToken> token = lexer.Next()) {
            const std::string_view word = textOf(pdf_, *token);
            if (token->kind == TTokenKind::Keyword && (word == "stream" || word == "endobj")) {
                object.restBegin = token->begin;
                const std::string_view rest = pdf_.substr(object.restBegin, object.end - object.restBegin);
                // Stream data is not scanned, but "endobj" must still appear before the object's
                // end.
                if (rest.find("endobj") == std::string_view::npos)
                    damaged("object " + std::to_string(number) + " has no end");
                return object;
            }
            object.value.push_back(*token);
        }
        damaged("object " + std::to_string(number) + " has no end");
    }

    // The last "startxref" gives the table's offset, and only a table that begins with "xref" is
    // accepted. Each subsection is "first count" followed by count entries of offset, generation
    // and kind. Only entries of kind "n" are recorded; free entries are skipped. Reading stops at
    // "trailer".
    void readCrossReferences() {
        const std::size_t startxref = pdf_.rfind("startxref");
        if (startxref == std::string_view::npos) damaged("no cross-reference table");
        TLexer lexer(pdf_, startxref + 9);
        const std::optional<TToken> at = lexer.Next();
        if (!at) damaged("no cross-reference table");
        table_ = static_cast<std::size_t>(numberOf(pdf_, *at));
        if (table_ >= pdf_.size() || pdf_.substr(table_, 4) != "xref") damaged("no cross-reference table");
        TLexer entries(pdf_, table_ + 4);
        for (;;) {
            const std::optional<TToken> first = entries.Next();
            if (!first) damaged("the cross-reference table ends early");
            if (textOf(pdf_, *first) == "trailer") {
                trailer_ = first->end;
                break;
            }
            const std::optional<TToken> count = entries.Next();
            if (!count) damaged("the cross-reference table ends early");
            const int start = numberOf(pdf_, *first), n = numberOf(pdf_, *count);
            for (int i = 0; i < n; ++i) {
                const std::optional<TToken> offset = entries.Next(), generation = entries.Next(), kind = entries.Next();
                if (!offset || !generation || !kind) damaged("the cross-reference table ends early");
                if (textOf(pdf_, *kind) != "n") continue;
                const auto place = static_cast<std::size_t>(numberOf(pdf_, *offset));
                // Every object must lie before the table, since the table's offset closes the last
                // object.
                if (place >= table_) damaged("an object lies outside the document");
                offsets_[start + i] = place;
                ends_.push_back(place);
            }
        }
        // The table's offset is added as the end of the last object, and the sorted list serves
        // parse's upper_bound.
        ends_.push_back(table_);
        std::sort(ends_.begin(), ends_.end());
    }

    // Tokens are gathered from just after "trailer" until the outermost dictionary closes. /Root
    // is required; /Info is optional, and 0 stands for none.
    void readTrailer() {
        TObject trailer;
        TLexer lexer(pdf_, trailer_);
        int depth = 0;
        while (const std::optional<TToken> token = lexer.Next()) {
            trailer.value.push_back(*token);
            if (token->kind == TTokenKind::DictOpen) ++depth;
            if (token->kind == TTokenKind::DictClose && --depth == 0) break;
        }
        const std::optional<int> root = referenceOf(pdf_, trailer, "/Root");
        if (!root) damaged("no catalogue");
        root_ = *root;
        information_ = referenceOf(pdf_, trailer, "/Info").value_or(0);
    }

    std::string_view pdf_;
    std::map<int, std::size_t> offsets_;
    std::map<int, TObject> objects_;
    std::vector<std::size_t> ends_;  // every object's offset and the table's, sorted
    std::size_t table_ = 0;
    std::size_t trailer_ = 0;
    int root_ = 0;
    int information_ = 0;
};

bool isPageTree(std::string_view pdf, const TObject& object) {
    // A node counts as a page tree when its /Type is /Pages; any other kid is taken to be a page.
    const std::optional<std::size_t> type = valueOf(pdf, object, "/Type");
    return type && textOf(pdf, object.value[*type]) == "/Pages";
}

// The pages under a page-tree node in order, and the nodes themselves.
void collectPages(const TSourceDocument& source, int node, std::vector<int>& pages, std::vector<int>& nodes,
                  int depth = 0) {
    // Recursion past 32 levels throws, so a tree that refers back to itself ends in an error
    // instead of endless recursion.
    if (depth > 32) damaged("the page tree is too deep");
    nodes.push_back(node);
    const std::string_view pdf = source.Bytes();
    const TObject& tree = source.Object(node);
    const std::optional<std::size_t> kids = valueOf(pdf, tree, "/Kids");
    if (!kids || tree.value[*kids].kind != TTokenKind::ArrayOpen) damaged("a page tree without pages");
    // Kids are walked three tokens at a time, "n g R", up to the closing ']'. Every node, the root
    // included, goes into nodes, and leaf pages go into pages in document order.
    for (std::size_t i = *kids + 1; i < tree.value.size() && tree.value[i].kind != TTokenKind::ArrayClose; i += 3) {
        if (!isReference(pdf, tree.value, i)) damaged("a page tree entry that is not a reference");
        const int kid = numberOf(pdf, tree.value[i]);
        if (isPageTree(pdf, source.Object(kid))) collectPages(source, kid, pages, nodes, depth + 1);
        else pages.push_back(kid);
    }
}

// Fonts and graphics states that refer to nothing are the same in every
// sheet: one copy serves them all. The key is the object's text, or none
// for an object that is not such a resource.
std::optional<std::string> sharedResourceKey(std::string_view pdf, const TObject& object) {
    // Only objects without a stream qualify. The key is the value's exact text, so two documents
    // with byte-identical font dictionaries share one written object.
    if (pdf.substr(object.restBegin, 6) != "endobj") return std::nullopt;
    for (std::size_t i = 0; i < object.value.size(); ++i)
        if (isReference(pdf, object.value, i)) return std::nullopt;
    const std::optional<std::size_t> type = valueOf(pdf, object, "/Type");
    if (!type) return std::nullopt;
    const std::string_view kind = textOf(pdf, object.value[*type]);
    if (kind != "/Font" && kind != "/ExtGState") return std::nullopt;
    return std::string(pdf.substr(object.valueBegin, object.restBegin - object.valueBegin));
}

// Parentheses and backslashes get a backslash, and bytes outside printable ASCII become
// three-digit octal escapes. For example, a newline becomes \012 and byte 0xE9 becomes \351.
std::string literalString(std::string_view bytes) {
    std::string text = "(";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20 || byte > 0x7E) {
            char escaped[5];
            // Five bytes hold the backslash, three digits and the terminating NUL.
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text + ")";
}

// Every object of the joint document is written with generation 0.
std::string reference(int number) { return std::to_string(number) + " 0 R"; }

}  // namespace

// Index 0 is the free entry of the table and 1 to 3 are reserved, so the first newObject returns
// 4.
TPdfAssembler::TPdfAssembler(TSink sink) : sink_(std::move(sink)), offsets_(OutlinesObject + 1, 0) {
    buffer_.reserve(BufferSize);
}

int TPdfAssembler::newObject() {
    // The number is the new index; its offset stays 0 until beginObject records it.
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size()) - 1;
}

void TPdfAssembler::beginObject(int number) {
    // The offset is the count of bytes written so far, which equals the object's position in the
    // output because written_ also counts bytes still in the buffer.
    offsets_[static_cast<std::size_t>(number)] = written_;
    write(std::to_string(number) + " 0 obj\n");
}

// After a failure nothing more is counted or sent. The buffer is flushed before an overflow, and
// large writes go straight to the sink after that flush, so byte order is kept.
void TPdfAssembler::write(std::string_view bytes) {
    if (failed_) return;
    written_ += static_cast<long long>(bytes.size());
    if (buffer_.size() + bytes.size() > BufferSize) flush();
    if (bytes.size() >= BufferSize) {
        failed_ = !sink_(bytes.data(), bytes.size());
        return;
    }
    buffer_.append(bytes);
}

void TPdfAssembler::flush() {
    // The sink's false result sticks in failed_. The buffer is cleared either way, so failed data
    // is never resent.
    if (!failed_ && !buffer_.empty()) failed_ = !sink_(buffer_.data(), buffer_.size());
    buffer_.clear();
}

std::vector<int> TPdfAssembler::Append(std::string_view pdf, bool keepInformation) {
    const TSourceDocument source(pdf);
    std::vector<int> pages, trees;
    const TObject& catalog = source.Object(source.Root());
    const std::optional<int> pageTree = referenceOf(pdf, catalog, "/Pages");
    if (!pageTree) damaged("a catalogue without pages");
    collectPages(source, *pageTree, pages, trees);

    // The catalogue and the page tree are left out, the page tree's
    // place taken by the joint one; so is the information unless kept.
    const bool keep = keepInformation && information_ == 0 && source.Information() != 0;
    std::unordered_map<int, int> numbers;
    std::unordered_set<int> written;  // resources of an earlier document, not written again
    // Every page-tree node maps to the joint page tree. Pages' /Parent references therefore point
    // at object 2, and the nodes themselves are never written.
    for (const int tree : trees) numbers[tree] = PageTreeObject;
    for (const auto& [number, object] : source.Objects()) {
        // The catalogue, the tree nodes and any information not kept get no number, so a kept
        // object that refers to one of them makes the join throw.
        const bool left = number == source.Root() || numbers.count(number) != 0 ||
                          (number == source.Information() && !keep);
        if (left) continue;
        if (const std::optional<std::string> key = sharedResourceKey(pdf, object)) {
            // The first object with a key gets a new number and is written. Later ones, in this or
            // a later document, map to it and are marked so they are skipped.
            const auto [shared, added] = sharedResources_.try_emplace(*key, 0);
            if (!added) {
                numbers[number] = shared->second;
                written.insert(number);
                continue;
            }
            shared->second = numbers[number] = newObject();
            continue;
        }
        numbers[number] = newObject();
    }
    // The kept information object's joint number goes into the trailer's /Info.
    if (keep) information_ = numbers.at(source.Information());

    if (!headerWritten_) {
        // The first document's header: its version and the line of
        // high bytes that marks the file as binary.
        const std::size_t first = source.FirstOffset();
        // The end of the second line. The bytes copied run to that point or to the first object's
        // offset, whichever comes first: for example "%PDF-1.7", then the binary-marker line.
        const std::size_t line = pdf.find('\n', pdf.find('\n') + 1);
        write(pdf.substr(0, std::min(first, line == std::string_view::npos ? first : line + 1)));
        headerWritten_ = true;
    }
    // Copies each written object from after its "obj" to its end, which includes any stream and
    // "endobj", under its joint number.
    for (const auto& [number, object] : source.Objects()) {
        const auto mapped = numbers.find(number);
        if (mapped == numbers.end() || mapped->second == PageTreeObject || written.count(number) != 0) continue;
        beginObject(mapped->second);
        std::size_t copied = object.valueBegin;
        for (std::size_t i = 0; i < object.value.size(); ++i) {
            if (!isReference(pdf, object.value, i)) continue;
            // Only the object number is replaced; the generation and "R" are copied with the
            // following text. For example, "/Parent 5 0 R" with 5 mapped to the page tree becomes
            // "/Parent 2 0 R".
            const auto target = numbers.find(numberOf(pdf, object.value[i]));
            if (target == numbers.end()) damaged("a reference to an object it does not have");
            write(pdf.substr(copied, object.value[i].begin - copied));
            write(std::to_string(target->second));
            copied = object.value[i].end;
            // Skips the generation and "R" tokens of the reference just handled.
            i += 2;
        }
        write(pdf.substr(copied, object.end - copied));
    }
    // The pages, now in joint numbers, join the page tree in order and are returned for
    // AddOutline.
    for (int& page : pages) page = numbers.at(page);
    pages_.insert(pages_.end(), pages.begin(), pages.end());
    return pages;
}

// page must be a joint object number, such as one returned by Append.
void TPdfAssembler::AddOutline(std::string title, int page) { outlines_.push_back({std::move(title), page}); }

bool TPdfAssembler::Finish() {
    // With nothing appended, a header of its own is written, so the output is still a complete
    // document.
    if (!headerWritten_) write("%PDF-1.6\n%\xB7\xBE\xAD\xAA\n");
    beginObject(PageTreeObject);
    write("<<\n/Type /Pages\n/Kids [ ");
    for (const int page : pages_) write(reference(page) + " ");
    write("]\n/Count " + std::to_string(pages_.size()) + "\n>>\nendobj\n");

    // The outline items are numbered consecutively from here, so Prev and Next follow
    // arithmetically. With 10 numbers in use and 3 items, the items are 10, 11 and 12, and item 11
    // has Prev 10 and Next 12.
    const int firstItem = static_cast<int>(offsets_.size());
    const int items = static_cast<int>(outlines_.size());
    beginObject(OutlinesObject);
    write("<<\n/Type /Outlines\n");
    if (items > 0)
        write("/First " + reference(firstItem) + "\n/Last " + reference(firstItem + items - 1) + "\n/Count " +
              std::to_string(items) + "\n");
    write(">>\nendobj\n");
    for (int k = 0; k < items; ++k) {
        const TOutline& outline = outlines_[static_cast<std::size_t>(k)];
        beginObject(newObject());
        write("<<\n/Title " + literalString(outline.title) + "\n/Parent " + reference(OutlinesObject) + "\n");
        if (k > 0) write("/Prev " + reference(firstItem + k - 1) + "\n");
        if (k + 1 < items) write("/Next " + reference(firstItem + k + 1) + "\n");
        write("/Dest [ " + reference(outline.page) + " /Fit ]\n>>\nendobj\n");
    }

    beginObject(CatalogObject);
    write("<<\n/Type /Catalog\n/Pages " + reference(PageTreeObject) +
          "\n/ViewerPreferences <<\n/PrintScaling /None\n>>\n");
    // The viewer opens with the bookmarks shown only when there are any.
    if (items > 0) write("/PageMode /UseOutlines\n");
    write("/Outlines " + reference(OutlinesObject) + "\n>>\nendobj\n");

    // The table starts after every byte written so far, which startxref then points to.
    const long long table = written_;
    // One subsection covers numbers 0 to size-1, and entry 0 heads the free list. Each entry is 20
    // bytes: a 10-digit offset, a space, generation 00000, a space, "n" and CR LF.
    write("xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f\r\n");
    for (std::size_t n = 1; n < offsets_.size(); ++n) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010lld 00000 n\r\n", offsets_[n]);
        write(entry);
    }
    write("trailer\n<<\n/Root " + reference(CatalogObject) + "\n");
    if (information_ != 0) write("/Info " + reference(information_) + "\n");
    // /Size counts every number, the free entry 0 included.
    write("/Size " + std::to_string(offsets_.size()) + "\n>>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n");
    // The buffer is flushed before the result is reported, so a sink failure on the last bytes
    // still makes Finish return false.
    flush();
    return !failed_;
}

}  // namespace datasheet
