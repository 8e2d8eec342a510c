#include "sql/catalog.h"

#include "rtl/exceptions.h"
#include "sql/oracle_runtime.h"

#include <sqlite3.h>

#include <set>
#include <utility>

#include "printed.h"
#include "rtl/text.h"

namespace sql {

ColumnType columnTypeFromDeclared(std::string_view declared) {
    std::string t = rtl::upperCase(declared);
    if (t.rfind("DATE", 0) == 0) return ColumnType::Date;
    if (t.find("CHAR") != std::string::npos || t.find("TEXT") != std::string::npos) return ColumnType::Text;
    if (t.rfind("NUMBER", 0) == 0 || t.find("INT") != std::string::npos || t.rfind("FLOAT", 0) == 0 ||
        t.rfind("REAL", 0) == 0 || t.rfind("NUMERIC", 0) == 0)
        return ColumnType::Number;
    return ColumnType::Unknown;
}

std::string sqliteObjectName(std::string_view oracleName) { return rtl::upperCase(oracleName); }

std::string mangledRoutineName(std::string_view oracleName) {
    return rtl::lowerCase(rtl::replaceAll(oracleName, ".", "__"));
}

void Catalog::addTable(std::string_view name, std::vector<CatalogColumn> columns, bool temporary) {
    std::lock_guard lock(mutex_);
    tables_[rtl::upperCase(name)] = std::move(columns);
    keys_.erase(rtl::upperCase(name));
    rowEstimates_.erase(rtl::upperCase(name));
    if (temporary) temporary_.insert(rtl::upperCase(name));
    else temporary_.erase(rtl::upperCase(name));
    ++version_;
}

void Catalog::removeTable(std::string_view name) {
    std::lock_guard lock(mutex_);
    tables_.erase(rtl::upperCase(name));
    keys_.erase(rtl::upperCase(name));
    rowEstimates_.erase(rtl::upperCase(name));
    temporary_.erase(rtl::upperCase(name));
    ++version_;
}

std::optional<std::vector<CatalogColumn>> Catalog::table(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = tables_.find(rtl::upperCase(name));
    if (it == tables_.end()) return std::nullopt;
    return it->second;
}

void Catalog::setUniqueKeys(std::string_view table, std::vector<UniqueKey> keys) {
    std::lock_guard lock(mutex_);
    keys_[rtl::upperCase(table)] = std::move(keys);
    ++version_;
}

std::vector<UniqueKey> Catalog::uniqueKeys(std::string_view table) const {
    std::lock_guard lock(mutex_);
    auto it = keys_.find(rtl::upperCase(table));
    return it == keys_.end() ? std::vector<UniqueKey>{} : it->second;
}

void Catalog::setRowEstimate(std::string_view table, long long rows) {
    std::lock_guard lock(mutex_);
    rowEstimates_[rtl::upperCase(table)] = rows;
    ++version_;
}

std::optional<long long> Catalog::rowEstimate(std::string_view table) const {
    std::lock_guard lock(mutex_);
    auto it = rowEstimates_.find(rtl::upperCase(table));
    return it == rowEstimates_.end() ? std::nullopt : std::optional<long long>(it->second);
}

void Catalog::forgetUniqueKeys() {
    std::lock_guard lock(mutex_);
    keys_.clear();
    ++version_;
}

void Catalog::addRoutine(std::string_view name, RoutineKind kind) {
    std::lock_guard lock(mutex_);
    routines_[rtl::upperCase(name)] = kind;
    ++version_;
}

std::optional<RoutineKind> Catalog::routine(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = routines_.find(rtl::upperCase(name));
    if (it == routines_.end()) return std::nullopt;
    return it->second;
}

bool Catalog::isTemporary(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return temporary_.count(rtl::upperCase(name)) > 0;
}

unsigned long Catalog::version() const {
    std::lock_guard lock(mutex_);
    return version_;
}

namespace {

// A catalog read in part would make a session compute with wrong types: any
// failure (a lock held by another program above all) fails the whole read.
[[noreturn]] void readFailed(sqlite3* db) {
    throw rtl::Exception(std::string("Cannot read the database's catalog: ") + sqlite3_errmsg(db));
}

sqlite3_stmt* prepared(sqlite3* db, const std::string& text) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        readFailed(db);
    }
    return stmt;
}

void finished(sqlite3* db, sqlite3_stmt* stmt, int lastStep) {
    sqlite3_finalize(stmt);
    if (lastStep != SQLITE_DONE) readFailed(db);
}

// A view whose tables are gone has no columns to read: it is left out, as
// before. Failures of the file itself are not.
bool objectBroken(sqlite3* db) {
    const int code = sqlite3_errcode(db);
    return code == SQLITE_ERROR;
}

// The collation the engine compares a column's text with: BINARY unless the
// column declares another. Not known (a view over a missing table): not BINARY.
bool binaryCollation(sqlite3* db, const char* schema, const std::string& table, const std::string& column) {
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(db, schema, table.c_str(), column.c_str(), nullptr, &collation, nullptr,
                                      nullptr, nullptr) != SQLITE_OK)
        return false;
    return collation && sqlite3_stricmp(collation, "BINARY") == 0;
}

// The table's UNIQUE and PRIMARY KEY indexes that UniqueKey admits.
std::vector<UniqueKey> readUniqueKeys(sqlite3* db, const char* schema, const std::string& table,
                                      const std::vector<CatalogColumn>& cols, const std::set<std::string>& notNull) {
    std::vector<std::string> indexes;
    sqlite3_stmt* list = prepared(db, std::string("SELECT name FROM pragma_index_list(?1, '") + schema +
                                          "') WHERE \"unique\" AND NOT partial");
    sqlite3_bind_text(list, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW)
        indexes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    finished(db, list, rc);
    std::vector<UniqueKey> keys;
    for (const std::string& index : indexes) {
        sqlite3_stmt* info = prepared(db, std::string("SELECT cid, name, coll FROM pragma_index_xinfo(?1, '") +
                                              schema + "') WHERE key");
        sqlite3_bind_text(info, 1, index.c_str(), -1, SQLITE_TRANSIENT);
        UniqueKey key{{}, true};
        bool plain = true;
        while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
            const auto* coll = reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
            // An expression (cid -2) or the rowid (-1) is no column of the catalog.
            plain = plain && sqlite3_column_int(info, 0) >= 0 && name && coll && sqlite3_stricmp(coll, "BINARY") == 0;
            if (!plain) continue;
            bool binaryColumn = false;
            for (const CatalogColumn& c : cols) binaryColumn = binaryColumn || (c.name == name && c.binary);
            plain = binaryColumn;
            key.columns.emplace_back(name);
            key.notNull = key.notNull && notNull.count(name) > 0;
        }
        finished(db, info, rc);
        if (plain && !key.columns.empty()) keys.push_back(std::move(key));
    }
    return keys;
}

// The table's largest rowid (one step down its b-tree); none for a table
// without rowid.
std::optional<long long> largestRowid(sqlite3* db, const std::string& table) {
    sqlite3_stmt* stmt = nullptr;
    const std::string text = "SELECT max(rowid) FROM main." + detail::quoteIdent(table);
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        if (objectBroken(db)) return std::nullopt;
        readFailed(db);
    }
    const int rc = sqlite3_step(stmt);
    const long long rows = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    finished(db, stmt, rc == SQLITE_ROW ? sqlite3_step(stmt) : rc);
    return rows;
}

}  // namespace

void Catalog::loadFrom(sqlite3* db) {
    // The connection's private copies of the global temporary tables first,
    // so they are read with the rest whatever the caller did before.
    prepareConnection(db);
    for (const char* schema : {"main", "temp"}) {
        sqlite3_stmt* list =
            prepared(db, std::string("SELECT name, type = 'table' FROM ") + schema +
                             ".sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%'");
        std::vector<std::pair<std::string, bool>> names;
        int rc;
        while ((rc = sqlite3_step(list)) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)),
                               sqlite3_column_int(list, 1) != 0);
        finished(db, list, rc);
        for (const auto& [name, isTable] : names) {
            std::vector<CatalogColumn> cols;
            std::set<std::string> notNull;
            sqlite3_stmt* info = nullptr;
            const std::string infoSql =
                std::string("SELECT name, type, \"notnull\" FROM pragma_table_info(?1, '") + schema + "')";
            if (sqlite3_prepare_v2(db, infoSql.c_str(), -1, &info, nullptr) != SQLITE_OK) {
                sqlite3_finalize(info);
                if (objectBroken(db)) continue;
                readFailed(db);
            }
            sqlite3_bind_text(info, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
                const unsigned char* type = sqlite3_column_text(info, 1);
                std::string declared = type ? reinterpret_cast<const char*>(type) : "";
                std::string column = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
                if (sqlite3_column_int(info, 2)) notNull.insert(column);
                const bool binary = binaryCollation(db, schema, name, column);
                cols.push_back({std::move(column), columnTypeFromDeclared(declared), declared, binary});
            }
            if (rc != SQLITE_DONE && objectBroken(db)) {
                sqlite3_finalize(info);
                continue;
            }
            finished(db, info, rc);
            std::vector<UniqueKey> keys;
            if (isTable) keys = readUniqueKeys(db, schema, name, cols, notNull);
            const bool temporary = std::string(schema) == "temp";
            addTable(name, std::move(cols), temporary);
            setUniqueKeys(name, std::move(keys));
            if (isTable && !temporary)
                if (const auto rows = largestRowid(db, name)) setRowEstimate(name, *rows);
        }
    }
}

}  // namespace sql
