#pragma once

#include "astro/AngleMath.h"

#include <cstdint>
#include <locale>
#include <stdexcept>
#include <string>

// Numbers as the user reads and types them: the process-wide decimal
// separator, fixed and general notation, and whole-text conversions that
// fail with a readable conversion error.

namespace astro {

// A text that is no valid number, or a position string that breaks a rule.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The decimal separator used by every formatter and parser of the library.
// It starts as '.' and is set once at start-up from the user's locale.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The separator of a locale's numeric punctuation; '.' when the locale
// offers something unusable (a digit, a sign, a blank or a multi-byte mark).
char DecimalSeparatorOf(const std::locale& locale);
// The separator of the user's environment locale, '.' when it cannot be made.
char UserLocaleDecimalSeparator();
// Start-up: sets the process-wide separator from the user's locale.
void InitializeDecimalSeparator();

// Fixed notation with `decimals` decimals. The value is first taken to 18
// significant digits (all an extended float holds reliably), then the last
// shown decimal is rounded half away from zero: 7.25 → "7.3" with one decimal.
std::string FormatFixed(Extended value, int decimals);
// The same with a given separator, for texts that programs read back.
std::string FormatFixed(Extended value, int decimals, char separator);

// General notation with up to 15 significant digits, as printf's "%.15g"
// but with the process-wide decimal separator.
std::string FormatGeneral(Extended value);

// The whole text as a decimal number: optional sign, digits with at most one
// decimal separator, optional exponent. No blanks, no thousands separators.
Extended StrToFloat(const std::string& text);
// The same with a given separator, for texts that programs wrote.
Extended StrToFloat(const std::string& text, char separator);
// The whole text as a signed 32-bit integer: optional sign, then digits.
std::int32_t StrToInt(const std::string& text);

}  // namespace astro
