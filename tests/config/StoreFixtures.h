#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <stdlib.h>

// Small helpers for the settings-store tests: byte fixtures written as hex,
// and a scratch folder that is removed afterwards.

namespace storetest {

using Bytes = std::vector<std::uint8_t>;

// Hex digits; blanks and line breaks are ignored.
inline Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    int high = -1;
    for (const char c : hex) {
        int nibble;
        if (c >= '0' && c <= '9') nibble = c - '0';
        else if (c >= 'a' && c <= 'f') nibble = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') nibble = c - 'A' + 10;
        else continue;
        if (high < 0) {
            high = nibble;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + nibble));
            high = -1;
        }
    }
    return bytes;
}

inline std::string ToHex(const Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

inline Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The fixed moment every test store is stamped with: 2024-01-01 12:00.
inline constexpr double FixedNow = 45292.5;
inline double FixedClock() { return FixedNow; }

// An empty store as saved in version 2: header, extension, the root's
// terminator, the end-of-data marker and an index of one record.
inline const Bytes EmptyStoreV2 = FromHex(
    "5252464250000200000000000000901de64000000000901de640756e62656e61"
    "6e6e740000000000000000000000000000000000000000000000000000000000"
    "706f67b600ed26be6919fe0b520000000000010000005100000000");

// The same store in version 1: the header and two 0 bytes.
inline const Bytes EmptyStoreV1 = FromHex(
    "5252464240000100000000000000901de64000000000901de640756e62656e61"
    "6e6e740000000000000000000000000000000000000000000000000000000000"
    "0000");

// Description "Lumarel Settings", node "Main" holding integer "Left" = 100.
inline const Bytes MainLeftStoreV2 = FromHex(
    "5252464250000200000000000000901de64000000000901de6404c756d617265"
    "6c2053657474696e677300000000000000000000000000000000000000000000"
    "19bf4ab754e61232efa1abbd7100000001040000004d61696e00000000020400"
    "00004c65667400000000640000000000000400000050000000015d000000026f"
    "000000007000000000");

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumarel-config-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace storetest
