#include "sqlite_view_rows.h"

#include <new>
#include <set>

#include "rtl/text.h"
#include "sql/translator.h"

namespace db::sqlite {
namespace {

const std::string kTable = std::string("temp.") + quotedName(sql::kViewRowsTable);

}  // namespace

std::unique_ptr<SqliteViewRows> SqliteViewRows::read(Statement& view) {
    auto rows = std::make_unique<SqliteViewRows>();
    const int columns = sqlite3_column_count(view.get());
    std::set<std::string> seen;  // the engine's names ignore case
    for (int c = 0; c < columns; ++c) {
        rows->columns_.emplace_back(sqlite3_column_name(view.get(), c));
        if (!seen.insert(rtl::upperCase(rows->columns_.back())).second) return nullptr;
    }
    while (view.step())
        for (int c = 0; c < columns; ++c) {
            rows->values_.emplace_back(sqlite3_value_dup(sqlite3_column_value(view.get(), c)));
            if (!rows->values_.back()) throw std::bad_alloc();
        }
    return rows;
}

// Columns without a type keep every value as it was stored, and a scan
// gives the rows in the order they were inserted.
SqliteViewRows::Table::Table(sqlite3* db, const SqliteViewRows& rows) : db_(db) {
    std::string columns;
    std::string places;
    for (const std::string& name : rows.columns_) {
        columns += (columns.empty() ? "" : ", ") + quotedName(name);
        places += places.empty() ? "?" : ", ?";
    }
    Statement(db_, "DROP TABLE IF EXISTS " + kTable).step();
    Statement(db_, "CREATE TABLE " + kTable + " (" + columns + ")").step();
    try {
        Statement insert(db_, "INSERT INTO " + kTable + " VALUES (" + places + ")");
        const size_t width = rows.columns_.size();
        for (size_t at = 0; at < rows.values_.size(); at += width) {
            for (size_t c = 0; c < width; ++c)
                sqlite3_bind_value(insert.get(), static_cast<int>(c + 1), rows.values_[at + c].get());
            insert.step();
            sqlite3_reset(insert.get());
        }
    } catch (...) {
        sqlite3_exec(db_, ("DROP TABLE IF EXISTS " + kTable).c_str(), nullptr, nullptr, nullptr);
        throw;
    }
}

SqliteViewRows::Table::~Table() {
    sqlite3_exec(db_, ("DROP TABLE IF EXISTS " + kTable).c_str(), nullptr, nullptr, nullptr);
}

}  // namespace db::sqlite
