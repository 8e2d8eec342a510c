#include "sqlite_temporary_rows.h"

#include <new>

#include "sqlite_statement.h"

namespace db::sqlite {

TemporaryRows TemporaryRows::readFrom(sqlite3* db) {
    TemporaryRows rows;
    Statement list(db, "SELECT name FROM temp.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    while (list.step())
        rows.tables_.push_back({reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0)), 0, {}});
    for (Table& table : rows.tables_) {
        Statement read(db, "SELECT * FROM temp." + quotedName(table.name));
        table.columns = sqlite3_column_count(read.get());
        while (read.step())
            for (int c = 0; c < table.columns; ++c) {
                table.values.emplace_back(sqlite3_value_dup(sqlite3_column_value(read.get(), c)));
                if (!table.values.back()) throw std::bad_alloc();
            }
    }
    return rows;
}

void TemporaryRows::writeTo(sqlite3* db) const {
    for (const Table& table : tables_) {
        if (table.values.empty()) continue;
        std::string text = "INSERT INTO temp." + quotedName(table.name) + " VALUES (";
        for (int c = 0; c < table.columns; ++c) text += c ? ", ?" : "?";
        Statement insert(db, text + ")");
        for (size_t at = 0; at < table.values.size(); at += static_cast<size_t>(table.columns)) {
            for (int c = 0; c < table.columns; ++c)
                sqlite3_bind_value(insert.get(), c + 1, table.values[at + static_cast<size_t>(c)].get());
            insert.step();
            sqlite3_reset(insert.get());
        }
    }
}

}  // namespace db::sqlite
