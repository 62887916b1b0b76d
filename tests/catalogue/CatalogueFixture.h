#pragma once

#include "catalogue/StarRow.h"

#include <filesystem>
#include <string>
#include <vector>

// A small catalogue database in a temporary data folder, with the tables and
// column types of the real one (text columns compare without letter case).
// Rows are inserted in the order given, which is the catalogue's order.
class CatalogueFixture {
public:
    CatalogueFixture();
    ~CatalogueFixture();
    CatalogueFixture(const CatalogueFixture&) = delete;
    CatalogueFixture& operator=(const CatalogueFixture&) = delete;

    // The folder with a trailing separator, as the data folder is given.
    std::string dataFolder() const;
    std::string databasePath() const;

    void create(const std::vector<catalogue::TStarRow>& stars,
                const std::vector<catalogue::TNoteRow>& notes = {}) const;

    // Runs SQL directly on the fixture file, for broken or unusual databases.
    void execute(const std::string& sql) const;

private:
    std::filesystem::path folder_;
};

// A row with the fields most tests care about; the rest stays NULL.
catalogue::TStarRow Star(int hr, const char* name, const char* bayer, std::optional<int> flamsteed,
                         const char* con, std::optional<double> vmag);
