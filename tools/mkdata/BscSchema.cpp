#include "mkdata/BscSchema.h"

namespace mkdata {

namespace {

constexpr ColumnType Real = ColumnType::Real;
constexpr ColumnType Text = ColumnType::Text;
constexpr ColumnType Integer = ColumnType::Integer;
constexpr ColumnType Boolean = ColumnType::Boolean;

std::string_view sqlType(ColumnType type) {
    switch (type) {
    case ColumnType::Real: return "REAL";
    case ColumnType::Text: return "TEXT COLLATE NOCASE";
    case ColumnType::Integer: return "INTEGER";
    case ColumnType::SmallInteger: return "SMALLINT";
    case ColumnType::Boolean: return "BOOLEAN";
    }
    return "";
}

// Column names such as B-V need quoting.
std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

const std::array<ColumnSpec, bsc::ColumnCount> BscColumns = {{
    {"Vmag", Real, 0, 103, 107},
    {"Spectral", Text, 20, 128, 147},
    {"pmRA", Real, 0, 149, 154},
    {"pmDEC", Real, 0, 155, 160},
    {"Parallax", Real, 0, 162, 166},
    {"Bayer", Text, 4},
    {"FRA", Real},
    {"FDEC", Real},
    {"NAME", Text, 50},
    {"Con", Text, 3},
    {"DM", Text, 11, 15, 25},
    {"IRFlag", Text, 1, 42, 42},
    {"r_IRflag", Text, 1, 43, 43},
    {"Multiple", Text, 1, 44, 44},
    {"ADS", Text, 5, 45, 49},
    {"ADSComp", Text, 2, 50, 51},
    {"VarID", Text, 9, 52, 60},
    {"GLON", Real, 0, 91, 96},
    {"GLAT", Real, 0, 97, 102},
    {"n_Vmag", Text, 1, 108, 108},
    {"u_Vmag", Text, 1, 109, 109},
    {"B-V", Real, 0, 110, 114},
    {"u_B-V", Text, 1, 115, 115},
    {"U-B", Real, 0, 116, 120},
    {"u_U-B", Text, 1, 121, 121},
    {"R-I", Real, 0, 122, 126},
    {"n_R-I", Text, 1, 127, 127},
    {"n_SpType", Text, 1, 148, 148},
    {"n_Parallax", Text, 1, 161, 161},
    {"RadVel", Real, 0, 167, 170},
    {"n_RadVel", Text, 4, 171, 174},
    {"l_RotVel", Text, 2, 175, 176},
    {"RotVel", Real, 0, 177, 179},
    {"u_RotVel", Text, 1, 180, 180},
    {"Dmag", Real, 0, 181, 184},
    {"Sep", Real, 0, 185, 190},
    {"MultID", Text, 4, 191, 194},
    {"NoteFlag", Text, 1, 197, 197},
    {"HD", Integer, 0, 26, 31},
    {"SAO", Integer, 0, 32, 37},
    {"FK5", Integer, 0, 38, 41},
    {"Flamsteed", Integer},
    {"HR", Integer, 0, 1, 4},
    {"MultCnt", Integer, 0, 195, 196},
    {"MarkAsDouble", Boolean},
    {"MarkAsVariable", Boolean},
}};

const std::array<ColumnSpec, notes::ColumnCount> BscNotesColumns = {{
    {"Category", Text, 4},
    {"Note", Text, 120},
    {"ID", Integer},
    {"HR", Integer},
    {"Count", ColumnType::SmallInteger},
}};

std::string createTableStatement(std::string_view table, std::span<const ColumnSpec> columns) {
    std::string statement = "CREATE TABLE " + std::string(table) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) statement += ", ";
        statement += quoted(columns[i].name) + " " + std::string(sqlType(columns[i].type));
    }
    return statement + ")";
}

std::string insertStatement(std::string_view table, std::span<const ColumnSpec> columns) {
    std::string names;
    std::string parameters;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names += (i > 0 ? ", " : "") + quoted(columns[i].name);
        parameters += i > 0 ? ", ?" : "?";
    }
    return "INSERT INTO " + std::string(table) + " (" + names + ") VALUES (" + parameters + ")";
}

}  // namespace mkdata
