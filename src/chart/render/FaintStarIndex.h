#pragma once

#include <vector>

// The faint stars that may show in an image of the chart: the table's index
// on their J2000.0 places gives the few near the image's centre, carried to
// the chart epoch, and the same test as every other layer's keeps those
// whose place at the epoch can touch the image.

namespace chart {

class TFaintStarTable;
class TSkyWindow;

// Star numbers, ascending, of every star that may show in the window when
// drawn up to `marginPixels` around its place at the epoch.
std::vector<int> FaintStarsNear(const TFaintStarTable& stars, const TSkyWindow& window, double marginPixels);

}  // namespace chart
