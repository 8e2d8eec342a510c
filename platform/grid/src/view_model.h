#pragma once
// The rows of a query as a grid suite's table view shows them: the row
// handling of the classic grid's model (rows read so far, more read as the
// view scrolls), with the view's own columns, captions and alignments.
#include <vector>

#include "db/field.h"

#include "grid/grid.h"
#include "query_table_model.h"

namespace grid {

class ViewModel : public QueryTableModel {
    Q_OBJECT
public:
    ViewModel(QObject* parent, int fetchPacket) : QueryTableModel(parent, fetchPacket) {}
    void setColumns(std::vector<ViewColumn*> columns);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const db::Field* fieldOf(int column) const;
    std::vector<QPointer<ViewColumn>> columns_;
};

}  // namespace grid
