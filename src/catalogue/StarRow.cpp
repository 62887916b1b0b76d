/*
 * Maps the columns of the star table onto the fields of TStarRow and reads statement results into
 * rows. The Columns table pairs each database name with a member pointer, a display pattern and a
 * suffix. StarBindings looks each name up once per statement and sorts the found columns by value
 * type, so every result row is then read without lookups. Columns the statement lacks are skipped
 * and their fields stay NULL. BayStr is computed from Bayer after each row is read. Note rows are
 * read by name the same way, with a missing column or NULL value giving an empty optional.
 */
#include "catalogue/StarRow.h"

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/StarTexts.h"
#include "catalogue/TextCase.h"

#include <limits>

namespace catalogue {

namespace {

using R = TStarRow;
using P = TDisplayPattern;

// Suffixes of the display texts: seconds of arc per year, seconds of arc,
// degrees, kilometres per second.
constexpr std::string_view ArcsecPerYear = "\"/a";
constexpr std::string_view Arcsec = "\"";
constexpr std::string_view Degree = "\u00B0";
// Suffixes are appended only to non-NULL values. The km/s suffix carries its own leading blank,
// while the others attach directly, as in 0.123"/a.
constexpr std::string_view KmPerSecond = " km/s";

// Lookups go by the database name, which can differ from the member, as with "B-V" and B_V. The
// variant alternative taken from the member's type chooses both the binding vector and the text
// conversion used later.
const std::array<TStarColumn, StarColumnCount> Columns = {{
    {"Vmag", &R::Vmag, P::Fixed2, {}},
    {"Spectral", &R::Spectral, P::AsStored, {}},
    {"pmRA", &R::pmRA, P::Fixed3, ArcsecPerYear},
    {"pmDEC", &R::pmDEC, P::Fixed3, ArcsecPerYear},
    {"Parallax", &R::Parallax, P::Fixed3, Arcsec},
    {"Bayer", &R::Bayer, P::Hidden, {}},
    {"FRA", &R::FRA, P::Hidden, {}},
    {"FDEC", &R::FDEC, P::Hidden, {}},
    {"NAME", &R::NAME, P::AsStored, {}},
    {"Con", &R::Con, P::AsStored, {}},
    {"DM", &R::DM, P::Hidden, {}},
    {"IRFlag", &R::IRFlag, P::Hidden, {}},
    {"r_IRflag", &R::r_IRflag, P::Hidden, {}},
    {"Multiple", &R::Multiple, P::Hidden, {}},
    {"ADS", &R::ADS, P::Hidden, {}},
    {"ADSComp", &R::ADSComp, P::Hidden, {}},
    {"VarID", &R::VarID, P::Hidden, {}},
    {"GLON", &R::GLON, P::Fixed2, Degree},
    {"GLAT", &R::GLAT, P::Fixed2, Degree},
    {"n_Vmag", &R::n_Vmag, P::Hidden, {}},
    {"u_Vmag", &R::u_Vmag, P::Hidden, {}},
    {"B-V", &R::B_V, P::Fixed2, {}},
    {"u_B-V", &R::u_B_V, P::Hidden, {}},
    {"U-B", &R::U_B, P::Fixed2, {}},
    {"u_U-B", &R::u_U_B, P::Hidden, {}},
    {"R-I", &R::R_I, P::Fixed2, {}},
    {"n_R-I", &R::n_R_I, P::Hidden, {}},
    {"n_SpType", &R::n_SpType, P::Hidden, {}},
    {"n_Parallax", &R::n_Parallax, P::Hidden, {}},
    {"RadVel", &R::RadVel, P::Optional1, KmPerSecond},
    {"n_RadVel", &R::n_RadVel, P::Hidden, {}},
    {"l_RotVel", &R::l_RotVel, P::Hidden, {}},
    {"RotVel", &R::RotVel, P::Optional1, KmPerSecond},
    {"u_RotVel", &R::u_RotVel, P::Hidden, {}},
    {"Dmag", &R::Dmag, P::General, {}},
    {"Sep", &R::Sep, P::Fixed2, Arcsec},
    {"MultID", &R::MultID, P::AsStored, {}},
    {"NoteFlag", &R::NoteFlag, P::Hidden, {}},
    {"HD", &R::HD, P::General, {}},
    {"SAO", &R::SAO, P::General, {}},
    {"FK5", &R::FK5, P::General, {}},
    {"Flamsteed", &R::Flamsteed, P::General, {}},
    {"HR", &R::HR, P::General, {}},
    {"MultCnt", &R::MultCnt, P::General, {}},
    {"MarkAsDouble", &R::MarkAsDouble, P::Hidden, {}},
    {"MarkAsVariable", &R::MarkAsVariable, P::Hidden, {}},
}};

// Integer columns hold 32-bit values; anything beyond reads as NULL rather
// than as a silently wrapped number.
std::optional<int> readInteger(const TSqlValue& sqlValue) {
    // For example, 3000000000 exceeds 2147483647 and reads as NULL.
    const long long value = sqlValue.integer();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

template <typename T>
struct Binding {
    // The column's index in the statement, as found by findColumn.
    int column;
    std::optional<T> TStarRow::*field;
};

// The columns of a statement that fill a row, sorted by the type of value so
// that each row is read without looking the type up again.
struct StarBindings {
    std::vector<Binding<double>> reals;
    std::vector<Binding<int>> integers;
    std::vector<Binding<std::string>> texts;
    std::vector<Binding<bool>> booleans;

    // std::visit in the constructor picks the overload that matches the member's type.
    void add(int column, std::optional<double> TStarRow::*field) { reals.push_back({column, field}); }
    void add(int column, std::optional<int> TStarRow::*field) { integers.push_back({column, field}); }
    void add(int column, std::optional<std::string> TStarRow::*field) { texts.push_back({column, field}); }
    void add(int column, std::optional<bool> TStarRow::*field) { booleans.push_back({column, field}); }

    explicit StarBindings(const TSqlQuery& query) {
        for (const TStarColumn& column : Columns) {
            // A negative index means the statement lacks the column. That field is never written
            // and keeps its default NULL.
            const int index = query.findColumn(column.name);
            if (index >= 0) std::visit([&](auto field) { add(index, field); }, column.field);
        }
    }

    void read(const TSqlQuery& query, TStarRow& row) const {
        // Only non-NULL values are written, so a NULL leaves the field as it was, which is empty
        // for a freshly emplaced row.
        for (const auto& b : reals)
            if (const TSqlValue v = query.value(b.column); !v.isNull()) row.*b.field = v.real();
        for (const auto& b : integers)
            if (const TSqlValue v = query.value(b.column); !v.isNull()) row.*b.field = readInteger(v);
        for (const auto& b : texts)
            if (const TSqlValue v = query.value(b.column); !v.isNull()) row.*b.field = std::string(v.text());
        for (const auto& b : booleans)
            if (const TSqlValue v = query.value(b.column); !v.isNull()) row.*b.field = v.integer() != 0;
        // Runs after all bindings because it depends on the Bayer value read just above.
        row.BayStr = BayStr(row.Bayer);
    }
};

}  // namespace

const std::array<TStarColumn, StarColumnCount>& StarColumns() { return Columns; }

const TStarColumn* FindStarColumn(std::string_view name) {
    // Linear scan over the 46 entries; the first match ignoring ASCII case wins.
    for (const TStarColumn& column : Columns)
        if (EqualsIgnoringAsciiCase(column.name, name)) return &column;
    return nullptr;
}

// Appends to both vectors without clearing them, so they grow together with one id per row.
void ReadStarRows(TSqlQuery& query, std::vector<TStarRow>& rows, std::vector<long long>& rowids) {
    const StarBindings bindings(query);
    while (query.next()) {
        // Column 0 is taken as the row id, so the statement must select rowid first.
        rowids.push_back(query.integer(0));
        // The row is constructed in place and filled directly, with no copy of the large struct.
        bindings.read(query, rows.emplace_back());
    }
}

std::vector<TStarRow> ReadStarRows(TSqlQuery& query) {
    const StarBindings bindings(query);
    std::vector<TStarRow> rows;
    while (query.next()) bindings.read(query, rows.emplace_back());
    return rows;
}

std::vector<TNoteRow> ReadNoteRows(TSqlQuery& query) {
    // Each name is looked up once. A missing column gives a negative index, which the lambdas turn
    // into NULL for every row.
    const int category = query.findColumn("Category");
    const int note = query.findColumn("Note");
    const int id = query.findColumn("ID");
    const int hr = query.findColumn("HR");
    const int count = query.findColumn("Count");
    auto text = [&](int column) -> std::optional<std::string> {
        if (column < 0 || query.isNull(column)) return std::nullopt;
        return std::string(query.text(column));
    };
    auto integer = [&](int column) -> std::optional<int> {
        if (column < 0 || query.isNull(column)) return std::nullopt;
        // The same 32-bit range check as for star rows, so an oversized value reads as NULL.
        return readInteger(query.value(column));
    };
    std::vector<TNoteRow> rows;
    while (query.next())
        rows.push_back({text(category), text(note), integer(id), integer(hr), integer(count)});
    return rows;
}

}  // namespace catalogue
