#include "datasheet/PdfStreamSpool.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace datasheet {

namespace {

using TSegment = TPdfStreamSpool::TSegment;

// The library writes no filter for a stream it need not compress itself;
// this writes the one the stream's compressed bytes need.
HPDF_STATUS writeFlateFilter(HPDF_Dict dict, HPDF_Stream stream) {
    (void)dict;
    return HPDF_Stream_WriteStr(stream, "/Filter /FlateDecode\012");
}

// A memory stream the library would compress when saving, with content.
bool compressible(HPDF_Dict dict) {
    HPDF_Stream stream = dict ? dict->stream : nullptr;
    return stream && stream->type == HPDF_STREAM_MEMORY && dict->filter == HPDF_STREAM_FILTER_FLATE_DECODE &&
           !dict->write_fn && stream->size > 0;
}

// The stream's bytes deflated as the library would deflate them.
bool deflateStream(HPDF_Stream stream, std::vector<Bytef>& packed) {
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    packed.resize(deflateBound(&z, stream->size));
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    const HPDF_UINT buffers = HPDF_MemStream_GetBufCount(stream);
    int status = Z_OK;
    for (HPDF_UINT i = 0; i < buffers && status == Z_OK; ++i) {
        HPDF_UINT length = 0;
        HPDF_BYTE* data = HPDF_MemStream_GetBufPtr(stream, i, &length);
        z.next_in = data;
        z.avail_in = length;
        status = deflate(&z, i + 1 == buffers ? Z_FINISH : Z_NO_FLUSH);
    }
    const bool whole = status == Z_STREAM_END;
    packed.resize(z.total_out);
    deflateEnd(&z);
    return whole;
}

// From now on the dictionary writes its stream as it is, naming the filter.
void markCompressed(HPDF_Dict dict) {
    dict->filter = HPDF_STREAM_FILTER_NONE;
    dict->write_fn = writeFlateFilter;
}

bool rewriteInMemory(HPDF_Dict dict, const std::vector<Bytef>& packed) {
    HPDF_Stream stream = dict->stream;
    HPDF_MemStream_FreeData(stream);
    if (HPDF_Stream_Write(stream, packed.data(), static_cast<HPDF_UINT>(packed.size())) != HPDF_OK) return false;
    markCompressed(dict);
    return true;
}

bool writeAllAt(int fd, const Bytef* data, std::size_t size, long long offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return true;
}

// The reading side of a spooled stream, as the library calls it while
// saving: it reads until it is told the end has come.
HPDF_STATUS readSegment(HPDF_Stream stream, HPDF_BYTE* buffer, HPDF_UINT* size) {
    auto* segment = static_cast<TSegment*>(stream->attr);
    const HPDF_UINT wanted = *size;
    const HPDF_UINT count = std::min<HPDF_UINT>(wanted, segment->length - segment->position);
    HPDF_UINT done = 0;
    while (done < count) {
        const ssize_t got = ::pread(segment->fd, buffer + done, count - done,
                                    static_cast<off_t>(segment->offset + segment->position + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            *size = done;
            return HPDF_SetError(stream->error, HPDF_FILE_IO_ERROR, got < 0 ? errno : 0);
        }
        done += static_cast<HPDF_UINT>(got);
    }
    segment->position += count;
    *size = count;
    return count < wanted ? HPDF_STREAM_EOF : HPDF_OK;
}

HPDF_STATUS seekSegment(HPDF_Stream stream, HPDF_INT offset, HPDF_WhenceMode mode) {
    auto* segment = static_cast<TSegment*>(stream->attr);
    long long position = offset;
    if (mode == HPDF_SEEK_CUR) position += segment->position;
    else if (mode == HPDF_SEEK_END) position = static_cast<long long>(segment->length) - offset;
    if (position < 0 || position > segment->length) return HPDF_SetError(stream->error, HPDF_STREAM_EOF, 0);
    segment->position = static_cast<HPDF_UINT32>(position);
    return HPDF_OK;
}

HPDF_INT32 tellSegment(HPDF_Stream stream) {
    return static_cast<HPDF_INT32>(static_cast<TSegment*>(stream->attr)->position);
}

HPDF_UINT32 segmentSize(HPDF_Stream stream) { return static_cast<TSegment*>(stream->attr)->length; }

// An unnamed file in the folder; where the file system cannot make one, a
// named one removed at once.
int openUnnamedFile(const std::string& folder) {
#ifdef O_TMPFILE
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
#endif
    std::string name = folder + "/.lumarel-spool-XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0) ::unlink(name.c_str());
    return named;
}

}  // namespace

bool CompressStreamInMemory(HPDF_Dict dict) {
    if (!compressible(dict)) return false;
    std::vector<Bytef> packed;
    return deflateStream(dict->stream, packed) && rewriteInMemory(dict, packed);
}

TPdfStreamSpool::TPdfStreamSpool(const std::string& folder) : fd_(openUnnamedFile(folder)) {}

TPdfStreamSpool::~TPdfStreamSpool() {
    if (fd_ >= 0) ::close(fd_);
}

HPDF_Stream TPdfStreamSpool::Spool(HPDF_Dict dict) {
    if (!compressible(dict)) return dict ? dict->stream : nullptr;
    std::vector<Bytef> packed;
    if (!deflateStream(dict->stream, packed)) return dict->stream;
    // A file that cannot take the bytes (a full disk) leaves them in memory.
    if (fd_ < 0 || packed.size() > 0xFFFFFFFFu || !writeAllAt(fd_, packed.data(), packed.size(), end_)) {
        rewriteInMemory(dict, packed);
        return dict->stream;
    }
    TSegment& segment = segments_.emplace_back(TSegment{fd_, end_, static_cast<HPDF_UINT32>(packed.size()), 0});
    HPDF_Stream reader =
        HPDF_CallbackReader_New(dict->mmgr, readSegment, seekSegment, tellSegment, segmentSize, &segment);
    if (!reader) {
        segments_.pop_back();
        rewriteInMemory(dict, packed);
        return dict->stream;
    }
    end_ += static_cast<long long>(packed.size());
    HPDF_Stream_Free(dict->stream);
    dict->stream = reader;
    markCompressed(dict);
    return reader;
}

}  // namespace datasheet
