#pragma once
// A query data set on a database alias: a statement text kept as a list of
// lines, named parameters, and the rows of its result held in memory with a
// current row. Opening a query whose database is not connected connects it
// (the database's after-connect event runs).
//
// Cached updates: Field::setValue changes the row in memory only; nothing is
// ever written back to the database.
//
// Fetching. By default open() reads every row before it returns. With fetch
// on demand a query keeps its statement running and reads rows only as they
// are needed: open() reads the first row, next() one more at the end of what
// was read, fetchMore() as many as a grid needs to show; recordCount() and
// last() read the rest. A column whose type the driver cannot tell takes it
// from the first row then, and a later value that does not fit that type is
// kept as text.
//
// Data sources (db/data_source.h) attached to a query hear when it opens or
// closes, moves its current row, reads more rows, or changes a value.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/field.h"
#include "db/query_params.h"
#include "rtl/variant.h"

namespace db {

class Cursor;
class Database;
class RowsAhead;
class DataSource;
enum class DataEvent;

using Bookmark = int;  // a row's position, valid while the query stays open

class Query {
public:
    explicit Query(std::string databaseName = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const std::string& databaseName() const { return databaseName_; }
    void setDatabaseName(std::string alias);  // closes the query

    // The statement text. Every change closes the query and rebuilds the
    // parameter list (keeping values of names that stay).
    const std::vector<std::string>& sql() const { return sql_; }
    void setSql(std::vector<std::string> lines);
    void setSqlText(std::string_view text);  // split at line breaks
    void addSql(std::string line);
    void clearSql();
    std::string sqlText() const;  // lines joined with LF

    QueryParams& params();
    Param& paramByName(std::string_view name) { return params().byName(name); }

    void open();    // runs the text; it must give rows
    void close();
    // Reads the rows of this query's text with these parameter values ahead,
    // on a copy of its database's session (Connection::sessionCopy) and a
    // thread of their own, while the caller goes on. The next open() with
    // the same text and values takes those rows instead of running the text;
    // another text, another database or closing the database drops them.
    // Does nothing when the driver cannot copy the session. The values of
    // the parameters named late may still change (their types may not):
    // only the part of the text that does not read them runs ahead, when
    // the text has one (Connection::readView), and the opening runs the rest
    // with their values. Readings ahead with other values are kept, each
    // for its own opening.
    void readAhead(std::vector<BindValue> binds, std::vector<std::string> late = {});
    // Stops the readings ahead still going and forgets their rows.
    void dropReadAhead();
    bool active() const { return active_; }
    void execSql(); // runs a text without rows (DML, PL/SQL block)

    std::function<void(Query&)> afterOpen;

    bool fetchOnDemand() const { return fetchOnDemand_; }
    void setFetchOnDemand(bool on);  // closes the query
    // Rows read so far, and whether the statement has given its last row.
    int fetchedCount() const { return static_cast<int>(rows_.size()); }
    bool allFetched() const { return !cursor_; }
    // Reads up to count more rows; returns how many it read.
    int fetchMore(int count);

    // Navigation over the rows in memory.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    int recordCount();  // reads every row
    int recNo() const;  // 1-based; 0 when there is no row
    bool isEmpty() const { return rows_.empty(); }

    Bookmark bookmark() const { return current_; }
    void gotoBookmark(Bookmark bookmark);
    bool bookmarkValid(Bookmark bookmark);  // reads up to that row

    // Value of a row already read (0-based), without moving to it.
    const rtl::Variant& fetchedValue(int row, int column) const;

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index);
    Field* findField(std::string_view name);
    Field& fieldByName(std::string_view name);  // throws EDatabaseError
    const std::vector<std::unique_ptr<Field>>& fields() const { return fields_; }

    Database& database() const;

private:
    friend class Field;
    friend class Database;
    friend class DataSource;
    void addDataSource(DataSource* source) { sources_.push_back(source); }
    void removeDataSource(DataSource* source);
    void notify(DataEvent event);
    // Reads up to count rows from cursor_ (count < 0: all), typed after
    // fields_; drops the cursor after the last row.
    int fetch(int count);
    void moveTo(int row, bool bof, bool eof);
    Database& attachedDatabase();
    std::unique_ptr<Cursor> run();  // attaches to the database, binds, executes
    const rtl::Variant& valueAt(int column) const;
    void setValueAt(int column, const rtl::Variant& value);
    void textChanged();
    void requireActive(const char* action) const;

    std::string databaseName_;
    std::vector<std::string> sql_;
    QueryParams params_;
    bool paramsStale_ = true;
    bool active_ = false;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::vector<rtl::Variant>> rows_;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    Database* attachedTo_ = nullptr;
    bool fetchOnDemand_ = false;
    std::unique_ptr<Cursor> cursor_;  // while rows remain to be read on demand
    std::vector<std::unique_ptr<RowsAhead>> ahead_;
    std::vector<DataSource*> sources_;
};

}  // namespace db
