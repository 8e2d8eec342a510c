#pragma once
// The rows a query has read, as a Qt table model: one column per field, one
// row per row read so far. Asking for more (Qt's fetchMore, when the view
// scrolls to the end of what it has) reads another packet from the query.
#include <QAbstractTableModel>

namespace db {
class Query;
}

namespace grid {

class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryTableModel(QObject* parent, int fetchPacket)
        : QAbstractTableModel(parent), fetchPacket_(fetchPacket) {}

    void setQuery(db::Query* query);  // resets
    db::Query* query() const { return query_; }
    // The query opened, closed or was replaced: columns and rows anew.
    void reset();
    // The query read more rows: they are inserted after the known ones.
    void rowsFetched();
    void rowChanged(int row);
    // The query's current row moved: the row indicator follows.
    void currentRowChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    db::Query* query_ = nullptr;
    int rows_ = 0;
    int indicatorRow_ = -1;
    int columns_ = 0;
    int fetchPacket_;
};

}  // namespace grid
