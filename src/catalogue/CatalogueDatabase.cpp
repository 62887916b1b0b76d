#include "catalogue/CatalogueDatabase.h"

#include "catalogue/JetSql.h"
#include "catalogue/TextCase.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace catalogue {

namespace {

std::string quotedPath(const std::string& path) { return "\"" + path + "\""; }

// SQLite reads the file lazily; reading its schema at once reports a file
// that is unreadable or no database at all when it is opened, not at the
// first search, and a database without the star table (an empty file reads
// as one) as what it is. Empty when the star table is there.
std::string starTableProblem(sqlite3* db) {
    sqlite3_stmt* schema = nullptr;
    const char* const starTable =
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'BSC' COLLATE NOCASE";
    int status = sqlite3_prepare_v2(db, starTable, -1, &schema, nullptr);
    if (status == SQLITE_OK) status = sqlite3_step(schema);
    const bool found = status == SQLITE_ROW && sqlite3_column_int(schema, 0) > 0;
    const std::string reason = status == SQLITE_ROW ? "it holds no star table (BSC)" : sqlite3_errmsg(db);
    sqlite3_finalize(schema);
    return found ? std::string() : reason;
}

}  // namespace

TCatalogueDatabase::TCatalogueDatabase(std::string path) : path_(std::move(path)) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path_, error)) refuse("the file does not exist");
    const int status = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (status != SQLITE_OK) refuse(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(status));
    if (const std::string problem = starTableProblem(db_); !problem.empty()) refuse(problem);
}

void TCatalogueDatabase::refuse(const std::string& reason) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw TDatabaseError("The catalogue database " + quotedPath(path_) + " cannot be opened: " + reason + ".");
}

TCatalogueDatabase::~TCatalogueDatabase() { sqlite3_close(db_); }

void TCatalogueDatabase::fail(std::string_view what) const {
    throw TDatabaseError("The catalogue database " + quotedPath(path_) + " " + std::string(what) +
                         ": " + sqlite3_errmsg(db_) + ".");
}

TSqlQuery::TSqlQuery(const TCatalogueDatabase& database, std::string_view statement, TDialect dialect)
    : database_(database) {
    const std::string sql = dialect == TDialect::Jet ? TranslateJetSql(statement) : std::string(statement);
    if (sqlite3_prepare_v2(database_.handle(), sql.c_str(), static_cast<int>(sql.size() + 1),
                           &statement_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        database_.fail("rejected the statement \"" + sql + "\"");
    }
}

TSqlQuery::~TSqlQuery() { sqlite3_finalize(statement_); }

bool TSqlQuery::next() {
    const int status = sqlite3_step(statement_);
    if (status == SQLITE_ROW) return true;
    if (status == SQLITE_DONE) return false;
    database_.fail("could not be read");
}

int TSqlQuery::columnCount() const { return sqlite3_column_count(statement_); }

std::string_view TSqlQuery::columnName(int column) const {
    const char* name = sqlite3_column_name(statement_, column);
    return name ? std::string_view(name) : std::string_view();
}

int TSqlQuery::findColumn(std::string_view name) const {
    for (int column = 0; column < columnCount(); ++column)
        if (EqualsIgnoringAsciiCase(columnName(column), name)) return column;
    return -1;
}

TSqlValue TSqlQuery::value(int column) const { return TSqlValue(sqlite3_column_value(statement_, column)); }

bool TSqlValue::isNull() const { return sqlite3_value_type(value_) == SQLITE_NULL; }

double TSqlValue::real() const { return sqlite3_value_double(value_); }

long long TSqlValue::integer() const { return sqlite3_value_int64(value_); }

std::string_view TSqlValue::text() const {
    const auto* bytes = sqlite3_value_text(value_);
    const int size = sqlite3_value_bytes(value_);
    return bytes ? std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size))
                 : std::string_view();
}

}  // namespace catalogue
