#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// The two tables of bsc.sqlite, column by column in the order the program
// lists them. Every column may be NULL; text columns compare without
// letter case. Where a column is read straight from a catalogue record,
// its byte columns are recorded here too.

namespace mkdata {

enum class ColumnType { Real, Text, Integer, SmallInteger, Boolean };

struct ColumnSpec {
    std::string_view name;
    ColumnType type;
    int size = 0;   // maximum characters of a text column
    int first = 0;  // byte columns of the catalogue record; 0 = computed
    int last = 0;
};

// Indexes into BscColumns and BscRow.
namespace bsc {
enum Column : int {
    Vmag, Spectral, pmRA, pmDEC, Parallax, Bayer, FRA, FDEC, NAME, Con, DM, IRFlag, r_IRflag,
    Multiple, ADS, ADSComp, VarID, GLON, GLAT, n_Vmag, u_Vmag, BV, u_BV, UB, u_UB, RI, n_RI,
    n_SpType, n_Parallax, RadVel, n_RadVel, l_RotVel, RotVel, u_RotVel, Dmag, Sep, MultID,
    NoteFlag, HD, SAO, FK5, Flamsteed, HR, MultCnt, MarkAsDouble, MarkAsVariable, ColumnCount
};
}  // namespace bsc

namespace notes {
enum Column : int { Category, Note, ID, HR, Count, ColumnCount };
}  // namespace notes

extern const std::array<ColumnSpec, bsc::ColumnCount> BscColumns;
extern const std::array<ColumnSpec, notes::ColumnCount> BscNotesColumns;

// A cell: NULL, a whole number (booleans as 0 and 1), a real or a text.
using Value = std::variant<std::monostate, long long, double, std::string>;
using BscRow = std::array<Value, bsc::ColumnCount>;

inline bool isNull(const Value& value) { return std::holds_alternative<std::monostate>(value); }

// "CREATE TABLE name (...)" and "INSERT INTO name (...) VALUES (?, ...)".
std::string createTableStatement(std::string_view table, std::span<const ColumnSpec> columns);
std::string insertStatement(std::string_view table, std::span<const ColumnSpec> columns);

}  // namespace mkdata
