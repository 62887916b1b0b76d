#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One row of the catalogue table BSC and one line of its notes table, as
// plain values. Every column may be NULL; an absent column of the database
// reads as NULL too.

namespace catalogue {

class TSqlQuery;

struct TStarRow {
    std::optional<double> Vmag;
    std::optional<std::string> Spectral;
    std::optional<double> pmRA;   // arcseconds per year, J2000
    std::optional<double> pmDEC;  // arcseconds per year, J2000
    std::optional<double> Parallax;
    std::optional<std::string> Bayer;  // coded: "*a" for alpha, or a Latin letter
    std::optional<double> FRA;         // radians, J2000
    std::optional<double> FDEC;        // radians, J2000
    std::optional<std::string> NAME;
    std::optional<std::string> Con;
    std::optional<std::string> DM;
    std::optional<std::string> IRFlag;
    std::optional<std::string> r_IRflag;
    std::optional<std::string> Multiple;
    std::optional<std::string> ADS;
    std::optional<std::string> ADSComp;
    std::optional<std::string> VarID;
    std::optional<double> GLON;
    std::optional<double> GLAT;
    std::optional<std::string> n_Vmag;
    std::optional<std::string> u_Vmag;
    std::optional<double> B_V;
    std::optional<std::string> u_B_V;
    std::optional<double> U_B;
    std::optional<std::string> u_U_B;
    std::optional<double> R_I;
    std::optional<std::string> n_R_I;
    std::optional<std::string> n_SpType;
    std::optional<std::string> n_Parallax;
    std::optional<double> RadVel;
    std::optional<std::string> n_RadVel;
    std::optional<std::string> l_RotVel;
    std::optional<double> RotVel;
    std::optional<std::string> u_RotVel;
    std::optional<double> Dmag;
    std::optional<double> Sep;
    std::optional<std::string> MultID;
    std::optional<std::string> NoteFlag;
    std::optional<int> HD;
    std::optional<int> SAO;
    std::optional<int> FK5;
    std::optional<int> Flamsteed;
    std::optional<int> HR;
    std::optional<int> MultCnt;
    std::optional<bool> MarkAsDouble;
    std::optional<bool> MarkAsVariable;

    // Calculated when the row is read: the readable Bayer designation.
    std::string BayStr;
};

struct TNoteRow {
    std::optional<std::string> Category;
    std::optional<std::string> Note;
    std::optional<int> ID;
    std::optional<int> HR;
    std::optional<int> Count;
};

// How the main window turns a column's value into text.
enum class TDisplayPattern { Hidden, AsStored, Fixed2, Fixed3, Optional1, General };

using TStarField = std::variant<std::optional<double> TStarRow::*, std::optional<int> TStarRow::*,
                                std::optional<std::string> TStarRow::*,
                                std::optional<bool> TStarRow::*>;

struct TStarColumn {
    std::string_view name;  // the column's name in the database
    TStarField field;
    TDisplayPattern pattern;
    std::string_view suffix;  // appended after a non-NULL number
};

inline constexpr std::size_t StarColumnCount = 46;

// The columns of BSC in the order of the main window's field list.
const std::array<TStarColumn, StarColumnCount>& StarColumns();

// The column of that name, compared without ASCII case; nullptr if none.
const TStarColumn* FindStarColumn(std::string_view name);

// All rows of a statement over BSC, in the statement's order, BayStr filled in.
std::vector<TStarRow> ReadStarRows(TSqlQuery& query);
// The same for a statement whose first column is the row id, kept in rowids
// beside each row.
void ReadStarRows(TSqlQuery& query, std::vector<TStarRow>& rows, std::vector<long long>& rowids);

// All rows of a statement over BSCNOTES, in the statement's order.
std::vector<TNoteRow> ReadNoteRows(TSqlQuery& query);

}  // namespace catalogue
