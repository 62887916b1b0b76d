#pragma once

#include <ostream>
#include <string>
#include <vector>

// Tables the commands print: the first line is the header.
namespace cli {

using TableLine = std::vector<std::string>;

// Comma-separated; a field holding a comma, a quote or a line end is quoted,
// its quotes doubled.
void PrintCsv(const std::vector<TableLine>& lines, std::ostream& out);

// Columns padded to their widest text (counted in characters, not bytes),
// two blanks between them, trailing blanks cut. A column marked in
// rightAligned is padded on the left; columns beyond it are left-aligned.
void PrintAligned(const std::vector<TableLine>& lines, std::ostream& out, const std::vector<bool>& rightAligned = {});

}  // namespace cli
