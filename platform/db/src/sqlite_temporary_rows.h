#pragma once
// The rows of a connection's global temporary tables (its private copies in
// the "temp" schema), kept so that another connection can start with them.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace db::sqlite {

class TemporaryRows {
public:
    // Reads every temporary table of the connection. Throws EDatabaseError.
    static TemporaryRows readFrom(sqlite3* db);
    // Inserts the rows into the same tables of another connection of the
    // same database, whose own copies are still empty. Throws EDatabaseError.
    void writeTo(sqlite3* db) const;

private:
    struct FreeValue {
        void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
    };
    struct Table {
        std::string name;
        int columns = 0;
        std::vector<std::unique_ptr<sqlite3_value, FreeValue>> values;  // row after row
    };
    std::vector<Table> tables_;
};

}  // namespace db::sqlite
