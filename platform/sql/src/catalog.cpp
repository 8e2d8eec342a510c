#include "sql/catalog.h"

#include "rtl/exceptions.h"
#include "sql/oracle_runtime.h"

#include <sqlite3.h>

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
    if (temporary) temporary_.insert(rtl::upperCase(name));
    else temporary_.erase(rtl::upperCase(name));
    ++version_;
}

void Catalog::removeTable(std::string_view name) {
    std::lock_guard lock(mutex_);
    tables_.erase(rtl::upperCase(name));
    temporary_.erase(rtl::upperCase(name));
    ++version_;
}

std::optional<std::vector<CatalogColumn>> Catalog::table(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = tables_.find(rtl::upperCase(name));
    if (it == tables_.end()) return std::nullopt;
    return it->second;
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

}  // namespace

void Catalog::loadFrom(sqlite3* db) {
    // The connection's private copies of the global temporary tables first,
    // so they are read with the rest whatever the caller did before.
    prepareConnection(db);
    for (const char* schema : {"main", "temp"}) {
        sqlite3_stmt* list = prepared(db, std::string("SELECT name FROM ") + schema +
                                              ".sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%'");
        std::vector<std::string> names;
        int rc;
        while ((rc = sqlite3_step(list)) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        finished(db, list, rc);
        for (const auto& name : names) {
            std::vector<CatalogColumn> cols;
            sqlite3_stmt* info = nullptr;
            const std::string infoSql = std::string("SELECT name, type FROM pragma_table_info(?1, '") + schema + "')";
            if (sqlite3_prepare_v2(db, infoSql.c_str(), -1, &info, nullptr) != SQLITE_OK) {
                sqlite3_finalize(info);
                if (objectBroken(db)) continue;
                readFailed(db);
            }
            sqlite3_bind_text(info, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
                const unsigned char* type = sqlite3_column_text(info, 1);
                std::string declared = type ? reinterpret_cast<const char*>(type) : "";
                cols.push_back({reinterpret_cast<const char*>(sqlite3_column_text(info, 0)),
                                columnTypeFromDeclared(declared), declared});
            }
            if (rc != SQLITE_DONE && objectBroken(db)) {
                sqlite3_finalize(info);
                continue;
            }
            finished(db, info, rc);
            addTable(name, std::move(cols), std::string(schema) == "temp");
        }
    }
}

}  // namespace sql
