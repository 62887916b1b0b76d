#pragma once

#include "mkdata/BscSchema.h"

#include <filesystem>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// Just enough of SQLite for writing a database file: open, run statements,
// insert rows through one prepared statement. Every failure throws
// SqliteError with SQLite's own message.

namespace mkdata {

class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameter index is 1-based, as in SQLite.
    void bind(int parameter, const Value& value);
    // Runs the statement once and makes it ready for the next bindings.
    void run();

private:
    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

class SqliteDatabase {
public:
    // Creates the file, or opens it when it exists.
    explicit SqliteDatabase(const std::filesystem::path& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void execute(const std::string& sql);
    SqliteStatement prepare(const std::string& sql) { return SqliteStatement(database_, sql); }
    // Closes the file, reporting what the implicit close in the destructor
    // could not.
    void close();

private:
    sqlite3* database_ = nullptr;
};

}  // namespace mkdata
