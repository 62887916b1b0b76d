/*
 * Reads and writes the byte image of the settings file, with every multi-byte number
 * little-endian. LoadImage checks the magic and the pair of version and header size, and in
 * version 2 the header checksum. It then rebuilds the tree through a DataReader that adds each
 * data byte it takes to a running CRC, and compares that sum with the stored one. SaveImage writes
 * the header, a placeholder extension in version 2, and the tree through WriteTree, which records
 * an index entry for each entry and terminator. Then come the index and, last, the real checksums
 * over the placeholder.
 */
#include "config/FBFormat.h"

#include "text/Cp1252.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

namespace config {

namespace {

// Little-endian whatever the host's byte order.
std::uint16_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Assembles the eight bytes into a 64-bit pattern and reinterprets it as an IEEE double.
double GetDouble(const std::uint8_t* p) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void PutDouble(std::uint8_t* p, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

constexpr std::array<std::uint8_t, 4> Magic{'R', 'R', 'F', 'B'};

// Reads the data region. Every byte taken through Data() enters the data
// checksum; type bytes of 128 and above are passed over without it.
class DataReader {
public:
    // start is the header size, so the checksum covers only the data region.
    DataReader(std::span<const std::uint8_t> file, std::size_t start) : file_(file), pos_(start) {}

    bool Data(std::size_t count, const std::uint8_t*& bytes) {
        // Written as a subtraction so that a huge count, such as a length near 2^31, cannot
        // overflow. LoadImage has checked that pos_ does not exceed the size, and a failed read
        // consumes nothing.
        if (file_.size() - pos_ < count) return false;
        bytes = file_.data() + pos_;
        crc_ = crc32_z(crc_, bytes, count);
        pos_ += count;
        return true;
    }

    bool Int32(std::int32_t& value) {
        const std::uint8_t* p;
        if (!Data(4, p)) return false;
        // Two's complement: bytes FF FF FF FF read as -1.
        value = static_cast<std::int32_t>(Get32(p));
        return true;
    }

    // A length-prefixed byte string; a negative length is damage.
    bool Bytes(std::string_view& text) {
        std::int32_t length;
        const std::uint8_t* p;
        if (!Int32(length) || length < 0 || !Data(static_cast<std::size_t>(length), p))
            return false;
        text = {reinterpret_cast<const char*>(p), static_cast<std::size_t>(length)};
        return true;
    }

    // The next type code, skipping the bytes 128..255 that stand in front
    // of one; false at the end of the file.
    bool TypeCode(std::uint8_t& type) {
        // Skipped bytes advance the position but never enter the checksum; the type byte itself
        // does, through Data.
        while (pos_ < file_.size()) {
            type = file_[pos_];
            if (type < 128) {
                const std::uint8_t* p;
                return Data(1, p);
            }
            ++pos_;
        }
        return false;
    }

    // The end-of-data marker is not read; a 0 stands for it in the sum.
    std::uint32_t FinalChecksum() const {
        const std::uint8_t zero = 0;
        // zlib's crc32_z returns the finalized CRC, and the complement turns it back into the raw
        // register that FBChecksum also yields. So this matches SaveImage's DataCrc, whose range
        // includes the marker byte.
        return ~static_cast<std::uint32_t>(crc32_z(crc_, &zero, 1));
    }

private:
    std::span<const std::uint8_t> file_;
    std::size_t pos_;
    // zlib's starting value for an empty input.
    uLong crc_ = crc32_z(0, nullptr, 0);
};

// The static casts hold because AddChild built the class that matches the type. Float bytes are
// kept as they are, with no conversion.
bool ReadPayload(DataReader& in, TFBEntry& entry) {
    switch (entry.Type()) {
    case FBTypeInteger: {
        std::int32_t value;
        if (!in.Int32(value)) return false;
        static_cast<TFBInteger&>(entry).Value = value;
        return true;
    }
    case FBTypeString: {
        std::string_view text;
        if (!in.Bytes(text)) return false;
        static_cast<TFBString&>(entry).Value = text::DecodeCp1252(text);
        return true;
    }
    case FBTypeBinary: {
        std::string_view block;
        if (!in.Bytes(block)) return false;
        static_cast<TFBBinary&>(entry).Data.assign(block.begin(), block.end());
        return true;
    }
    case FBTypeFloat: {
        const std::uint8_t* p;
        if (!in.Data(10, p)) return false;
        std::copy(p, p + 10, static_cast<TFBFloat&>(entry).Raw.begin());
        return true;
    }
    default: return true;  // a node's payload is its list, read by the caller
    }
}

// The root's child list and everything below it, without recursion: the
// stack holds the lists still open.
bool ReadTree(DataReader& in, TFBRoot& root) {
    // A 0 type code closes the innermost open list; the loop ends when the root's own list closes.
    std::vector<TFBContainer*> open{&root};
    while (!open.empty()) {
        std::uint8_t type;
        // A file that ends while any list is still open counts as damage.
        if (!in.TypeCode(type)) return false;
        if (type == 0) {
            open.pop_back();
            continue;
        }
        // Codes 6 to 127 fail here. Code 0 has already been taken as a terminator.
        if (type > FBTypeFloat) return false;
        TFBEntry* entry = open.back()->AddChild(type);
        std::string_view name;
        std::int32_t tag;
        if (!entry || !in.Bytes(name) || !in.Int32(tag)) return false;
        entry->SetName(text::DecodeCp1252(name));
        entry->Tag = tag;
        if (!ReadPayload(in, *entry)) return false;
        // A node's children follow straight after its payload. For example, the codes 1 (node A),
        // 2 (integer x), 0 and 0 give node A holding x, then close A's list and then the root's.
        if (type == FBTypeNode) open.push_back(static_cast<TFBNode*>(entry));
    }
    return true;
}

// Appends to the referenced vector, and Offset is the image length so far, which WriteTree records
// in the index.
class ImageWriter {
public:
    explicit ImageWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    std::size_t Offset() const { return out_.size(); }
    void Byte(std::uint8_t b) { out_.push_back(b); }
    void Int32(std::int32_t v) {
        std::uint8_t p[4];
        Put32(p, static_cast<std::uint32_t>(v));
        out_.insert(out_.end(), p, p + 4);
    }
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }
    void Bytes(std::string_view text) {
        Int32(static_cast<std::int32_t>(text.size()));
        Raw(text.data(), text.size());
    }

private:
    std::vector<std::uint8_t>& out_;
};

// The mirror of ReadPayload. A node writes nothing, because its list follows as separate entries.
void WritePayload(ImageWriter& out, const TFBEntry& entry) {
    switch (entry.Type()) {
    case FBTypeInteger: out.Int32(static_cast<const TFBInteger&>(entry).Value); break;
    case FBTypeString: out.Bytes(text::EncodeCp1252(static_cast<const TFBString&>(entry).Value)); break;
    case FBTypeBinary: {
        const auto& data = static_cast<const TFBBinary&>(entry).Data;
        out.Int32(static_cast<std::int32_t>(data.size()));
        out.Raw(data.data(), data.size());
        break;
    }
    case FBTypeFloat: {
        const auto& raw = static_cast<const TFBFloat&>(entry).Raw;
        out.Raw(raw.data(), raw.size());
        break;
    }
    default: break;
    }
}

// Writes the root's child list depth first; each stack slot is the next
// entry still to be written in one open list (none: write its terminator).
void WriteTree(ImageWriter& out, const TFBRoot& root, std::vector<TFBIndexRecord>& index) {
    std::vector<const TFBEntry*> open{root.FirstChild()};
    while (!open.empty()) {
        const TFBEntry* entry = open.back();
        if (!entry) {
            out.Byte(0);
            // A terminator's index record has type 0, and records are kept in write order.
            index.push_back({static_cast<std::uint32_t>(out.Offset()), 0});
            open.pop_back();
            continue;
        }
        // The slot is moved to the next sibling before any children are pushed. Once the node's
        // list is closed, writing then resumes at that sibling.
        open.back() = entry->Next();
        index.push_back({static_cast<std::uint32_t>(out.Offset()), entry->Type()});
        out.Byte(entry->Type());
        out.Bytes(text::EncodeCp1252(entry->Name()));
        out.Int32(entry->Tag);
        WritePayload(out, *entry);
        if (entry->Type() == FBTypeNode)
            open.push_back(static_cast<const TFBNode*>(entry)->FirstChild());
    }
    // After the root's terminator. The loader stops before this byte, and FinalChecksum counts a 0
    // in its place.
    out.Byte(0);  // end of data
}

// Four words in the order header CRC, data CRC, index CRC, index offset, 16 bytes in all.
std::array<std::uint8_t, FBExtensionSize> EncodeExtension(const TFBHeaderExtension& extension) {
    std::array<std::uint8_t, FBExtensionSize> bytes{};
    Put32(&bytes[0], extension.HeaderCrc);
    Put32(&bytes[4], extension.DataCrc);
    Put32(&bytes[8], extension.IndexCrc);
    Put32(&bytes[12], extension.IndexOffset);
    return bytes;
}

TFBHeaderExtension DecodeExtension(const std::uint8_t* p) {
    return {Get32(p), Get32(p + 4), Get32(p + 8), Get32(p + 12)};
}

}  // namespace

// Complementing start turns the register form into zlib's finalized form, and complementing the
// result turns it back. So FBChecksum(b, FBChecksum(a)) equals the checksum of a followed by b,
// and the default start corresponds to zlib's 0.
std::uint32_t FBChecksum(std::span<const std::uint8_t> bytes, std::uint32_t start) {
    return ~static_cast<std::uint32_t>(crc32_z(~start, bytes.data(), bytes.size()));
}

// Layout over 64 bytes: magic at 0, header size at 4, version at 6, reserved at 8, created at 10,
// modified at 18, description at 26 to 57, root tag at 58, and reserved2 at 62.
std::array<std::uint8_t, FBHeaderSize> EncodeHeader(const TFBHeader& header) {
    std::array<std::uint8_t, FBHeaderSize> bytes{};
    std::copy(header.Magic.begin(), header.Magic.end(), bytes.begin());
    Put16(&bytes[4], header.HeaderSize);
    Put16(&bytes[6], header.FormatVersion);
    Put16(&bytes[8], header.Reserved);
    PutDouble(&bytes[10], header.Created);
    PutDouble(&bytes[18], header.Modified);
    std::copy(header.Description.begin(), header.Description.end(), bytes.begin() + 26);
    Put32(&bytes[58], static_cast<std::uint32_t>(header.RootTag));
    Put16(&bytes[62], header.Reserved2);
    return bytes;
}

TFBHeader DecodeHeader(std::span<const std::uint8_t, FBHeaderSize> bytes) {
    TFBHeader header;
    std::copy(bytes.begin(), bytes.begin() + 4, header.Magic.begin());
    header.HeaderSize = Get16(&bytes[4]);
    header.FormatVersion = Get16(&bytes[6]);
    header.Reserved = Get16(&bytes[8]);
    header.Created = GetDouble(&bytes[10]);
    header.Modified = GetDouble(&bytes[18]);
    std::copy(bytes.begin() + 26, bytes.begin() + 58, header.Description.begin());
    header.RootTag = static_cast<std::int32_t>(Get32(&bytes[58]));
    header.Reserved2 = Get16(&bytes[62]);
    return header;
}

TFBLoadResult LoadImage(std::span<const std::uint8_t> file) noexcept {
    TFBLoadResult result;
    // Every early return below reports FBLoadInvalid unless it sets another code.
    result.Error = FBLoadInvalid;
    // Bytes 4 to 7, the header size and the version, must exist before they are read.
    if (file.size() <= 8) return result;
    if (!std::equal(Magic.begin(), Magic.end(), file.begin())) return result;
    const std::uint16_t version = Get16(&file[6]);
    const std::uint16_t headerSize = Get16(&file[4]);
    // Version 1 has a bare 64-byte header, and version 2 has 80 bytes with the extension; any
    // other pairing is refused.
    if (!((version == 1 && headerSize == FBHeaderSize) ||
          (version == 2 && headerSize == FBHeaderSize + FBExtensionSize)))
        return result;
    // Both the header and, in version 2, the extension must fit in the file before they are
    // decoded.
    if (file.size() < headerSize) return result;
    const auto headerBytes = file.first<FBHeaderSize>();
    result.Header = DecodeHeader(headerBytes);
    if (version == 2) {
        result.Extension = DecodeExtension(&file[FBHeaderSize]);
        // Covers the 64 header bytes only. Version 1 carries no checksums, so its data is accepted
        // unchecked.
        if (FBChecksum(headerBytes) != result.Extension.HeaderCrc) {
            result.Error = FBLoadHeaderCrc;
            return result;
        }
    }
    try {
        auto root = std::make_unique<TFBRoot>();
        const auto& description = result.Header.Description;
        // The root's name runs up to the first NUL, or over all 32 bytes when there is none.
        const auto end = std::find(description.begin(), description.end(), 0);
        root->SetName(
            text::DecodeCp1252(std::string_view(reinterpret_cast<const char*>(description.data()),
                                          static_cast<std::size_t>(end - description.begin()))));
        root->Tag = result.Header.RootTag;
        DataReader in(file, headerSize);
        // The partly built tree is discarded along with root.
        if (!ReadTree(in, *root)) return result;
        if (version == 2 && in.FinalChecksum() != result.Extension.DataCrc) {
            result.Error = FBLoadDataCrc;
            return result;
        }
        result.Root = std::move(root);
        result.Error = FBLoadOk;
    } catch (const std::bad_alloc&) {
        // A block too large for memory fails the load like any damage.
    }
    return result;
}

std::vector<std::uint8_t> SaveImage(const TFBHeader& header, const TFBRoot& root,
                                    TFBHeaderExtension& extension,
                                    std::vector<TFBIndexRecord>* indexOut) {
    // The version in the caller's header alone decides whether the extension and the index are
    // written.
    const bool withIndex = header.FormatVersion == 2;
    std::vector<std::uint8_t> image;
    image.reserve(4096);
    ImageWriter out(image);

    const auto headerBytes = EncodeHeader(header);
    out.Raw(headerBytes.data(), headerBytes.size());
    extension.HeaderCrc = FBChecksum(headerBytes);
    if (withIndex) {
        // A placeholder written to reserve the extension's 16 bytes; it is overwritten at the end.
        extension.DataCrc = 0xFFFFFFFFu;
        extension.IndexCrc = 0xFFFFFFFFu;
        extension.IndexOffset = header.HeaderSize;
        const auto placeholder = EncodeExtension(extension);
        out.Raw(placeholder.data(), placeholder.size());
    }

    const std::size_t dataStart = out.Offset();
    std::vector<TFBIndexRecord> index;
    WriteTree(out, root, index);
    // Taken before the index is appended, so it spans the tree and the end-of-data marker, the
    // same bytes the loader sums.
    extension.DataCrc = FBChecksum(std::span(image).subspan(dataStart));

    if (withIndex) {
        const std::size_t indexStart = out.Offset();
        extension.IndexOffset = static_cast<std::uint32_t>(indexStart);
        // The index is a count, then 5 bytes per record: the offset as a 32-bit word and the type
        // as one byte.
        out.Int32(static_cast<std::int32_t>(index.size()));
        for (const TFBIndexRecord& record : index) {
            out.Int32(static_cast<std::int32_t>(record.Offset));
            out.Byte(record.Type);
        }
        extension.IndexCrc = FBChecksum(std::span(image).subspan(indexStart));
        const auto final = EncodeExtension(extension);
        // Overwrites the placeholder that sits right after the 64-byte header.
        std::copy(final.begin(), final.end(), image.begin() + FBHeaderSize);
    }
    // WriteTree fills the index in every version, so it is handed out for version 1 as well.
    if (indexOut) *indexOut = std::move(index);
    return image;
}

}  // namespace config
