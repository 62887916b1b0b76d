#pragma once

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/StarRow.h"

#include <memory>
#include <compare>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

// The main window's two catalogue queries: the star query, whose statement
// the search builds, and the notes query of the selected star. They share
// one read-only connection, opened at the first statement, and each keeps
// its whole result in memory; the star result is navigated by position. The star
// rows are read once into a copy of the table (StarTable.h); each statement
// then only selects and orders them. A small result before the first large
// one reads only its own rows.

namespace catalogue {

class TStarTable;

// The star statement for a condition (empty: all stars) and a sort key
// ("HR", "Name", "Bayer", "Flamsteed", "Con", "VMag", "FK5", "SAO"), in the
// dialect the queries take. The key is compared with exact letter case.
std::string StarStatement(const std::string& condition, const std::string& sortKey);

// The notes statement of one star.
std::string NotesStatement(int hr);

// The rows of a result seen as TStarRow values rather than the pointers the
// result keeps. (A plain iterator instead of a ranges view, which not every
// compiler of the fuzz and sanitizer builds accepts with this library.)
class TStarRowRange {
public:
    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TStarRow;
        using difference_type = std::ptrdiff_t;
        using pointer = const TStarRow*;
        using reference = const TStarRow&;

        iterator() = default;
        explicit iterator(std::vector<const TStarRow*>::const_iterator at) : at_(at) {}
        reference operator*() const { return **at_; }
        pointer operator->() const { return *at_; }
        reference operator[](difference_type n) const { return *at_[n]; }
        iterator& operator++() { ++at_; return *this; }
        iterator operator++(int) { iterator old = *this; ++at_; return old; }
        iterator& operator--() { --at_; return *this; }
        iterator operator--(int) { iterator old = *this; --at_; return old; }
        iterator& operator+=(difference_type n) { at_ += n; return *this; }
        iterator& operator-=(difference_type n) { at_ -= n; return *this; }
        friend iterator operator+(iterator i, difference_type n) { return i += n; }
        friend iterator operator+(difference_type n, iterator i) { return i += n; }
        friend iterator operator-(iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) { return a.at_ - b.at_; }
        friend auto operator<=>(const iterator&, const iterator&) = default;

    private:
        std::vector<const TStarRow*>::const_iterator at_;
    };

    const std::vector<const TStarRow*>* rows;

    iterator begin() const { return iterator(rows->begin()); }
    iterator end() const { return iterator(rows->end()); }
    std::size_t size() const { return rows->size(); }
};

class TCatalogueQueries {
public:
    TCatalogueQueries();
    ~TCatalogueQueries();
    TCatalogueQueries(const TCatalogueQueries&) = delete;
    TCatalogueQueries& operator=(const TCatalogueQueries&) = delete;

    // Points both queries at the database of the data folder (a path with a
    // trailing separator). Nothing is opened yet: a missing file shows up
    // when the first statement runs.
    void ConfigureCatalogue(const std::string& dataFolder);
    const std::string& databasePath() const { return databasePath_; }

    // Replaces the star result and positions it on its first row. On an error
    // the result is left closed, without rows, and the error is thrown.
    void RunStarQuery(const std::string& condition, const std::string& sortKey);

    // Replaces the notes with the remark lines of that star.
    void RunNotesQuery(int hr);

    // Moves to the first row with that HR number; stays put when there is none.
    void LocateHR(int hr);

    // Closes the star result: no rows, no position.
    void CloseStars();

    bool starsOpen() const { return starsOpen_; }
    int rowCount() const { return static_cast<int>(stars_.size()); }
    // The rows of the result in order, as const TStarRow&.
    TStarRowRange stars() const { return TStarRowRange{&stars_}; }
    const TStarRow& star(int row) const { return *stars_.at(static_cast<std::size_t>(row)); }

    // Position of the current row, -1 when the result has none.
    int position() const { return position_; }
    void setPosition(int row);
    const TStarRow* currentRow() const;

    const std::vector<TNoteRow>& notes() const { return notes_; }

    // The most rows a result may have to be read on its own rather than
    // through a copy of the whole table.
    static constexpr std::size_t SmallResultRows = 1000;

private:
    // The copy the result's rows come from (rowids in the result's order).
    const TStarTable& tableFor(const TCatalogueDatabase& database, std::vector<long long> rowids);

    std::string databasePath_;
    std::unique_ptr<TCatalogueDatabase> connection_;
    std::unique_ptr<TStarTable> starTable_;
    std::unique_ptr<TStarTable> resultTable_;  // the rows of a small result only
    std::vector<const TStarRow*> stars_;
    bool starsOpen_ = false;
    int position_ = -1;
    std::vector<TNoteRow> notes_;
};

}  // namespace catalogue
