#include "chart/render/StarSymbols.h"

#include "chart/engine/ChartElements.h"
#include "chart/engine/Star.h"

#include <array>

namespace chart {

namespace {

// Upper magnitude bounds of the columns, each column taking the
// magnitudes above the previous bound up to and including its own.
constexpr std::array<double, 8> Bounds = {-1, 0, 1, 2, 3, 4, 5, 6};
// Below radius 800 the faint end is cut finer.
constexpr std::array<double, 8> SmallChartBounds = {-1, 0, 1, 2, 3, 4, 4.5, 5.5};

struct TDiameterRow {
    int MinRadius;
    std::array<int, 9> Diameters;
};

constexpr std::array<TDiameterRow, 6> Rows = {{
    {6000, {14, 14, 14, 12, 12, 10, 8, 6, 4}},
    {4000, {14, 14, 12, 10, 8, 7, 6, 5, 4}},
    {2000, {14, 12, 10, 8, 6, 5, 4, 3, 2}},
    {1200, {12, 10, 8, 6, 5, 4, 3, 2, 1}},
    {800, {12, 10, 8, 6, 4, 3, 2, 1, 0}},
    {0, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
}};

std::size_t column(double magnitude, const std::array<double, 8>& bounds) {
    std::size_t c = 0;
    while (c < bounds.size() && magnitude > bounds[c]) ++c;
    return c;
}

// Proper names need a disc this large, Bayer letters and Flamsteed numbers
// a smaller one, and the designations a chart zoomed in this far.
constexpr int NameMinDiameter = 5;
constexpr int DesignationMinDiameter = 3;
constexpr int BayerMinRadius = 1000;
constexpr int FlamsteedMinRadius = 3000;

// Gap between a disc and the label right of it.
constexpr int LabelGap = 2;

constexpr std::array<std::string_view, 26> GreekLetters = {
    "α", "β", "χ", "δ", "ε", "", "γ", "η", "ι", "φ", "κ", "λ", "μ",
    "ν", "ο", "π", "θ", "ρ", "σ", "τ", "υ", "", "ω", "ξ", "ψ", "ζ"};

// The first character of UTF-8 text, whole.
std::size_t firstCharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size());
}

}  // namespace

int StarDiameter(double magnitude, int radius) {
    for (const TDiameterRow& row : Rows) {
        if (radius < row.MinRadius) continue;
        const auto& bounds = row.MinRadius == 0 ? SmallChartBounds : Bounds;
        return row.Diameters[column(magnitude, bounds)];
    }
    return 0;
}

int FaintStarDiameter(double magnitude) {
    int d = 4;
    if (magnitude > 7) --d;
    if (magnitude > 8) --d;
    if (magnitude >= 9) --d;
    return d;
}

TStarShape StarShape(int diameter, bool variable, bool markAsDouble) {
    TStarShape shape;
    shape.D = diameter;
    shape.a = diameter / 2;
    if (variable) shape.Disc = shape.a < 3 ? TStarDisc::Hollow : TStarDisc::Ringed;
    if (markAsDouble && shape.a >= 2) {
        shape.Tick = shape.a > 3 ? 3 : 2;
        shape.o = 2;
    }
    return shape;
}

TStarLabels StarLabels(const TStar& star, int diameter, int radius, const TChartElements& elements) {
    TStarLabels labels;
    labels.Name = diameter >= NameMinDiameter && !star.Name().empty() && elements.GetOption(ceStarNames);
    labels.Bayer = diameter >= DesignationMinDiameter && !star.Bayer().empty() && radius >= BayerMinRadius &&
                   elements.GetOption(ceBayerLetters);
    labels.Flamsteed = !labels.Name && diameter >= DesignationMinDiameter && star.Flamsteed() >= 1 &&
                       radius >= FlamsteedMinRadius && elements.GetOption(ceFlamsteedNumbers);
    return labels;
}

double NameLabelX(int x, const TStarShape& shape, double width, bool bayerDrawn) {
    if (bayerDrawn) return x - shape.a - width - shape.o;
    return x + shape.a + LabelGap + shape.o;
}

double BayerLabelX(int x, const TStarShape& shape) { return x + shape.a + LabelGap + shape.o; }

double FlamsteedLabelX(int x, const TStarShape& shape, double width) { return x - shape.a - width - shape.o; }

std::string_view GreekLetter(char key) {
    if (key < 'a' || key > 'z') return {};
    return GreekLetters[static_cast<std::size_t>(key - 'a')];
}

TBayerText SplitBayer(std::string_view code) {
    TBayerText text;
    if (code.size() >= 2 && code.front() == '*') {
        const std::string_view greek = GreekLetter(code[1]);
        // A key without a Greek letter is shown as the key itself.
        text.Glyph = greek.empty() ? std::string(1, code[1]) : std::string(greek);
        text.Greek = !greek.empty();
        text.Rest = std::string(code.substr(2));
    } else if (code == "*") {
        // The marker alone names no letter.
    } else if (!code.empty()) {
        const std::size_t length = firstCharacterLength(code);
        text.Glyph = std::string(code.substr(0, length));
        text.Rest = std::string(code.substr(length));
    }
    return text;
}

}  // namespace chart
