// Feeds arbitrary search lines through the search grammar and the statement
// translation. A line is either refused with a search error, or its statement
// prepares on SQLite over the real table layout and returns rows of exactly
// the table's columns: typed text never changes the shape of a statement.

#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/JetSql.h"
#include "mkdata/BscSchema.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

sqlite3* emptyCatalogue() {
    static sqlite3* database = [] {
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) != SQLITE_OK) std::abort();
        const std::string table = mkdata::createTableStatement("BSC", mkdata::BscColumns);
        if (sqlite3_exec(db, table.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
        return db;
    }();
    return database;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    catalogue::TSearchPlan plan;
    try {
        plan = catalogue::PlanSearch(text);
    } catch (const catalogue::TSearchError&) {
        return 0;
    }
    const std::string statement =
        catalogue::TranslateJetSql(catalogue::StarStatement(plan.condition, plan.sortKey));
    sqlite3_stmt* prepared = nullptr;
    const char* rest = nullptr;
    if (sqlite3_prepare_v2(emptyCatalogue(), statement.c_str(), -1, &prepared, &rest) != SQLITE_OK)
        std::abort();
    // One statement only, and every column of the table, nothing else.
    if (rest && std::string_view(rest).find_first_not_of(" \r\n\t") != std::string_view::npos) std::abort();
    if (sqlite3_column_count(prepared) != static_cast<int>(mkdata::BscColumns.size())) std::abort();
    if (sqlite3_step(prepared) != SQLITE_DONE) std::abort();
    sqlite3_finalize(prepared);
    return 0;
}
