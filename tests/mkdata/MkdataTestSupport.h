#pragma once

#include "astro/Constellations.h"
#include "mkdata/BscSchema.h"
#include "mkdata/StarConstellations.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Shared by the converter tests: a scratch folder holding a copy of the
// few-line catalogue fixtures, line edits, and reading a built database.

namespace mkdata::testing {

namespace fs = std::filesystem;

inline fs::path fixtureFolder() { return fs::path(LUMAREL_FIXTURES) / "mkdata"; }

using testsupport::ScratchFolder;

inline std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Copies the fixture catalogue folder (bsc5/, names/) into the folder.
inline void copyFixtureCatalogues(const fs::path& to) {
    fs::copy(fixtureFolder(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Writes text over bytes of a line (1-based line and byte), lengthening the
// line with blanks when it is too short.
inline void overwriteBytes(const fs::path& file, int lineNumber, int firstByte, const std::string& text) {
    std::istringstream in(readText(file));
    std::string result;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == lineNumber) {
            const auto first = static_cast<std::size_t>(firstByte - 1);
            if (line.size() < first + text.size()) line.resize(first + text.size(), ' ');
            line.replace(first, text.size(), text);
        }
        result += line + "\n";
    }
    writeText(file, result);
}

// Locates stars by the hour of their right ascension, so the fixtures can
// say which constellation each star "lies" in.
inline ConstellationLocator hourLocator(std::map<int, std::string> constellationByHour) {
    return [table = std::move(constellationByHour)](double ra, double) {
        const int hour = static_cast<int>(ra * 12.0 / 3.14159265358979323846);
        const auto found = table.find(hour);
        return found == table.end() ? 0 : astro::ConstellationIndex(found->second);
    };
}

// The fixture stars lie at 0h (HR 4), 1h (HR 1), 4h (HR 2), 5h (HR 7) and
// 13h (HR 3).
inline ConstellationLocator fixtureLocator() {
    return hourLocator({{0, "Psc"}, {1, "Psc"}, {4, "Tau"}, {5, "Ori"}, {13, "Lup"}});
}

// Rows of a query as cells of the converter's own value type.
inline std::vector<std::vector<Value>> query(const fs::path& database, const std::string& sql) {
    sqlite3* handle = nullptr;
    std::vector<std::vector<Value>> rows;
    if (sqlite3_open_v2(database.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << database << ": " << sqlite3_errmsg(handle);
        sqlite3_close(handle);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle);
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<Value> row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER: row.emplace_back(static_cast<long long>(sqlite3_column_int64(statement, c))); break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(statement, c)); break;
                case SQLITE_TEXT:
                    row.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))));
                    break;
                default: row.emplace_back(); break;
                }
            }
            rows.push_back(std::move(row));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return rows;
}

// The one value a query answers.
inline Value queryValue(const fs::path& database, const std::string& sql) {
    const auto rows = query(database, sql);
    if (rows.size() != 1 || rows.front().size() != 1) {
        ADD_FAILURE() << sql << " gave " << rows.size() << " rows";
        return {};
    }
    return rows.front().front();
}

}  // namespace mkdata::testing
