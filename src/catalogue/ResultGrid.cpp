#include "catalogue/ResultGrid.h"

#include "catalogue/StarTexts.h"

#include <cmath>

namespace catalogue {

std::array<TGridColumn, ResultGridColumnCount> ResultGridColumns(const TResultColumn& first) {
    return {{
        {first.field, first.header, first.field},
        {"NAME", "Name", "Name"},
        {"BayStr", "Bayer", "Bayer"},  // sorts the coded letters
        {"Flamsteed", "Flamsteed", "Flamsteed"},
        {"Con", "", "Con"},
        {"Vmag", "Mag", "VMag"},
    }};
}

std::array<int, ResultGridColumnCount> ResultGridWidths(int gridWidth) {
    constexpr std::array<double, ResultGridColumnCount - 1> fractions = {0.14, 0.3, 0.15, 0.17, 0.12};
    std::array<int, ResultGridColumnCount> widths{};
    for (std::size_t i = 0; i < fractions.size(); ++i)
        widths[i] = static_cast<int>(std::nearbyint(gridWidth * fractions[i]));  // ties to even
    widths.back() = 34;
    return widths;
}

std::string ResultGridText(const TStarRow& row, const TGridColumn& column, char decimalSeparator) {
    return StarFieldDisplayText(row, column.field, decimalSeparator);
}

}  // namespace catalogue
