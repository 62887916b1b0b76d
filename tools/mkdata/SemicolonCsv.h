#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Reader of semicolon-separated text with a header row, as the OpenNGC
// files are: a field in double quotes may hold semicolons ("" stands for
// one quote), every row has the header's number of fields, and the text is
// UTF-8 without control characters.

namespace mkdata {

struct CsvRow {
    int line = 0;  // 1-based, for messages
    std::vector<std::string> fields;
};

class CsvTable {
public:
    // Throws SourceError naming the file and line of a malformed row.
    explicit CsvTable(const std::filesystem::path& path);

    const std::string& file() const { return file_; }
    const std::vector<CsvRow>& rows() const { return rows_; }
    // Index of the header's column of that name; a missing column fails
    // naming the file's header line.
    std::size_t column(std::string_view name) const;

private:
    std::string file_;
    std::vector<std::string> header_;
    std::vector<CsvRow> rows_;
};

// The fields of one line; throws SourceError for an unterminated quote or
// text after a closing quote.
std::vector<std::string> splitSemicolonLine(std::string_view line, const std::string& file, int number);

}  // namespace mkdata
