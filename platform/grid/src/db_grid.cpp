/*
 * Shows a query in a read-only table and keeps the current cell and the query's record in step.
 * Link relays the data source's notices to dataEvent, which swaps or resets the model, rebuilds
 * the Column list and moves the current cell to the record. When the user moves to another row,
 * currentChanged sends the query to that row. The following_ flag marks moves that come from the
 * query, so they are not sent back to it. Keys are turned into record or column moves and run
 * through ui::dispatchGuarded.
 */
#include "grid/db_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <functional>

#include "db/data_source.h"
#include "db/query.h"
#include "query_table_model.h"
#include "ui/application.h"

namespace grid {

// Owned by the grid through link_, so it is destroyed with the grid.
class DBGrid::Link : public db::DataLink {
public:
    explicit Link(DBGrid& grid) : grid_(grid) {}

protected:
    void dataEvent(db::DataEvent event) override { grid_.dataEvent(event); }

private:
    DBGrid& grid_;
};

// Null when there is no open query or index_ is past its field count, so it never indexes beyond
// the query's fields.
db::Field* Column::field() const {
    db::Query* query = grid_->dataSet();
    return query && query->active() && index_ < query->fieldCount() ? &query->field(index_) : nullptr;
}

// Visibility is not stored in Column: it is the view's hidden flag for the section at index_.
bool Column::visible() const { return !grid_->isColumnHidden(index_); }

void Column::setVisible(bool visible) { grid_->setColumnHidden(index_, !visible); }

// The model reads kFetchPacket (50) rows per request.
DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent), ui::Control(this), link_(std::make_unique<Link>(*this)),
      model_(new QueryTableModel(this, kFetchPacket)) {
    setModel(model_);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(14);
    QFont titleFont = horizontalHeader()->font();
    titleFont.setBold(true);
    horizontalHeader()->setFont(titleFont);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // A section with no Column is ignored, for instance after columns_ was emptied because the
    // query closed.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section < 0 || section >= columnCount()) return;
        Column* clicked = &column(section);
        ui::dispatchGuarded(this, [this, clicked] { onTitleClick(clicked); });
    });
}

DBGrid::~DBGrid() = default;

db::DataSource* DBGrid::dataSource() const { return link_->dataSource(); }

void DBGrid::setDataSource(db::DataSource* source) { link_->setDataSource(source); }

db::Query* DBGrid::dataSet() const { return link_->dataSet(); }

int DBGrid::selectedIndex() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

// Keeps the current row, or uses row 0 when there is none. When the model gives no valid index for
// the column, the current cell is left unchanged.
void DBGrid::setSelectedIndex(int index) {
    const QModelIndex current = currentIndex();
    const QModelIndex target = model_->index(current.isValid() ? current.row() : 0, index);
    if (target.isValid()) setCurrentIndex(target);
}

// On ActiveChanged the model is reset even for the same query, because it may have reopened with
// other rows. The columns are rebuilt before showCurrentRecord, so the selected column it keeps
// belongs to the new result.
void DBGrid::dataEvent(db::DataEvent event) {
    switch (event) {
        case db::DataEvent::ActiveChanged:
            if (model_->query() != dataSet()) model_->setQuery(dataSet());
            else model_->reset();
            rebuildColumns();
            showCurrentRecord();
            break;
        case db::DataEvent::RowsFetched: model_->rowsFetched(); break;
        case db::DataEvent::Scrolled:
            model_->rowsFetched();
            model_->currentRowChanged();
            showCurrentRecord();
            break;
        case db::DataEvent::RecordChanged:
            // recNo is 1-based and model rows are 0-based: record 3 is row 2.
            if (db::Query* query = dataSet()) model_->rowChanged(query->recNo() - 1);
            break;
    }
}

void DBGrid::rebuildColumns() {
    columns_.clear();
    db::Query* query = dataSet();
    if (!query || !query->active()) return;
    for (int i = 0; i < query->fieldCount(); ++i) {
        const db::Field& field = query->field(i);
        columns_.push_back(std::make_unique<Column>(*this, i, field.fieldName(),
                                                    QString::fromStdString(field.displayLabel())));
        setColumnHidden(i, false);
    }
    // The first screen of rows is read now, so the columns fit what shows.
    const int wanted = rowsPerPage() + 1 - query->fetchedCount();
    if (wanted > 0 && !query->allFetched()) query->fetchMore(wanted);
    resizeColumnsToContents();
}

// Puts the view's current cell on the query's current record, keeping the
// selected column.
void DBGrid::showCurrentRecord() {
    db::Query* query = dataSet();
    // Row -1 (no open query) gives an invalid index, which clears the current cell. With no
    // selected column, column 0 is used.
    const int row = query && query->active() ? query->recNo() - 1 : -1;
    const QModelIndex target = row < 0 ? QModelIndex() : model_->index(row, std::max(selectedIndex(), 0));
    // Returning early avoids a currentChanged call for a cell that is already current.
    if (target == currentIndex()) return;
    // Set around setCurrentIndex so that currentChanged knows the query caused this move and does
    // not call gotoBookmark again.
    following_ = true;
    setCurrentIndex(target);
    following_ = false;
    if (target.isValid()) scrollTo(target);
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // A move within the same row only changes the column, so the record stays where it is.
    if (following_ || !current.isValid() || current.row() == previous.row()) return;
    db::Query* query = dataSet();
    if (!query || !query->active() || query->recNo() - 1 == current.row()) return;
    // The bookmark is the 0-based row, as in moveRecordBy.
    ui::dispatchGuarded(this, [query, &current] { query->gotoBookmark(current.row()); });
}

int DBGrid::rowsPerPage() const {
    // Both floors are at least 1: the first avoids a division by zero, and the second makes PageUp
    // and PageDown always move.
    const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
    return std::max(viewport()->height() / rowHeight, 1);
}

// Moves the query's record by rows (reading on demand as far as needed); the
// view follows through the query's notice.
void DBGrid::moveRecordBy(int rows) {
    db::Query* query = dataSet();
    if (!query || !query->active() || query->isEmpty()) return;
    // The target is clamped at 0: record 3 moved by -10 goes to row 0. A target that bookmarkValid
    // rejects goes to last(), which reads to the end.
    const int target = std::max(query->recNo() - 1 + rows, 0);
    if (query->bookmarkValid(target))
        query->gotoBookmark(target);
    else
        query->last();
}

// Steps the selected column over the hidden ones; fromEdge starts outside
// the first (step 1) or the last (step -1) column.
void DBGrid::moveColumn(int step, bool fromEdge) {
    const int columns = columnCount();
    // Starting at -1 or at columns makes the first step land on column 0 or on the last column.
    int index = fromEdge ? (step > 0 ? -1 : columns) : selectedIndex();
    // The loop never wraps around: it stops at either edge, or after checking every column once.
    for (int i = 0; i < columns; ++i) {
        index += step;
        if (index < 0 || index >= columns) return;
        if (!isColumnHidden(index)) {
            setSelectedIndex(index);
            return;
        }
    }
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    db::Query* query = dataSet();
    const bool open = query && query->active();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // The action is chosen first and runs only after the event is accepted. Keys that are not
    // handled are ignored and run nothing.
    std::function<void()> action;
    switch (event->key()) {
        case Qt::Key_Up: action = [this] { moveRecordBy(-1); }; break;
        case Qt::Key_Down: action = [this] { moveRecordBy(1); }; break;
        case Qt::Key_PageUp: action = [this] { moveRecordBy(-rowsPerPage()); }; break;
        case Qt::Key_PageDown: action = [this] { moveRecordBy(rowsPerPage()); }; break;
        case Qt::Key_Left: action = [this] { moveColumn(-1, false); }; break;
        case Qt::Key_Right: action = [this] { moveColumn(1, false); }; break;
        case Qt::Key_Home:
            // query and open are captured when the key is pressed, so Ctrl+Home or Ctrl+End on a
            // closed query does nothing.
            if (ctrl) action = [query, open] { if (open) query->first(); };
            else action = [this] { moveColumn(1, true); };
            break;
        case Qt::Key_End:
            if (ctrl) action = [query, open] { if (open) query->last(); };
            else action = [this] { moveColumn(-1, true); };
            break;
        default:
            // Enter, Esc and the rest belong to the form.
            event->ignore();
            return;
    }
    event->accept();
    ui::dispatchGuarded(this, action);
}

}  // namespace grid
