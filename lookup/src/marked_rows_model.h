#pragma once
// The multi-select lookup's table: a check-box column, nine data columns and
// a hidden situation column over a query's rows, with one mark per row. Two
// rows with the same key are two rows: each takes its initial mark from its
// own SEL field and is marked on its own.
//
// The query reads on demand (db::Query::setFetchOnDemand): the table holds
// the rows read so far and asks for another packet when the view scrolls to
// the end of them, so a search over a large table shows its first screen
// without reading the rest. Marking all, none or the inverse changes the rows
// read and records the change for the rows not read yet, which take it on top
// of their SEL when they arrive; so every row ends as if each had been walked.
#include <QAbstractTableModel>
#include <array>
#include <vector>

#include "db/data_source.h"

namespace db {
class Query;
}

namespace lookup {

class MarkedRowsModel : public QAbstractTableModel, private db::DataLink {
public:
    static constexpr int kCheckColumn = 0;
    static constexpr int kSituationColumn = 10;
    static constexpr int kColumns = 11;
    static constexpr int kFetchPacket = 50;

    // source names the dialog's query; errors while the view reads more rows
    // are reported on behalf of guard (the dialog).
    MarkedRowsModel(db::DataSource& source, QObject* guard);

    // Grid column -> field index (-1: unbound). Resets the view.
    void bind(const std::array<int, kColumns>& fieldOfColumn);
    // After the query ran: the rows read so far, each marked from field
    // selField ("1": marked; -1: every row unmarked).
    void reload(int selField);
    // Whether the rows are drawn red when their situation text is not "1".
    void setShowInactive(bool on) { showInactive_ = on; }

    // Reads until the table holds at least rows rows or the result has
    // ended; answers the rows held.
    int readUpTo(int rows);
    void readAll();

    // Keep is no change: what the rows not read yet take before any button.
    enum class MarkChange { Keep, All, None, Invert };
    // Every row, read or not; one notification for the check-box column.
    void markRows(MarkChange change);
    void setMarked(int row, bool marked);
    bool isMarked(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void dataEvent(db::DataEvent event) override;
    // Rows the query has read beyond those held: held, with their marks.
    void takeNewRows();
    bool initialMark(int row) const;
    db::Query& query() const { return *dataSet(); }

    QObject* guard_;
    std::array<int, kColumns> fieldOf_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool loaded_ = false;  // reload() has run since the query opened
    int selField_ = -1;
    std::vector<char> marks_;  // one per row held
    MarkChange unread_ = MarkChange::Keep;  // what the rows not read yet take on top of SEL
    bool showInactive_ = false;
};

}  // namespace lookup
