#pragma once

#include "observing/TonightList.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

// The Tonight list's rows as a table: one column for each of the list's
// columns, times on the site's clock with the zone's abbreviation. Sorting
// goes through the list's own sort, the one the command line uses.
class TTonightTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The rows, in the order of the column last sorted by.
    void SetRows(std::vector<observing::TTonightRow> rows, const std::string& zone);
    const std::vector<observing::TTonightRow>& Rows() const { return rows_; }
    const observing::TTonightRow& Row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }

    static observing::TTonightColumn ColumnAt(int section);
    static int SectionOf(observing::TTonightColumn column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QString cellText(const observing::TTonightRow& row, observing::TTonightColumn column) const;
    // The time on the site's clock ("19:51 CET"); the date in its tool tip.
    QString timeText(astro::Extended jd) const;

    std::vector<observing::TTonightRow> rows_;
    std::string zone_;
    observing::TTonightColumn sortColumn_ = observing::TTonightColumn::Best;
    bool descending_ = false;
};
