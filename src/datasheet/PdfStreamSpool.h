#pragma once

#include <hpdf.h>

#include <deque>
#include <string>

// libharu holds a document whole in memory until it is saved, and saves it
// into memory once more unless it is given somewhere else to write. For a
// booklet of hundreds of sheets that grows with every sheet. The spool
// takes the finished streams (page contents, pictures) out: each is
// compressed, appended to one unnamed temporary file, and replaced in the
// document by a stream that reads it back from there while the document is
// saved. What stays in memory are the objects' small dictionaries.

namespace datasheet {

class TPdfStreamSpool {
public:
    // The temporary file goes into `folder` (the document's own, so the
    // space it takes is where the document goes anyway) and disappears with
    // the spool. Where no file can be made there, finished streams are only
    // compressed in memory.
    explicit TPdfStreamSpool(const std::string& folder);
    ~TPdfStreamSpool();
    TPdfStreamSpool(const TPdfStreamSpool&) = delete;
    TPdfStreamSpool& operator=(const TPdfStreamSpool&) = delete;

    // Compresses the stream of `dict` now and moves it to the file (or,
    // without one, keeps the compressed bytes in memory). Returns the
    // dictionary's stream afterwards, which is a new one when it moved; a
    // stream the library would not compress, or an empty one, is left as it
    // is. Nothing may be written to the stream afterwards.
    HPDF_Stream Spool(HPDF_Dict dict);

    bool HasFile() const { return fd_ >= 0; }
    // Bytes moved to the file so far.
    long long SpooledBytes() const { return end_; }

    // A spooled stream's place in the file, and how far it has been read.
    struct TSegment {
        int fd = -1;
        long long offset = 0;
        HPDF_UINT32 length = 0;
        HPDF_UINT32 position = 0;
    };

private:
    int fd_ = -1;
    long long end_ = 0;
    std::deque<TSegment> segments_;  // the streams point into it: a deque keeps them in place
};

// Compresses the stream of `dict` in memory, as the library would when
// saving, so that only the compressed bytes are held from now on. Returns
// false (the stream as it was) where it cannot.
bool CompressStreamInMemory(HPDF_Dict dict);

}  // namespace datasheet
