#pragma once

#include <QImage>

#include <algorithm>

namespace testsupport {

// Pixels with more green or blue than the dark-adapted eye tolerates: what
// night vision must leave none of. Red and orange-red pass (the star mark
// and the graph's now line are orange-red on purpose, to stand out on a red
// chart).
inline int BrightPixels(const QImage& image) {
    int count = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = rgb.pixel(x, y);
            if (qGreen(pixel) > 0x60 || qBlue(pixel) > 0x40) ++count;
        }
    return count;
}

// The brightest red of the picture, 0 to 255.
inline int BrightestRed(const QImage& image) {
    int red = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) red = std::max(red, qRed(rgb.pixel(x, y)));
    return red;
}

}  // namespace testsupport
