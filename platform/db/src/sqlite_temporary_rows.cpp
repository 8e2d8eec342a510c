/*
 * Copies the rows of a connection's temporary tables to another connection. readFrom lists the
 * temp schema's tables whose names don't start with "sqlite_", reads each whole into ValueRows,
 * and writeTo inserts the non-empty ones under the same names.
 */
#include "sqlite_temporary_rows.h"

#include "sqlite_statement.h"

namespace db::sqlite {

TemporaryRows TemporaryRows::readFrom(sqlite3* db) {
    TemporaryRows rows;
    std::vector<std::string> names;
    Statement list(db, "SELECT name FROM temp.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    while (list.step()) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0)));
    for (std::string& name : names) {
        Statement read(db, "SELECT * FROM temp." + quotedName(name));
        rows.tables_.push_back({std::move(name), ValueRows(read)});
    }
    return rows;
}

void TemporaryRows::writeTo(sqlite3* db) const {
    for (const Table& table : tables_)
        if (!table.rows.empty()) table.rows.insertInto(db, "temp." + quotedName(table.name));
}

}  // namespace db::sqlite
