/*
 * TableWriter prepares one INSERT for a table when constructed. Each insert call then binds its
 * values in column order, steps and resets that same statement, and counts the rows written.
 * rounded trims a double to a given number of decimals.
 */
#include "sample_rows.h"

#include <cmath>

#include "rtl/exceptions.h"
#include "sql/catalog.h"

namespace erpdb::sample {

TableWriter::TableWriter(sqlite3* db, const std::string& table, std::vector<std::string> columns)
    : db_(db), table_(table), columns_(columns.size()) {
    std::string sql = "INSERT INTO \"" + sql::sqliteObjectName(table) + "\" (";
    std::string marks;
    for (size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + columns[i];
        // Placeholders are numbered, so three columns give "?1, ?2, ?3" and the i-th value binds
        // to index i.
        marks += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    sql += ") VALUES (" + marks + ")";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
        throw rtl::Exception("Cannot write " + table + ": " + sqlite3_errmsg(db_));
}

TableWriter::~TableWriter() { sqlite3_finalize(stmt_); }

void TableWriter::insert(std::initializer_list<Value> values) {
    if (values.size() != columns_) throw rtl::Exception("Wrong number of values for " + table_);
    int i = 1;
    for (const Value& v : values) {
        if (std::holds_alternative<long long>(v)) sqlite3_bind_int64(stmt_, i, std::get<long long>(v));
        else if (std::holds_alternative<double>(v)) sqlite3_bind_double(stmt_, i, std::get<double>(v));
        else if (std::holds_alternative<std::string>(v))
            sqlite3_bind_text(stmt_, i, std::get<std::string>(v).c_str(), -1, SQLITE_TRANSIENT);
        else sqlite3_bind_null(stmt_, i);
        ++i;
    }
    const int rc = sqlite3_step(stmt_);
    // Reset runs even when the step fails, so the next insert can step the statement again.
    sqlite3_reset(stmt_);
    if (rc != SQLITE_DONE) throw rtl::Exception("Cannot write " + table_ + ": " + sqlite3_errmsg(db_));
    ++rows_;
}

double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // For example, rounded(1.23456, 2) scales to 123.456, which rounds to 123 and gives 1.23.
    // Halves round away from zero.
    return std::round(value * scale) / scale;
}

}  // namespace erpdb::sample
