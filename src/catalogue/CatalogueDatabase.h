#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// Read-only access to the catalogue database file. Statements are given in
// the Jet dialect and translated (JetSql.h) before SQLite sees them; a query
// walks its rows one by one, and the callers keep what they need.

namespace catalogue {

// The catalogue database in the data folder.
inline constexpr const char* CatalogueFileName = "bsc.sqlite";

// The database cannot be opened or refused a statement. The message names the
// file and reads well in a message box.
class TDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCatalogueDatabase {
public:
    // Opens the file read-only and checks that it is an SQLite database
    // holding the star table BSC; a missing file is never created.
    explicit TCatalogueDatabase(std::string path);
    ~TCatalogueDatabase();
    TCatalogueDatabase(const TCatalogueDatabase&) = delete;
    TCatalogueDatabase& operator=(const TCatalogueDatabase&) = delete;

    const std::string& path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // A database error for this file, with SQLite's own explanation.
    [[noreturn]] void fail(std::string_view what) const;

private:
    // Closes what was opened and throws the error for this file.
    [[noreturn]] void refuse(const std::string& reason);

    std::string path_;
    sqlite3* db_ = nullptr;
};

// One value of the current row; valid until the query moves on.
class TSqlValue {
public:
    explicit TSqlValue(sqlite3_value* value) : value_(value) {}

    bool isNull() const;
    double real() const;
    long long integer() const;
    std::string_view text() const;

private:
    sqlite3_value* value_;
};

// The language a statement is given in: the catalogue's Jet dialect, or
// SQLite's own (a statement translated already).
enum class TDialect { Jet, SQLite };

// One statement over an open database, stepped row by row.
class TSqlQuery {
public:
    TSqlQuery(const TCatalogueDatabase& database, std::string_view statement,
              TDialect dialect = TDialect::Jet);
    ~TSqlQuery();
    TSqlQuery(const TSqlQuery&) = delete;
    TSqlQuery& operator=(const TSqlQuery&) = delete;

    // Moves to the next row; false after the last one.
    bool next();

    int columnCount() const;
    std::string_view columnName(int column) const;
    // Index of the column with that name, compared without ASCII case; -1 if none.
    int findColumn(std::string_view name) const;

    // The value in a column of the current row (one call per value, the
    // cheapest way through a wide result).
    TSqlValue value(int column) const;

    bool isNull(int column) const { return value(column).isNull(); }
    double real(int column) const { return value(column).real(); }
    long long integer(int column) const { return value(column).integer(); }
    std::string_view text(int column) const { return value(column).text(); }

private:
    const TCatalogueDatabase& database_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace catalogue
