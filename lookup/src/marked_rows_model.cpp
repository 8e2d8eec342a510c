/*
 * Keeps one mark per query row read so far, plus a pending MarkChange (unread_) for the rows not
 * read yet. Query notices drive the row count. RowsFetched appends marks for the new rows through
 * takeNewRows. ActiveChanged empties the table until reload runs again. Until reload sees an
 * active query, loaded_ stays false, so the model shows no rows and asks for none. Cell text and
 * headers come from the query's fetched values through the fieldOf_ map of grid column to field.
 */
#include "marked_rows_model.h"

#include <QBrush>
#include <QColor>

#include "db/query.h"
#include "ui/application.h"

namespace lookup {

namespace {

// Applies one change to one mark: Keep returns the mark as it is, All gives true, None gives false
// and Invert gives its negation.
bool changed(MarkedRowsModel::MarkChange change, bool mark) {
    switch (change) {
        case MarkedRowsModel::MarkChange::Keep: return mark;
        case MarkedRowsModel::MarkChange::All: return true;
        case MarkedRowsModel::MarkChange::None: return false;
        case MarkedRowsModel::MarkChange::Invert: return !mark;
    }
    // Reached only for a value outside the four enumerators.
    return mark;
}

// The change that doing first, then next, amounts to.
MarkedRowsModel::MarkChange followedBy(MarkedRowsModel::MarkChange first, MarkedRowsModel::MarkChange next) {
    using C = MarkedRowsModel::MarkChange;
    // A next change that is not Invert overrides first, and a Keep leaves first as it is. Example:
    // All then Invert gives None, and Invert then Invert gives Keep.
    if (next != C::Invert) return next == C::Keep ? first : next;
    switch (first) {
        case C::Keep: return C::Invert;
        case C::Invert: return C::Keep;
        case C::All: return C::None;
        case C::None: return C::All;
    }
    return first;
}

}  // namespace

// Links this model to the source's data set, so the query's events arrive at dataEvent.
MarkedRowsModel::MarkedRowsModel(db::DataSource& source, QObject* guard) : guard_(guard) { setDataSource(&source); }

void MarkedRowsModel::bind(const std::array<int, kColumns>& fieldOfColumn) {
    // A reset, because every header and cell can change when the map does.
    beginResetModel();
    fieldOf_ = fieldOfColumn;
    endResetModel();
}

void MarkedRowsModel::dataEvent(db::DataEvent event) {
    // The query read more rows (through fetchMore, readUpTo or readAll), so marks are appended for
    // them.
    if (event == db::DataEvent::RowsFetched) {
        takeNewRows();
        return;
    }
    if (event != db::DataEvent::ActiveChanged) return;
    // Opened or closed: nothing is shown until the dialog reloads the new rows.
    beginResetModel();
    loaded_ = false;
    marks_.clear();
    endResetModel();
}

void MarkedRowsModel::reload(int selField) {
    beginResetModel();
    // Without an open query, loaded_ stays false and the table stays empty.
    loaded_ = dataSet() && query().active();
    selField_ = selField;
    // Fresh rows take their SEL value alone until a mark button records a change.
    unread_ = MarkChange::Keep;
    marks_.clear();
    endResetModel();
    // Rows the query already holds are inserted in one step.
    takeNewRows();
}

bool MarkedRowsModel::initialMark(int row) const {
    // Only the text "1" marks a row. With selField_ at -1 every row starts unmarked before unread_
    // is applied.
    const bool sel = selField_ >= 0 && query().fetchedValue(row, selField_).toString() == "1";
    return changed(unread_, sel);
}

void MarkedRowsModel::takeNewRows() {
    if (!loaded_) return;
    const int held = rowCount();
    const int read = query().fetchedCount();
    // No growth, so no insertion is announced.
    if (read <= held) return;
    // Example: 50 held and 100 read inserts rows 50 to 99.
    beginInsertRows({}, held, read - 1);
    marks_.reserve(static_cast<size_t>(read));
    for (int row = held; row < read; ++row) marks_.push_back(initialMark(row));
    endInsertRows();
}

int MarkedRowsModel::readUpTo(int rows) {
    // Asks only for the shortfall: with 30 rows held and 51 wanted, it fetches 21. The returned
    // count assumes the RowsFetched notice has appended those rows by the time fetchMore returns.
    if (loaded_ && rowCount() < rows && !query().allFetched()) query().fetchMore(rows - rowCount());
    return rowCount();
}

void MarkedRowsModel::readAll() {
    // recordCount is called only for its effect of reading the rest of the result. Its value is
    // discarded.
    if (loaded_ && !query().allFetched()) query().recordCount();
}

// at() throws std::out_of_range for a row not held.
bool MarkedRowsModel::isMarked(int row) const { return marks_.at(static_cast<size_t>(row)) != 0; }

void MarkedRowsModel::setMarked(int row, bool marked) {
    marks_.at(static_cast<size_t>(row)) = marked;
    const QModelIndex cell = index(row, kCheckColumn);
    // Only the one check cell's CheckStateRole is announced.
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void MarkedRowsModel::markRows(MarkChange change) {
    if (!loaded_) return;
    // The change is recorded before the empty check, so rows read later take it as well.
    unread_ = followedBy(unread_, change);
    // With no rows, index(-1, ...) would make an invalid range, so no notice is sent.
    if (marks_.empty()) return;
    for (char& mark : marks_) mark = changed(change, mark != 0);
    emit dataChanged(index(0, kCheckColumn), index(rowCount() - 1, kCheckColumn), {Qt::CheckStateRole});
}

int MarkedRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(marks_.size());
}

int MarkedRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

bool MarkedRowsModel::canFetchMore(const QModelIndex& parent) const {
    // Only the top level can grow, and only after reload and while the result has more rows.
    return !parent.isValid() && loaded_ && !query().allFetched();
}

void MarkedRowsModel::fetchMore(const QModelIndex& parent) {
    // Qt asks from inside its own event handling: a failing read is reported
    // like any failing event handler. The query's notice adds the rows.
    if (canFetchMore(parent)) ui::dispatchGuarded(guard_, [this] { query().fetchMore(kFetchPacket); });
}

QVariant MarkedRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    if (index.column() == kCheckColumn) {
        if (role == Qt::CheckStateRole) return isMarked(row) ? Qt::Checked : Qt::Unchecked;
        // The check column shows only the box, centred, and never text.
        if (role == Qt::TextAlignmentRole) return Qt::AlignCenter;
        return {};
    }
    // With showInactive_ set, the ForegroundRole of every data column is red when the situation
    // field is unbound or its text is not "1".
    if (role == Qt::ForegroundRole && showInactive_) {
        const int situation = fieldOf_[kSituationColumn];
        if (situation < 0 || query().fetchedValue(row, situation).toString() != "1") return QBrush(Qt::red);
        return {};
    }
    const int field = fieldOf_[static_cast<size_t>(index.column())];
    // An unbound column (-1) and any role other than DisplayRole give nothing.
    if (role != Qt::DisplayRole || field < 0) return {};
    // The field formats its own fetched value for display.
    return QString::fromStdString(query().field(field).displayTextOf(query().fetchedValue(row, field)));
}

Qt::ItemFlags MarkedRowsModel::flags(const QModelIndex&) const {
    // The check box is drawn, but the dialog, not the delegate, turns it.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant MarkedRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The check column and vertical headers have no title.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section == kCheckColumn) return {};
    const int field = fieldOf_[static_cast<size_t>(section)];
    // Field names are read only while the query is open. Before that the header is empty.
    return field >= 0 && dataSet() && query().active() ? QString::fromStdString(query().field(field).fieldName())
                                                       : QVariant();
}

}  // namespace lookup
