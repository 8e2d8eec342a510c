#include "query_table_model.h"

#include <QFont>

#include "db/field.h"
#include "db/query.h"
#include "ui/application.h"

namespace grid {

void QueryTableModel::setQuery(db::Query* query) {
    query_ = query;
    reset();
}

void QueryTableModel::reset() {
    beginResetModel();
    const bool open = query_ && query_->active();
    rows_ = open ? query_->fetchedCount() : 0;
    columns_ = open ? query_->fieldCount() : 0;
    indicatorRow_ = open ? query_->recNo() - 1 : -1;
    endResetModel();
}

void QueryTableModel::rowsFetched() {
    const int now = query_ && query_->active() ? query_->fetchedCount() : 0;
    if (now <= rows_) return;
    beginInsertRows({}, rows_, now - 1);
    rows_ = now;
    endInsertRows();
}

void QueryTableModel::currentRowChanged() {
    const int row = query_ && query_->active() ? query_->recNo() - 1 : -1;
    if (row == indicatorRow_) return;
    const int old = indicatorRow_;
    indicatorRow_ = row;
    for (int r : {old, row})
        if (r >= 0 && r < rows_) emit headerDataChanged(Qt::Vertical, r, r);
}

void QueryTableModel::rowChanged(int row) {
    if (row >= 0 && row < rows_) emit dataChanged(index(row, 0), index(row, columns_ - 1));
}

int QueryTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int QueryTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || !query_ || !query_->active()) return {};
    const db::Field& field = query_->field(index.column());
    return QString::fromStdString(field.displayTextOf(query_->fetchedValue(index.row(), index.column())));
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !query_ || !query_->active()) return {};
    // The row indicator marks the query's current row.
    if (orientation == Qt::Vertical) return section == indicatorRow_ ? QStringLiteral("\u25B8") : QString();
    if (section >= columns_) return {};
    return QString::fromStdString(query_->field(section).displayLabel());
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool QueryTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && query_ && query_->active() && !query_->allFetched();
}

void QueryTableModel::fetchMore(const QModelIndex& parent) {
    // Qt asks from inside its own event handling: a failing read is reported
    // like any failing event handler. The query's notice inserts the rows.
    if (canFetchMore(parent)) ui::dispatchGuarded(QObject::parent(), [this] { query_->fetchMore(fetchPacket_); });
}

}  // namespace grid
