#include "marked_rows_model.h"

#include <QBrush>
#include <QColor>

#include "db/query.h"

namespace lookup {

void MarkedRowsModel::bind(const std::array<int, kColumns>& fieldOfColumn) {
    beginResetModel();
    fieldOf_ = fieldOfColumn;
    endResetModel();
}

void MarkedRowsModel::reload(int keyField, int selField) {
    beginResetModel();
    keyField_ = keyField;
    rows_ = query_->active() ? query_->fetchedCount() : 0;
    rowMarks_.resize(static_cast<size_t>(rows_));
    for (int row = 0; row < rows_; ++row) {
        const bool initial = selField >= 0 && query_->fetchedValue(row, selField).toString() == "1";
        rowMarks_[static_cast<size_t>(row)] = &marks_.try_emplace(keyOf(row), initial).first->second;
    }
    endResetModel();
}

void MarkedRowsModel::forgetMarks() {
    beginResetModel();
    rows_ = 0;
    rowMarks_.clear();
    marks_.clear();
    endResetModel();
}

std::string MarkedRowsModel::keyOf(int row) const {
    return keyField_ >= 0 ? query_->fetchedValue(row, keyField_).toString() : std::to_string(row);
}

bool MarkedRowsModel::isMarked(int row) const { return *rowMarks_.at(static_cast<size_t>(row)); }

void MarkedRowsModel::setMarked(int row, bool marked) {
    *rowMarks_.at(static_cast<size_t>(row)) = marked;
    const QModelIndex cell = index(row, kCheckColumn);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void MarkedRowsModel::markRows(MarkChange change) {
    if (rows_ == 0) return;
    for (bool* mark : rowMarks_) *mark = change == MarkChange::All ? true : change == MarkChange::None ? false : !*mark;
    emit dataChanged(index(0, kCheckColumn), index(rows_ - 1, kCheckColumn), {Qt::CheckStateRole});
}

int MarkedRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int MarkedRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant MarkedRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    if (index.column() == kCheckColumn) {
        if (role == Qt::CheckStateRole) return isMarked(row) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole) return Qt::AlignCenter;
        return {};
    }
    if (role == Qt::ForegroundRole && showInactive_) {
        const int situation = fieldOf_[kSituationColumn];
        if (situation < 0 || query_->fetchedValue(row, situation).toString() != "1") return QBrush(Qt::red);
        return {};
    }
    const int field = fieldOf_[static_cast<size_t>(index.column())];
    if (role != Qt::DisplayRole || field < 0) return {};
    return QString::fromStdString(query_->field(field).displayTextOf(query_->fetchedValue(row, field)));
}

Qt::ItemFlags MarkedRowsModel::flags(const QModelIndex&) const {
    // The check box is drawn, but the dialog, not the delegate, turns it.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant MarkedRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section == kCheckColumn) return {};
    const int field = fieldOf_[static_cast<size_t>(section)];
    return field >= 0 && query_->active() ? QString::fromStdString(query_->field(field).fieldName()) : QVariant();
}

}  // namespace lookup
