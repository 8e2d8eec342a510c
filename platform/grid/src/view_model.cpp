#include "view_model.h"

#include "db/field.h"
#include "db/query.h"

namespace grid {

void ViewModel::setColumns(std::vector<ViewColumn*> columns) {
    beginResetModel();
    columns_.assign(columns.begin(), columns.end());
    endResetModel();
}

int ViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

const db::Field* ViewModel::fieldOf(int column) const {
    db::Query* q = query();
    if (!q || !q->active() || column < 0 || column >= static_cast<int>(columns_.size())) return nullptr;
    const ViewColumn* c = columns_[static_cast<size_t>(column)];
    return c ? q->findField(c->fieldName().toStdString()) : nullptr;
}

QVariant ViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const db::Field* field = fieldOf(index.column());
    if (!field) return {};
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment side = field->dataType() == db::FieldType::Float ? Qt::AlignRight : Qt::AlignLeft;
        return QVariant::fromValue(side | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    return QString::fromStdString(field->displayTextOf(query()->fetchedValue(index.row(), field->index())));
}

QVariant ViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) return {};
    const ViewColumn* column = columns_[static_cast<size_t>(section)];
    if (!column) return {};
    if (role == Qt::DisplayRole) return column->caption();
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column->headerAlignment());
    return {};
}

}  // namespace grid
