#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Uncompressed Windows bitmaps (24 or 32 bits per pixel, either row order)
// read into top-down RGB bytes, as the PDF writer takes raw images.

namespace datasheet {

struct TRgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, top row first
};

// Throws std::runtime_error naming the file when it cannot be read or is not
// a bitmap of a supported kind.
TRgbImage ReadBitmapFile(const std::string& fileName);

}  // namespace datasheet
