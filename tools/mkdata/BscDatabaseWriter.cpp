/*
 * Writes the stars and notes into a new SQLite file inside one transaction. It refuses a file that
 * already exists, creates both tables from their column specs and inserts every row. Each value is
 * bound by position after its text length is checked against its column. The indexes are built
 * only after all inserts, and then the transaction is committed.
 */
#include "mkdata/BscDatabaseWriter.h"

#include "mkdata/SqliteDatabase.h"

#include <stdexcept>
#include <string>

namespace mkdata {

namespace {

// Only text values are checked, and a size of 0 or less means no limit; the length is counted in
// bytes of the string.
void checkSize(const ColumnSpec& column, const Value& value, long long hr) {
    const auto* text = std::get_if<std::string>(&value);
    if (text && column.size > 0 && text->size() > static_cast<std::size_t>(column.size))
        throw std::length_error("HR " + std::to_string(hr) + ": " + std::string(column.name) + " \"" + *text +
                                "\" is longer than " + std::to_string(column.size) + " characters");
}

void insertStars(SqliteDatabase& database, const std::vector<BscRow>& stars) {
    // The binding below assumes that the statement's parameters follow BscColumns order; SQLite
    // numbers parameters from 1, hence c + 1.
    SqliteStatement insert = database.prepare(insertStatement("BSC", BscColumns));
    for (const BscRow& row : stars) {
        // A row without an HR number is reported as HR 0; the number is used only in error
        // messages.
        const auto* hr = std::get_if<long long>(&row[bsc::HR]);
        for (std::size_t c = 0; c < BscColumns.size(); ++c) {
            checkSize(BscColumns[c], row[c], hr ? *hr : 0);
            insert.bind(static_cast<int>(c) + 1, row[c]);
        }
        // The one prepared statement is reused for every row, with its bindings replaced each
        // time.
        insert.run();
    }
}

void insertNotes(SqliteDatabase& database, const std::vector<BscNote>& notes) {
    SqliteStatement insert = database.prepare(insertStatement("BSCNOTES", BscNotesColumns));
    // IDs are given as 1, 2, 3 and so on, in the order of the notes vector.
    long long id = 0;
    for (const BscNote& note : notes) {
        std::array<Value, notes::ColumnCount> row;
        row[notes::Category] = note.category;
        // When a note has no text, Note stays null.
        if (note.text) row[notes::Note] = *note.text;
        row[notes::ID] = ++id;
        row[notes::HR] = note.hr;
        row[notes::Count] = note.count;
        for (std::size_t c = 0; c < row.size(); ++c) {
            checkSize(BscNotesColumns[c], row[c], note.hr);
            insert.bind(static_cast<int>(c) + 1, row[c]);
        }
        insert.run();
    }
}

}  // namespace

void writeBscDatabase(const std::filesystem::path& file, const std::vector<BscRow>& stars,
                      const std::vector<BscNote>& notes) {
    // Writing over an old file would mix its tables with the new ones, so only a new file is
    // accepted.
    if (std::filesystem::exists(file))
        throw std::logic_error(file.string() + " exists already; the database is written into a new file");
    SqliteDatabase database(file);
    // A half-written file is thrown away whole, so it needs no journal.
    database.execute("PRAGMA journal_mode = OFF");
    // A throw before COMMIT, such as a length_error from checkSize, leaves the transaction
    // uncommitted.
    database.execute("BEGIN");
    database.execute(createTableStatement("BSC", BscColumns));
    database.execute(createTableStatement("BSCNOTES", BscNotesColumns));
    insertStars(database, stars);
    insertNotes(database, notes);
    // Indexes for the searches the browser runs: designations, name prefixes
    // (the text columns compare without case, so LIKE 'x%' can use them), the
    // catalogue lists, and the magnitude order of the list of all stars.
    database.execute("CREATE UNIQUE INDEX BSC_HR ON BSC (HR)");
    database.execute("CREATE INDEX BSC_Con ON BSC (Con)");
    database.execute("CREATE INDEX BSC_NAME ON BSC (NAME)");
    database.execute("CREATE INDEX BSC_Bayer ON BSC (Bayer)");
    database.execute("CREATE INDEX BSC_SAO ON BSC (SAO)");
    database.execute("CREATE INDEX BSC_FK5 ON BSC (FK5)");
    database.execute(
        "CREATE INDEX BSC_VmagOrder ON BSC (iif(Vmag IS NULL, 1000, Vmag) COLLATE NOCASE)");
    database.execute("CREATE INDEX BSCNOTES_HR ON BSCNOTES (HR)");
    database.execute("COMMIT");
    database.close();
}

}  // namespace mkdata
