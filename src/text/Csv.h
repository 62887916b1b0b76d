#pragma once

#include <string>
#include <vector>

// Comma-separated text: a line per row, a field holding a comma, a quote or
// a line end quoted with its quotes doubled.

namespace text {

std::string CsvText(const std::vector<std::vector<std::string>>& lines);

}  // namespace text
