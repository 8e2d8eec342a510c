#pragma once
// The rows of a statement's inline view, read on one connection and given to
// another as its temporary table sql::kViewRowsTable, where the statement's
// outer block reads them (Connection::readView, executeOver).
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "db/driver.h"
#include "sqlite_statement.h"
#include "sqlite_value_rows.h"

namespace db::sqlite {

class SqliteViewRows : public ViewRows {
public:
    // Reads every row of the view's statement, prepared and bound. Null when
    // its columns cannot be a table's (two of one name). Throws EDatabaseError.
    static std::unique_ptr<SqliteViewRows> read(Statement& view);

    // The rows as the table, for as long as this lives.
    class Table {
    public:
        Table(sqlite3* db, const SqliteViewRows& rows);  // throws EDatabaseError
        ~Table();
        Table(const Table&) = delete;
        Table& operator=(const Table&) = delete;

    private:
        void drop();
        sqlite3* db_;
    };

private:
    SqliteViewRows(std::vector<std::string> columns, Statement& view)
        : columns_(std::move(columns)), rows_(view) {}

    std::vector<std::string> columns_;
    ValueRows rows_;
};

}  // namespace db::sqlite
