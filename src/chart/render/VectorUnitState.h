#pragma once

// Many of Qt's raster routines run 256-bit AVX code and return without
// clearing the upper halves of the vector registers: the solid fills
// (QImage::fill, QPainter::fillRect with a colour), the blending of lines
// and shapes into premultiplied images, and the hashing of strings (a QHash
// keyed by QString). Until something clears them, every scalar SSE
// instruction of ours carries a false dependency on those halves, and the
// chart's projection runs about six times slower than it should. A call
// after such a routine ends that state; it does nothing on processors
// without AVX, where the state cannot arise.

namespace chart {

void ClearUpperVectorHalves();

}  // namespace chart
