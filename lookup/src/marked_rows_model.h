#pragma once
// The multi-select lookup's table: a check-box column, nine data columns and
// a hidden situation column over a query's rows, with the marks kept by the
// row's key text, not by the row's position: a row's mark is the mark of its
// record, and a key first seen takes the initial mark its SEL field gives.
// The dialog forgets the marks whenever it runs its statement anew.
#include <QAbstractTableModel>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace db {
class Query;
}

namespace lookup {

class MarkedRowsModel : public QAbstractTableModel {
public:
    static constexpr int kCheckColumn = 0;
    static constexpr int kSituationColumn = 10;
    static constexpr int kColumns = 11;

    explicit MarkedRowsModel(db::Query& query) : query_(&query) {}

    // Grid column -> field index (-1: unbound). Resets the view.
    void bind(const std::array<int, kColumns>& fieldOfColumn);
    // After the query ran: fields and rows anew. keyField is the field whose
    // text identifies a record (-1: the row position); selField gives the
    // initial mark of a key first seen (-1: unmarked).
    void reload(int keyField, int selField);
    void forgetMarks();
    // Whether the rows are drawn red when their situation text is not "1".
    void setShowInactive(bool on) { showInactive_ = on; }

    enum class MarkChange { All, None, Invert };
    // Every row; one notification for the whole check-box column.
    void markRows(MarkChange change);
    void setMarked(int row, bool marked);
    bool isMarked(int row) const;
    std::string keyOf(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    db::Query* query_;
    std::array<int, kColumns> fieldOf_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int rows_ = 0;
    int keyField_ = -1;
    std::unordered_map<std::string, bool> marks_;
    // Each row's mark in marks_ (its nodes never move), looked up once per
    // run of the statement, so marking every row walks no keys.
    std::vector<bool*> rowMarks_;
    bool showInactive_ = false;
};

}  // namespace lookup
