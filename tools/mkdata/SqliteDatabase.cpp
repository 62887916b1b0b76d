/*
 * Wraps the SQLite C API for building a database file. SqliteDatabase owns the connection, execute
 * runs plain SQL, and prepare yields SqliteStatement objects that bind values and run repeatedly.
 * Each failing call throws SqliteError carrying SQLite's message.
 */
#include "mkdata/SqliteDatabase.h"

#include <sqlite3.h>

namespace mkdata {

namespace {

[[noreturn]] void fail(sqlite3* database, const std::string& action) {
    // A null handle means SQLite could not even allocate the connection, so there is no handle to
    // ask for a message.
    throw SqliteError(action + ": " + (database ? sqlite3_errmsg(database) : "out of memory"));
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* database, const std::string& sql) : database_(database) {
    // On failure the constructor throws, so the destructor never runs for that object.
    if (sqlite3_prepare_v2(database_, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK)
        fail(database_, "cannot prepare \"" + sql + "\"");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::bind(int parameter, const Value& value) {
    int result = SQLITE_OK;
    // Each Value alternative maps to its SQLite binding, and any other alternative binds NULL.
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
    if (const auto* integer = std::get_if<long long>(&value))
        result = sqlite3_bind_int64(statement_, parameter, *integer);
    else if (const auto* real = std::get_if<double>(&value))
        result = sqlite3_bind_double(statement_, parameter, *real);
    else if (const auto* text = std::get_if<std::string>(&value))
        result = sqlite3_bind_text(statement_, parameter, text->data(), static_cast<int>(text->size()),
                                   SQLITE_TRANSIENT);
    else
        result = sqlite3_bind_null(statement_, parameter);
    if (result != SQLITE_OK) fail(database_, "cannot bind parameter " + std::to_string(parameter));
}

void SqliteStatement::run() {
    const int result = sqlite3_step(statement_);
    // Resetting before the check leaves the statement reusable even after a failing step. Bindings
    // stay until they are rebound. A step that returns SQLITE_ROW counts as success, but only its
    // first row is stepped.
    sqlite3_reset(statement_);
    if (result != SQLITE_DONE && result != SQLITE_ROW) fail(database_, "cannot run a statement");
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path) {
    const int result = sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        // sqlite3_open_v2 may hand back a handle even when it fails, so it is read for the message
        // and then closed.
        const std::string message = database_ ? sqlite3_errmsg(database_) : "out of memory";
        sqlite3_close(database_);
        database_ = nullptr;
        throw SqliteError(path.string() + ": cannot be created: " + message);
    }
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(database_); }

void SqliteDatabase::execute(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // The message from sqlite3_exec belongs to SQLite and is freed here. sqlite3_free ignores
        // null.
        const std::string text = message ? message : sqlite3_errmsg(database_);
        sqlite3_free(message);
        throw SqliteError("cannot run \"" + sql + "\": " + text);
    }
}

void SqliteDatabase::close() {
    // When close fails, for example while a statement is still unfinalized, database_ stays set
    // and the destructor closes it later.
    if (sqlite3_close(database_) != SQLITE_OK) fail(database_, "cannot close the database");
    database_ = nullptr;
}

}  // namespace mkdata
