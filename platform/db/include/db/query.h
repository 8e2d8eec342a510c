#pragma once
// A query data set on a database alias: a statement text kept as a list of
// lines, named parameters, and the rows of its result held in memory with a
// current row. Opening a query whose database is not connected connects it
// (the database's after-connect event runs).
//
// Cached updates: Field::setValue changes the row in memory only; nothing is
// ever written back to the database.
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
    bool active() const { return active_; }
    void execSql(); // runs a text without rows (DML, PL/SQL block)

    std::function<void(Query&)> afterOpen;

    // Navigation over the rows in memory.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    int recordCount() const;
    int recNo() const;  // 1-based; 0 when there is no row
    bool isEmpty() const { return rows_.empty(); }

    Bookmark bookmark() const { return current_; }
    void gotoBookmark(Bookmark bookmark);
    bool bookmarkValid(Bookmark bookmark) const;

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index);
    Field* findField(std::string_view name);
    Field& fieldByName(std::string_view name);  // throws EDatabaseError
    const std::vector<std::unique_ptr<Field>>& fields() const { return fields_; }

    Database& database() const;

private:
    friend class Field;
    friend class Database;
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
};

}  // namespace db
