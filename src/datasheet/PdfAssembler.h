#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One PDF document put together from whole documents of our PDF writer, each
// written out as soon as it is appended. libharu holds a document in memory
// until it saves it, every page's objects included; a booklet of thousands
// of sheets made as one libharu document grows with every sheet. Made as one
// small document per sheet and joined here, only the sheet being made is in
// memory, and the offsets of the objects written so far.
//
// An appended document's objects are copied as they are, their object
// numbers moved past those already written and every reference changed to
// match; stream data is copied byte for byte. Its catalogue and page tree
// give way to the joint document's, which lists every page in order. Fonts
// and graphics states repeated from sheet to sheet are written once.

namespace datasheet {

class TPdfAssembler {
public:
    // Where the joint document's bytes go; false when they could not be
    // written, which ends the writing.
    using TSink = std::function<bool(const char* data, std::size_t size)>;

    explicit TPdfAssembler(TSink sink);

    // Appends the pages of a complete document and the objects they use;
    // its document information (title, author …) is kept when asked for
    // and becomes the joint document's (the first one kept stays). Returns
    // the object numbers of its pages in the joint document, in order.
    // Throws std::runtime_error for bytes it cannot read as a PDF document.
    std::vector<int> Append(std::string_view pdf, bool keepInformation = false);

    // A bookmark to the page (a number Append returned). The title is the
    // bytes of a PDF text string.
    void AddOutline(std::string title, int page);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // A write has failed: nothing more is written.
    bool Failed() const { return failed_; }

    // Writes the page tree, the bookmarks, the catalogue and the
    // cross-reference table. False when a write failed, now or before.
    bool Finish();

private:
    struct TOutline {
        std::string title;
        int page;
    };

    int newObject();
    void beginObject(int number);
    void write(std::string_view bytes);
    void flush();

    TSink sink_;
    bool failed_ = false;
    bool headerWritten_ = false;
    std::string buffer_;
    long long written_ = 0;            // bytes given to the sink so far, and in the buffer
    std::vector<long long> offsets_;  // of object n at n; 0 while unwritten
    std::vector<int> pages_;
    std::vector<TOutline> outlines_;
    std::map<std::string, int> sharedResources_;  // a font's text, say, and its object
    int information_ = 0;
};

}  // namespace datasheet
