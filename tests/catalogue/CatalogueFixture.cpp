/*
 * Builds a throwaway SQLite catalogue for the tests. The constructor makes a fresh folder under
 * the temporary directory, and the destructor deletes it again. create opens the file through
 * Connection and derives the BSC table's columns and types from catalogue::StarColumns() through
 * SqlType. It inserts each star with one prepared statement whose parameters Binder fills in the
 * same column order, writes the notes as literal SQL, and does all of this inside one transaction.
 * Star builds the rows the tests pass in.
 */
#include "CatalogueFixture.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace {

using catalogue::TStarRow;

// Owns one sqlite3 handle for the length of a scope. Each fixture call opens its own connection,
// so nothing stays open between calls.
class Connection {
public:
    explicit Connection(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK)
            throw std::runtime_error("cannot create the fixture database " + path);
    }
    ~Connection() { sqlite3_close(db_); }
    void execute(const std::string& sql) const {
        char* message = nullptr;
        // sqlite3_exec runs every statement in the string. The message it allocates is copied into
        // text before sqlite3_free releases it, and a null message is replaced by a fixed text.
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "unknown error";
            sqlite3_free(message);
            throw std::runtime_error("fixture SQL failed: " + text + " in " + sql);
        }
    }
    // Public so that create can prepare statements on the same handle.
    sqlite3* db_ = nullptr;
};

// Picks a column type from the member-pointer type held by the variant. bool is stored as INTEGER,
// and text columns use NOCASE so comparisons and ORDER BY ignore ASCII letter case.
struct SqlType {
    const char* operator()(std::optional<double> TStarRow::*) const { return "REAL"; }
    const char* operator()(std::optional<int> TStarRow::*) const { return "INTEGER"; }
    const char* operator()(std::optional<std::string> TStarRow::*) const { return "TEXT COLLATE NOCASE"; }
    const char* operator()(std::optional<bool> TStarRow::*) const { return "INTEGER"; }
};

// Binds one field of one row to a 1-based parameter index. An empty optional becomes NULL, and int
// and bool both go through sqlite3_bind_int64.
struct Binder {
    sqlite3_stmt* statement;
    int index;
    const TStarRow& row;
    template <typename T>
    void operator()(std::optional<T> TStarRow::*field) const {
        const std::optional<T>& value = row.*field;
        if (!value) {
            sqlite3_bind_null(statement, index);
        } else if constexpr (std::is_same_v<T, double>) {
            sqlite3_bind_double(statement, index, *value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes during the call.
            sqlite3_bind_text(statement, index, value->c_str(), -1, SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(statement, index, static_cast<long long>(*value));
        }
    }
};

// Double quotes make SQLite read the name as an identifier even where it matches a keyword.
std::string quotedName(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

CatalogueFixture::CatalogueFixture() {
    // The process id keeps parallel test processes apart, and the static counter keeps fixtures
    // within one process apart. For example, with pid 4242 the first two fixtures get
    // "lumarel-catalogue-4242-0" and "-1".
    static std::atomic<int> counter{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("lumarel-catalogue-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears anything left by an earlier process that had the same pid.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
}

CatalogueFixture::~CatalogueFixture() {
    // The error_code overload keeps the destructor from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string CatalogueFixture::dataFolder() const { return folder_.string() + "/"; }

std::string CatalogueFixture::databasePath() const { return dataFolder() + "bsc.sqlite"; }

// A new connection in autocommit mode, so the change is on disk when the call returns.
void CatalogueFixture::execute(const std::string& sql) const { Connection(databasePath()).execute(sql); }

void CatalogueFixture::create(const std::vector<TStarRow>& stars,
                              const std::vector<catalogue::TNoteRow>& notes) const {
    Connection connection(databasePath());
    // Both strings are built in one loop, so the nth "?" lines up with the nth column. Three
    // columns give "?, ?, ?".
    std::string columns, placeholders;
    for (const auto& column : catalogue::StarColumns()) {
        if (!columns.empty()) {
            columns += ", ";
            placeholders += ", ";
        }
        columns += quotedName(column.name) + " " + std::visit(SqlType{}, column.field);
        placeholders += "?";
    }
    connection.execute("CREATE TABLE BSC (" + columns + ")");
    connection.execute(
        "CREATE TABLE BSCNOTES (Category TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE, "
        "ID INTEGER, HR INTEGER, Count INTEGER)");

    // One transaction: the file is synced once rather than per row.
    connection.execute("BEGIN");
    sqlite3_stmt* insert = nullptr;
    const std::string sql = "INSERT INTO BSC VALUES (" + placeholders + ")";
    // On failure ASSERT_EQ returns from create.
    ASSERT_EQ(sqlite3_prepare_v2(connection.db_, sql.c_str(), -1, &insert, nullptr), SQLITE_OK);
    for (const TStarRow& row : stars) {
        // Restarts at 1 for every row, because SQLite parameters are 1-based and follow the order
        // in which the table's columns were declared.
        int index = 1;
        for (const auto& column : catalogue::StarColumns())
            std::visit(Binder{insert, index++, row}, column.field);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // Reset lets the same prepared statement run for the next row.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);

    for (const catalogue::TNoteRow& note : notes) {
        auto text = [](const std::optional<std::string>& value) {
            return value ? "'" + *value + "'" : std::string("NULL");
        };
        auto number = [](const std::optional<int>& value) {
            return value ? std::to_string(*value) : std::string("NULL");
        };
        connection.execute("INSERT INTO BSCNOTES VALUES (" + text(note.Category) + ", " +
                           text(note.Note) + ", " + number(note.ID) + ", " + number(note.HR) +
                           ", " + number(note.Count) + ")");
    }
    connection.execute("COMMIT");
}

// A null pointer leaves that text field empty, so it reads as NULL in the table; the optional
// numbers are stored as given.
catalogue::TStarRow Star(int hr, const char* name, const char* bayer, std::optional<int> flamsteed,
                         const char* con, std::optional<double> vmag) {
    TStarRow row;
    row.HR = hr;
    if (name) row.NAME = name;
    if (bayer) row.Bayer = bayer;
    row.Flamsteed = flamsteed;
    if (con) row.Con = con;
    row.Vmag = vmag;
    return row;
}
