#include "catalogue/CatalogueQueries.h"

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/JetSql.h"
#include "catalogue/StarTable.h"

#include <algorithm>
#include <stdexcept>

namespace catalogue {

namespace {

std::string orderExpression(const std::string& sortKey) {
    // Rows without the value sort after all others.
    if (sortKey == "Name" || sortKey == "Bayer")
        return "IIF(ISNULL(" + sortKey + "),\"zzz\"," + sortKey + ")";
    if (sortKey == "Flamsteed" || sortKey == "VMag")
        return "IIF(ISNULL(" + sortKey + "),1000," + sortKey + ")";
    return sortKey;
}

TCatalogueDatabase& connection(std::unique_ptr<TCatalogueDatabase>& slot, const std::string& path) {
    if (path.empty())
        throw TDatabaseError("The catalogue database has not been configured.");
    if (!slot) slot = std::make_unique<TCatalogueDatabase>(path);
    return *slot;
}

}  // namespace

std::string StarStatement(const std::string& condition, const std::string& sortKey) {
    std::string statement = "SELECT * FROM bsc\r\n";
    if (!condition.empty()) statement += "WHERE " + condition + "\r\n";
    statement += "ORDER BY\r\n" + orderExpression(sortKey);
    return statement;
}

std::string NotesStatement(int hr) {
    return "SELECT * FROM BSCNOTES WHERE HR=" + std::to_string(hr) + " ORDER BY Category, Count";
}

TCatalogueQueries::TCatalogueQueries() = default;
TCatalogueQueries::~TCatalogueQueries() = default;

void TCatalogueQueries::ConfigureCatalogue(const std::string& dataFolder) {
    databasePath_ = dataFolder + CatalogueFileName;
    starTable_.reset();
    resultTable_.reset();
    connection_.reset();
    CloseStars();
    notes_.clear();
}

void TCatalogueQueries::RunStarQuery(const std::string& condition, const std::string& sortKey) {
    CloseStars();
    const TCatalogueDatabase& database = connection(connection_, databasePath_);
    std::vector<long long> rowids;
    {
        TSqlQuery query(database, SelectRowids(TranslateJetSql(StarStatement(condition, sortKey))),
                        TDialect::SQLite);
        while (query.next()) rowids.push_back(query.integer(0));
    }
    const TStarTable& table = tableFor(database, rowids);
    try {
        for (const long long rowid : rowids) {
            const TStarRow* row = table.find(rowid);
            if (!row)
                throw TDatabaseError("The catalogue database \"" + databasePath_ +
                                     "\" changed while it was read.");
            stars_.push_back(row);
        }
    } catch (...) {
        CloseStars();
        throw;
    }
    starsOpen_ = true;
    position_ = stars_.empty() ? -1 : 0;
}

const TStarTable& TCatalogueQueries::tableFor(const TCatalogueDatabase& database, std::vector<long long> rowids) {
    resultTable_.reset();
    if (starTable_) return *starTable_;
    // Until a large result has made the whole copy, a small one reads its
    // own rows: a single star is one row, not the catalogue.
    if (rowids.size() > SmallResultRows) {
        starTable_ = std::make_unique<TStarTable>(database, rowids.size());
        return *starTable_;
    }
    std::sort(rowids.begin(), rowids.end());
    rowids.erase(std::unique(rowids.begin(), rowids.end()), rowids.end());
    resultTable_ = std::make_unique<TStarTable>(database, rowids);
    return *resultTable_;
}

void TCatalogueQueries::RunNotesQuery(int hr) {
    notes_.clear();
    TSqlQuery query(connection(connection_, databasePath_), NotesStatement(hr));
    notes_ = ReadNoteRows(query);
}

void TCatalogueQueries::LocateHR(int hr) {
    for (std::size_t row = 0; row < stars_.size(); ++row) {
        if (stars_[row]->HR == hr) {
            position_ = static_cast<int>(row);
            return;
        }
    }
}

void TCatalogueQueries::CloseStars() {
    stars_.clear();
    starsOpen_ = false;
    position_ = -1;
}

void TCatalogueQueries::setPosition(int row) {
    if (row < 0 || row >= rowCount())
        throw std::out_of_range("Row " + std::to_string(row) + " is not in the star result.");
    position_ = row;
}

const TStarRow* TCatalogueQueries::currentRow() const {
    return position_ < 0 ? nullptr : stars_[static_cast<std::size_t>(position_)];
}

}  // namespace catalogue
