/*
 * Presents the Tonight rows as a flat Qt table whose sections follow the order of
 * AllTonightColumns, so ColumnAt and SectionOf convert between a section and its column. SetRows
 * replaces the rows and the zone inside a model reset. sort records a new column and order inside
 * a layout change. Both re-sort through SortTonightRows with the stored column and direction, so
 * new rows keep the order last chosen. data builds display text per column through cellText,
 * right-aligns the numeric columns, and gives the time columns a tool tip with the full site-clock
 * text.
 */
#include "observing/ui/TonightTableModel.h"

#include "observing/SiteTime.h"

#include <QString>

#include <algorithm>

namespace {

// Fixed-point text: fixed(3.456, 2) gives "3.46".
QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// One decimal and a degree sign: 12.34 gives "12.3°".
QString degrees(double value) { return fixed(value, 1) + QStringLiteral("\u00B0"); }

// Uses the view's size because a string_view need not end in a null.
QString text(std::string_view view) { return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size())); }

// The numeric columns, so their digits line up under one another.
bool rightAligned(observing::TTonightColumn column) {
    using C = observing::TTonightColumn;
    return column == C::Magnitude || column == C::Altitude || column == C::Azimuth || column == C::Moon;
}

}  // namespace

// Sorting happens before endResetModel, so views only ever see the sorted order. Until sort is
// called, the order is Best, ascending.
void TTonightTableModel::SetRows(std::vector<observing::TTonightRow> rows, const std::string& zone) {
    beginResetModel();
    rows_ = std::move(rows);
    zone_ = zone;
    observing::SortTonightRows(rows_, sortColumn_, descending_);
    endResetModel();
}

// at() throws for a section outside the column list.
observing::TTonightColumn TTonightTableModel::ColumnAt(int section) {
    return observing::AllTonightColumns.at(static_cast<std::size_t>(section));
}

// A column missing from the list yields the list's size (end minus begin), which is one past the
// last section.
int TTonightTableModel::SectionOf(observing::TTonightColumn column) {
    const auto& all = observing::AllTonightColumns;
    return static_cast<int>(std::find(all.begin(), all.end(), column) - all.begin());
}

// A flat table: only the invalid root parent has rows.
int TTonightTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TTonightTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(observing::AllTonightColumns.size());
}

// section(' ', 1) drops the text before the first space and keeps the rest, zone included. A text
// without a space gives an empty string.
QString TTonightTableModel::timeText(astro::Extended jd) const {
    // "2026-12-13 19:51 CET" without its date: the night's date is above the table.
    return QString::fromStdString(observing::SiteLocalTimeText(jd, zone_)).section(' ', 1);
}

QString TTonightTableModel::cellText(const observing::TTonightRow& row, observing::TTonightColumn column) const {
    using C = observing::TTonightColumn;
    switch (column) {
    case C::Designation:
        return QString::fromStdString(row.designation);
    case C::Name:
        return QString::fromStdString(row.name);
    case C::Kind:
        return QString::fromStdString(row.kindText);
    case C::Magnitude:
        // A row without a magnitude shows an empty cell, not zero.
        return row.magnitude ? fixed(*row.magnitude, 2) : QString();
    case C::Constellation:
        return QString::fromStdString(row.constellation);
    case C::From:
        return timeText(row.from);
    case C::Best:
        return timeText(row.best);
    case C::To:
        return timeText(row.to);
    case C::Altitude:
        return degrees(row.altitude);
    case C::Azimuth:
        return degrees(row.azimuth) + " " + text(observing::CompassPoint(row.azimuth));
    case C::Transit:
        // Objects that do not transit show "-".
        return row.transit ? timeText(*row.transit) : QStringLiteral("-");
    case C::Moon:
        // The Moon's own row has no distance from itself.
        return row.object.kind == observing::TTonightKind::Moon ? QStringLiteral("-") : degrees(row.moonSeparation);
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QVariant TTonightTableModel::data(const QModelIndex& index, int role) const {
    // The row check keeps Row's at() from throwing on a stale index.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const observing::TTonightRow& row = Row(index.row());
    const observing::TTonightColumn column = ColumnAt(index.column());
    using C = observing::TTonightColumn;
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, column);
    case Qt::TextAlignmentRole:
        return rightAligned(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                    : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        // The cell drops the date, so the tool tip gives the whole site-clock text for the three
        // event columns.
        if (column == C::From || column == C::Best || column == C::To)
            return QString::fromStdString(observing::SiteLocalTimeText(
                column == C::From ? row.from : column == C::Best ? row.best : row.to, zone_));
        if (column == C::Transit && row.transit)
            return QString::fromStdString(observing::SiteLocalTimeText(*row.transit, zone_));
        return {};
    default:
        return {};
    }
}

QVariant TTonightTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal headers have titles; row headers stay empty.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return text(observing::TonightColumnTitle(ColumnAt(section)));
    return {};
}

// A section outside the columns leaves the order as it is. Otherwise the two layout signals
// bracket the in-place reorder of rows_.
void TTonightTableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount()) return;
    emit layoutAboutToBeChanged();
    sortColumn_ = ColumnAt(column);
    descending_ = order == Qt::DescendingOrder;
    observing::SortTonightRows(rows_, sortColumn_, descending_);
    emit layoutChanged();
}
