#pragma once

#include <string>
#include <string_view>

// The catalogue's statements are written in the Jet dialect of the original
// database (text literals in double quotes, ISNULL, IIF, ordering that ignores
// letter case). SQLite runs them after this one translation:
//   - "text" literals become 'text' (a doubled "" inside stays one quote
//     character, a ' is doubled), so the text is still one literal;
//   - ISNULL(x) becomes (x IS NULL);
//   - every ORDER BY term compares text without letter case (an expression
//     gets COLLATE NOCASE; a bare column has it from the table, whose text
//     columns are declared NOCASE), and rowid is added as the last key so
//     that equal values keep the catalogue's order.
// IIF is kept: SQLite knows iif() since 3.32. Single-quoted literals and
// [bracketed] names pass through unchanged.

namespace catalogue {

std::string TranslateJetSql(std::string_view jet);

// The same rows of a "SELECT * FROM ..." statement (already translated), in
// the same order, as row ids alone. Throws std::invalid_argument for a
// statement of any other shape.
std::string SelectRowids(std::string_view statement);

}  // namespace catalogue
