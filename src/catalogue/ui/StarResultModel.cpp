#include "catalogue/ui/StarResultModel.h"

#include "catalogue/CatalogueQueries.h"
#include "catalogue/ResultGrid.h"

#include "astro/NumberText.h"

namespace {

bool isNumberColumn(int column) { return column == 0 || column == 3 || column == 5; }

}  // namespace

TStarResultModel::TStarResultModel(const catalogue::TCatalogueQueries& queries, QObject* parent)
    : QAbstractTableModel(parent), queries_(queries), decimalSeparator_(astro::DecimalSeparator()) {
    setFirstColumn(firstColumn_);
}

void TStarResultModel::setFirstColumn(const catalogue::TResultColumn& first) {
    const auto columns = catalogue::ResultGridColumns(first);
    for (std::size_t i = 0; i < columns.size(); ++i) texts_[i] = catalogue::TStarFieldText(columns[i].field);
    firstColumn_ = first;
}

int TStarResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : queries_.rowCount();
}

int TStarResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : catalogue::ResultGridColumnCount;
}

QString TStarResultModel::cellText(int row, int column) const {
    return QString::fromStdString(texts_.at(static_cast<std::size_t>(column))(queries_.star(row), decimalSeparator_));
}

QVariant TStarResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= queries_.rowCount()) return {};
    if (role == Qt::DisplayRole) return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && isNumberColumn(index.column()))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TStarResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= catalogue::ResultGridColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromStdString(
            catalogue::ResultGridColumns(firstColumn_)[static_cast<std::size_t>(section)].header);
    return {};
}

void TStarResultModel::replaceResult(const std::function<catalogue::TResultColumn()>& change) {
    beginResetModel();
    try {
        setFirstColumn(change());
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

std::string TStarResultModel::sortKey(int column) const {
    return catalogue::ResultGridColumns(firstColumn_).at(static_cast<std::size_t>(column)).sortKey;
}
