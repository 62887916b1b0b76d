/*
 * Builds a throwaway SQLite star catalogue for the chart tests. Each fixture object gets its own
 * folder under the system temp directory and deletes it on destruction; path() names the database
 * file inside it. create() writes table BSC and its rows through execute(), which opens the file,
 * runs the SQL and closes it again, so a test must call create() before the code under test opens
 * path().
 */
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A catalogue database with only the columns the chart reads, in an order
// of its own and with names in other letter case, as a test of the lookup
// by name. Values are SQL literals; "NULL" for none.
struct StarFixtureRow {
    // Each field is spliced verbatim into the INSERT, so text needs its own quotes, e.g. name =
    // "'Vega'"; the default "NULL" leaves the column empty.
    std::string hr = "NULL", name = "NULL", fdec = "NULL", fra = "NULL", pmRA = "NULL", pmDEC = "NULL",
                vmag = "NULL", flamsteed = "NULL", bayer = "NULL", varID = "NULL", con = "NULL",
                spectral = "NULL", markAsDouble = "NULL", markAsVariable = "NULL";
};

// A number as an SQL literal that reads back exactly.
inline std::string sqlNumber(double value) {
    char text[32];
    // %.17g gives 17 significant digits, enough for any double to read back unchanged; the longest
    // such text fits in 32 chars.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// A star with a place and every other column NULL.
inline StarFixtureRow placedStar(int hr, double raRadians = 1.0, double decRadians = 0.5) {
    StarFixtureRow row;
    row.hr = std::to_string(hr);
    row.fra = sqlNumber(raRadians);
    row.fdec = sqlNumber(decRadians);
    return row;
}

class StarDatabaseFixture {
public:
    StarDatabaseFixture() {
        // The counter is shared by every fixture in the process, so two fixtures never share a
        // folder, and the process id keeps parallel test processes apart.
        static std::atomic<int> serial{0};
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumarel-chart-db-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        // Clears anything left from an earlier run that had the same process id and serial.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~StarDatabaseFixture() {
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    StarDatabaseFixture(const StarDatabaseFixture&) = delete;
    StarDatabaseFixture& operator=(const StarDatabaseFixture&) = delete;

    std::string path() const { return (folder_ / "bsc.sqlite").string(); }

    // The INSERT always names the same 14 columns, so any other column list must still hold all of
    // them or execute() throws; a second create() on one fixture fails because BSC already exists.
    void create(const std::vector<StarFixtureRow>& rows, const std::string& columns = DefaultColumns) const {
        std::string sql = "BEGIN; CREATE TABLE BSC (" + columns + ");";
        for (const StarFixtureRow& r : rows)
            sql += "INSERT INTO BSC (spectral, Con, VARID, bayer, FLAMSTEED, vmag, PMdec, pmra, fra, fdec, name, hr, "
                   "MarkAsVariable, markasdouble) VALUES (" +
                   r.spectral + ", " + r.con + ", " + r.varID + ", " + r.bayer + ", " + r.flamsteed + ", " + r.vmag +
                   ", " + r.pmDEC + ", " + r.pmRA + ", " + r.fra + ", " + r.fdec + ", " + r.name + ", " + r.hr +
                   ", " + r.markAsVariable + ", " + r.markAsDouble + ");";
        // BEGIN and COMMIT put the table and all rows in one transaction.
        execute(sql + "COMMIT;");
    }

    void execute(const std::string& sql) const {
        sqlite3* db = nullptr;
        if (sqlite3_open(path().c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + path());
        char* message = nullptr;
        const int status = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        // The message is copied before sqlite3_free so it can still go into the exception; it is
        // null on success.
        const std::string text = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        if (status != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + text);
    }

    // HD is never inserted, so it stays NULL in every row.
    static inline const std::string DefaultColumns =
        "Spectral TEXT COLLATE NOCASE, Con TEXT COLLATE NOCASE, VarID TEXT COLLATE NOCASE, "
        "Bayer TEXT COLLATE NOCASE, Flamsteed INTEGER, Vmag REAL, pmDEC REAL, pmRA REAL, FRA REAL, FDEC REAL, "
        "NAME TEXT COLLATE NOCASE, HR INTEGER, MarkAsVariable INTEGER, MarkAsDouble INTEGER, HD INTEGER";

private:
    std::filesystem::path folder_;
};
