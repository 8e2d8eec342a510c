#pragma once
// The rows of a connection's global temporary tables (its private copies in
// the "temp" schema), kept so that another connection can start with them.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "sqlite_value_rows.h"

namespace db::sqlite {

class TemporaryRows {
public:
    // Reads every temporary table of the connection. Throws EDatabaseError.
    static TemporaryRows readFrom(sqlite3* db);
    // Inserts the rows into the same tables of another connection of the
    // same database, whose own copies are still empty. Throws EDatabaseError.
    void writeTo(sqlite3* db) const;

private:
    struct Table {
        std::string name;
        ValueRows rows;
    };
    std::vector<Table> tables_;
};

}  // namespace db::sqlite
