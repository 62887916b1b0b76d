#pragma once

#include "catalogue/StarRow.h"

#include <optional>
#include <string>
#include <string_view>

// The texts a catalogue row is shown with: the readable Bayer designation,
// the star's display name and the display pattern of every column. Numbers
// are written with the given decimal separator (the user's locale in the
// windows, a point on the command line).

namespace catalogue {

// Removes leading and trailing characters with codes 0..32.
std::string_view TrimBlanks(std::string_view text);

// "*a" → "alpha ", "*b1" → "beta 1", "A" → "A"; "*", "*A" and empty → "".
std::string BayStr(const std::optional<std::string>& bayer);

// The name a star goes by everywhere: its proper name, else Bayer letter and
// constellation, else Flamsteed number and constellation, else its SAO number.
std::string StarDisplayName(const TStarRow& row);

// Fixed decimals (0.00, 0.000): rounded half away from zero on the value's
// shortest decimal text; no minus sign when the text is all zeros.
std::string FormatFixed(double value, int decimals, char decimalSeparator = '.');

// #.#: no leading zero, at most one decimal, nothing for a zero decimal:
// 0.5 → ".5", 12.0 → "12", 0 → "".
std::string FormatOptional1(double value, char decimalSeparator = '.');

// The shortest decimal text of the value; integers without decimals.
std::string FormatGeneral(double value, char decimalSeparator = '.');

// The column's value in its display pattern with its suffix; empty for NULL.
std::string StarDisplayText(const TStarRow& row, const TStarColumn& column,
                            char decimalSeparator = '.');

// The same by field name (compared without ASCII case), the calculated
// "BayStr" included; empty for an unknown name.
std::string StarFieldDisplayText(const TStarRow& row, std::string_view field,
                                 char decimalSeparator = '.');

// The display text of one field for row after row, the name looked up once
// (a grid asks for a column's text of thousands of rows).
class TStarFieldText {
public:
    explicit TStarFieldText(std::string_view field = {});
    std::string operator()(const TStarRow& row, char decimalSeparator = '.') const;

private:
    const TStarColumn* column_ = nullptr;
    bool bayStr_ = false;
};

}  // namespace catalogue
