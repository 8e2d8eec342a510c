#pragma once
// The link between a query and the controls that show it. A data source
// names one query; controls (a data grid) attach a DataLink to the source and
// hear from the query when it opens or closes, when its current row moves,
// when it has read more rows, and when a value of the current row changes.
// Several sources may name one query; a source outlives nothing: the query
// and the source each let go of the other when destroyed.
#include <vector>

namespace db {

class Query;
class DataSource;

enum class DataEvent {
    ActiveChanged,  // opened (fields and first rows ready) or closed
    Scrolled,       // the current row moved
    RowsFetched,    // more rows were read from the database
    RecordChanged,  // a value of the current row changed
};

class DataLink {
public:
    virtual ~DataLink();
    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    Query* dataSet() const;

protected:
    virtual void dataEvent(DataEvent event) = 0;

private:
    friend class DataSource;
    DataSource* source_ = nullptr;
};

class DataSource {
public:
    DataSource() = default;
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    Query* dataSet() const { return dataSet_; }
    void setDataSet(Query* query);

private:
    friend class DataLink;
    friend class Query;
    void notify(DataEvent event);
    void dataSetDestroyed() { dataSet_ = nullptr; notify(DataEvent::ActiveChanged); }

    Query* dataSet_ = nullptr;
    std::vector<DataLink*> links_;
};

}  // namespace db
