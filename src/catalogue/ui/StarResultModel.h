#pragma once

#include "catalogue/CatalogueSearch.h"
#include "catalogue/ResultGrid.h"
#include "catalogue/StarTexts.h"

#include <QAbstractTableModel>

#include <array>
#include <functional>

namespace catalogue {
class TCatalogueQueries;
}

// The result grid's view of the star result held by the catalogue queries:
// six read-only columns with the display texts of the rows.
class TStarResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TStarResultModel(const catalogue::TCatalogueQueries& queries, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Runs a change of the star result (a search or a new order) as one
    // reset of the model; the change returns the first column to show. On an
    // error the first column stays as it was and the error is passed on.
    void replaceResult(const std::function<catalogue::TResultColumn()>& change);

    const catalogue::TResultColumn& firstColumn() const { return firstColumn_; }
    // The field a header click on the column sorts by.
    std::string sortKey(int column) const;
    // The text of a cell as the grid shows it.
    QString cellText(int row, int column) const;

private:
    void setFirstColumn(const catalogue::TResultColumn& first);

    const catalogue::TCatalogueQueries& queries_;
    catalogue::TResultColumn firstColumn_;
    // The columns' texts for the first column in use, each field looked up once.
    std::array<catalogue::TStarFieldText, catalogue::ResultGridColumnCount> texts_;
    char decimalSeparator_;  // the user's, as everywhere in the windows
};
