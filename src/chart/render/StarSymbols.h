#pragma once

#include <string>
#include <string_view>

// How a star looks on the chart: its disc size from magnitude and zoom, its
// variable and double marks, and where its labels go. The zoom is the chart
// radius R in pixels (the 90° circle), which grows as the user zooms in.

namespace chart {

class TChartElements;
class TStar;

// Diameter in whole pixels of a catalogue star of magnitude m on a chart of
// radius R; 0 means the star is not shown. Magnitude 99 (unknown) counts as
// the faintest.
int StarDiameter(double magnitude, int radius);

// Faint stars are drawn only from this radius on.
inline constexpr int FaintStarMinRadius = 6000;
// 4 pixels, one less beyond magnitude 7, one less again beyond 8 and again
// from 9 on.
int FaintStarDiameter(double magnitude);

enum class TStarDisc {
    Filled,  // a disc in the star colour
    Hollow,  // a variable star too small for a ring: its outline only
    Ringed,  // a variable star: a disc with a ring in the background colour
};

struct TStarShape {
    int D = 0;        // diameter
    int a = 0;        // D div 2
    TStarDisc Disc = TStarDisc::Filled;
    int Tick = 0;     // length of the double-star ticks, 0 = none
    int o = 0;        // label offset that leaves room for the ticks
};

TStarShape StarShape(int diameter, bool variable, bool markAsDouble);

struct TStarLabels {
    bool Name = false;
    bool Bayer = false;
    bool Flamsteed = false;  // only when no name is drawn
};

TStarLabels StarLabels(const TStar& star, int diameter, int radius, const TChartElements& elements);

// Left edge of each label, from the star's X and the label's measured width.
// The name goes left of the star when the Bayer letter takes the right.
double NameLabelX(int x, const TStarShape& shape, double width, bool bayerDrawn);
double BayerLabelX(int x, const TStarShape& shape);
double FlamsteedLabelX(int x, const TStarShape& shape, double width);

// A Bayer code split for drawing: the glyph (a Greek letter for the coded
// "*" + key letter form, else the first character as it is) and the rest,
// drawn small after it. Texts are UTF-8; an empty glyph draws nothing.
struct TBayerText {
    std::string Glyph;
    bool Greek = false;
    std::string Rest;
};

TBayerText SplitBayer(std::string_view code);

// The Greek letter (UTF-8) for a key letter of the catalogue's Bayer codes;
// empty for the letters without one (f, v) and anything else.
std::string_view GreekLetter(char key);

}  // namespace chart
