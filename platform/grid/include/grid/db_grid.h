#pragma once
// The classic data grid: a read-only table over a query, reached through a
// data source (db/data_source.h). It builds one column per result field each
// time the query opens, keeps its current row in step with the query's
// current record (moving either moves the other), and reads rows from a
// query that fetches on demand only as far as the user scrolls, so a query
// of many rows shows at once.
//
// Titles are bold and report clicks (onTitleClick with the column); a
// double click on a row fires onDblClick. The grid handles its own keys:
// Up/Down, PageUp/PageDown and Ctrl+Home/Ctrl+End move the record (Ctrl+End
// reads every remaining row), Left/Right and Home/End the selected column.
// Enter is left alone for the form's shortcuts and key preview; being a
// table view, the form's Enter convention treats it as a data grid.
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/event.h"

namespace db {
class DataSource;
enum class DataEvent;
class Field;
class Query;
}  // namespace db

namespace grid {

class DBGrid;
class QueryTableModel;

// One column of a data grid: the field it shows and whether it is shown.
class Column {
public:
    Column(DBGrid& grid, int index, std::string fieldName, QString title)
        : grid_(&grid), index_(index), fieldName_(std::move(fieldName)), title_(std::move(title)) {}

    DBGrid& grid() const { return *grid_; }
    int index() const { return index_; }
    const std::string& fieldName() const { return fieldName_; }
    // The query's field while the query is open; null otherwise.
    db::Field* field() const;
    const QString& title() const { return title_; }
    bool visible() const;
    void setVisible(bool visible);

private:
    DBGrid* grid_;
    int index_;
    std::string fieldName_;
    QString title_;
};

class DBGrid : public QTableView, public ui::Control {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent);
    ~DBGrid() override;

    db::DataSource* dataSource() const;
    void setDataSource(db::DataSource* source);
    db::Query* dataSet() const;

    // Columns of the current result, in field order; hidden ones included.
    int columnCount() const { return static_cast<int>(columns_.size()); }
    Column& column(int index) const { return *columns_.at(static_cast<size_t>(index)); }
    // The selected column (the current cell's); -1 when there is none.
    int selectedIndex() const;
    void setSelectedIndex(int index);

    // Rows read per request while the user scrolls.
    static constexpr int kFetchPacket = 50;

    ui::Event<grid::Column*> onTitleClick;  // (Column)

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    class Link;
    friend class Link;
    void dataEvent(db::DataEvent event);
    void rebuildColumns();
    void showCurrentRecord();
    void moveRecordBy(int rows);
    void moveColumn(int step, bool fromEdge);
    int rowsPerPage() const;

    std::unique_ptr<Link> link_;
    QueryTableModel* model_;
    std::vector<std::unique_ptr<Column>> columns_;
    bool following_ = false;  // moving the view to the query's record
};

}  // namespace grid

namespace ui::detail {
template <> struct ArgType<grid::Column*> { static constexpr const char* name = "grid::Column*"; };
}  // namespace ui::detail
