#pragma once

#include <string>

// Time stamps of the settings file are OLE Automation dates in local time:
// days since 1899-12-30 00:00, the fraction being the time of day.

namespace config {

// The present moment, local time.
double LocalOleNow();

// "yyyy-mm-dd hh:mm:ss", rounded to the second; dates outside the years
// 100..9999 (or not finite) are given as the plain number.
std::string FormatOleDate(double date);

}  // namespace config
