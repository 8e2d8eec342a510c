#include "sqlite_view_rows.h"

#include <set>

#include "rtl/text.h"
#include "sql/translator.h"

namespace db::sqlite {
namespace {

const std::string kTable = std::string("temp.") + quotedName(sql::kViewRowsTable);

}  // namespace

std::unique_ptr<SqliteViewRows> SqliteViewRows::read(Statement& view) {
    std::vector<std::string> columns;
    std::set<std::string> seen;  // the engine's names ignore case
    for (int c = 0; c < sqlite3_column_count(view.get()); ++c) {
        columns.emplace_back(sqlite3_column_name(view.get(), c));
        if (!seen.insert(rtl::upperCase(columns.back())).second) return nullptr;
    }
    return std::unique_ptr<SqliteViewRows>(new SqliteViewRows(std::move(columns), view));
}

// Columns without a type keep every value as it was stored, and a scan
// gives the rows in the order they were inserted.
SqliteViewRows::Table::Table(sqlite3* db, const SqliteViewRows& rows) : db_(db) {
    std::string columns;
    for (const std::string& name : rows.columns_) columns += (columns.empty() ? "" : ", ") + quotedName(name);
    drop();
    Statement(db_, "CREATE TABLE " + kTable + " (" + columns + ")").step();
    try {
        rows.rows_.insertInto(db_, kTable);
    } catch (...) {
        drop();
        throw;
    }
}

SqliteViewRows::Table::~Table() { drop(); }

void SqliteViewRows::Table::drop() {
    sqlite3_exec(db_, ("DROP TABLE IF EXISTS " + kTable).c_str(), nullptr, nullptr, nullptr);
}

}  // namespace db::sqlite
