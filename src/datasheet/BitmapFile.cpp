/*
 * Reads a whole bitmap file into memory, checks the header fields it relies on, then copies each
 * pixel's blue, green and red bytes into a top-down RGB buffer. Header fields are assembled byte
 * by byte in little-endian order, so the host's byte order does not matter. Every unsupported or
 * inconsistent file ends in unsupported(), which throws std::runtime_error naming the file.
 */
#include "datasheet/BitmapFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace datasheet {

namespace {

// Each byte passes through unsigned char before it is widened, so a byte above 0x7F, which is
// negative as a plain char, cannot spread ones into the upper bits.
std::uint32_t le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

[[noreturn]] void unsupported(const std::string& fileName, const std::string& why) {
    throw std::runtime_error("The picture \"" + fileName + "\" cannot be used: " + why + ".");
}

}  // namespace

TRgbImage ReadBitmapFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("The picture \"" + fileName + "\" cannot be opened.");
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 54 bytes are the 14-byte file header plus the 40-byte info header. The fields read below lie
    // at offsets 10 to 33, so a shorter file would be read past its end.
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) unsupported(fileName, "not a bitmap");

    const std::uint32_t dataOffset = le32(bytes, 10);
    const auto width = static_cast<std::int32_t>(le32(bytes, 18));
    const auto rawHeight = static_cast<std::int32_t>(le32(bytes, 22));
    const std::uint16_t bits = le16(bytes, 28);
    const std::uint32_t compression = le32(bytes, 30);
    if (bits != 24 && bits != 32) unsupported(fileName, "only 24 and 32 bits per pixel are read");
    // Compression 3 is let through only at 32 bits per pixel; the loop below still takes each
    // pixel's first three bytes.
    if (compression != 0 && !(compression == 3 && bits == 32)) unsupported(fileName, "compressed bitmap");
    // With both sides capped at 20000, width * height * 3 stays at most 1.2e9. The lower bound
    // also keeps -rawHeight from overflowing.
    if (width <= 0 || rawHeight == 0 || width > 20000 || rawHeight > 20000 || rawHeight < -20000)
        unsupported(fileName, "implausible size");

    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    const std::size_t pixelBytes = bits / 8;
    // Rows are padded to whole 4-byte words. For width 3 at 24 bits: 72 + 31 = 103, divided by 32
    // gives 3 words, so 12 bytes per row, 3 of them padding.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    // The offset is tested first so that the subtraction cannot wrap. A file whose rows end early
    // is refused before any pixel is read.
    if (dataOffset > bytes.size() || bytes.size() - dataOffset < stride * static_cast<std::size_t>(height))
        unsupported(fileName, "the file is cut short");

    TRgbImage image{width, height, {}};
    image.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::uint8_t* out = image.rgb.data();
    for (int y = 0; y < height; ++y) {
        // A positive height stores the bottom row first, so output row y comes from file row
        // height-1-y. With height 4, y 0 reads file row 3.
        const std::size_t fileRow = bottomUp ? static_cast<std::size_t>(height - 1 - y) : static_cast<std::size_t>(y);
        const char* in = bytes.data() + dataOffset + fileRow * stride;
        for (int x = 0; x < width; ++x, in += pixelBytes) {
            *out++ = static_cast<std::uint8_t>(in[2]);
            *out++ = static_cast<std::uint8_t>(in[1]);
            *out++ = static_cast<std::uint8_t>(in[0]);
        }
    }
    return image;
}

}  // namespace datasheet
