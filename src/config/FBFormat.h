#pragma once

#include "config/FBEntry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The byte format of the settings file: a 64-byte header, in version 2 a
// 16-byte extension with checksums, the data region (the tree, list by list)
// and in version 2 an index of every entry and list terminator.

namespace config {

inline constexpr std::size_t FBHeaderSize = 64;
inline constexpr std::size_t FBExtensionSize = 16;
inline constexpr std::size_t FBDescriptionSize = 32;
// The longest description the header holds, in bytes, before its NUL.
inline constexpr std::size_t FBMaxDescription = FBDescriptionSize - 1;

struct TFBHeader {
    std::array<std::uint8_t, 4> Magic{'R', 'R', 'F', 'B'};
    std::uint16_t HeaderSize = 80;
    std::uint16_t FormatVersion = 2;
    std::uint16_t Reserved = 0;
    // OLE Automation dates, local time.
    double Created = 0;
    double Modified = 0;
    // Windows-1252, NUL-terminated.
    std::array<std::uint8_t, FBDescriptionSize> Description{};
    std::int32_t RootTag = 0;
    std::uint16_t Reserved2 = 0;
};

struct TFBHeaderExtension {
    std::uint32_t HeaderCrc = 0;
    std::uint32_t DataCrc = 0;
    std::uint32_t IndexCrc = 0;
    std::uint32_t IndexOffset = 0;
};

struct TFBIndexRecord {
    std::uint32_t Offset = 0;
    std::uint8_t Type = 0;
};

std::array<std::uint8_t, FBHeaderSize> EncodeHeader(const TFBHeader& header);
TFBHeader DecodeHeader(std::span<const std::uint8_t, FBHeaderSize> bytes);

// The store's checksum: the CRC-32 register after the bytes, without the
// final inversion (the complement of the usual CRC-32). Feed it in pieces by
// passing the previous result as start.
inline constexpr std::uint32_t FBCrcStart = 0xFFFFFFFFu;
std::uint32_t FBChecksum(std::span<const std::uint8_t> bytes, std::uint32_t start = FBCrcStart);

// Load failures; 0 is success. The numbers are the store's error codes.
enum : int {
    FBLoadOk = 0,
    FBLoadInvalid = 5,
    FBLoadHeaderCrc = 7,
    FBLoadDataCrc = 8,
};

struct TFBLoadResult {
    int Error = FBLoadOk;
    std::unique_ptr<TFBRoot> Root;  // none unless Error is 0
    TFBHeader Header;
    TFBHeaderExtension Extension;
};

// Parses a whole file image. Never throws; any damage yields an error code
// and no tree.
TFBLoadResult LoadImage(std::span<const std::uint8_t> file) noexcept;

// Writes the header as given (the caller has filled it for the version to
// write), then for version 2 the extension, the tree and the index, and
// returns the bytes; the extension is filled in with the final checksums.
// Names and strings are encoded to Windows-1252 on the way.
std::vector<std::uint8_t> SaveImage(const TFBHeader& header, const TFBRoot& root,
                                    TFBHeaderExtension& extension,
                                    std::vector<TFBIndexRecord>* index = nullptr);

}  // namespace config
