/*
 * Opens SQLite databases of the ERP, creates their schema and fills them with sample data.
 * createSchema runs every statement of every schema script in order inside a single transaction
 * and rolls it back on the first error. seed hands the raw handle to seedDatabase, which opens a
 * transaction of its own, so it must not be called while another transaction is open on the
 * connection.
 */
#include "erpdb/database_file.h"

#include <sqlite3.h>

#include "db/database_error.h"
#include "db/sqlite_driver.h"
#include "erpdb/script.h"

namespace erpdb {
namespace {

void runSchemaScripts(db::Connection& connection) {
    for (const auto& script : schemaScripts()) {
        for (const auto& statement : splitScript(script.text)) {
            try {
                connection.execute(statement.text, {});
            } catch (const db::EDatabaseError& e) {
                throw db::EDatabaseError(e.code(), std::string(script.name) + " line " +
                                                       std::to_string(statement.line) + ": " + e.what());
            }
        }
    }
}

}  // namespace

std::unique_ptr<db::Connection> openDatabase(const std::string& path, bool create, const std::string& user) {
    db::SqliteOptions options;
    options.path = path;
    options.create = create;
    options.user = user;
    return db::openSqlite(options);
}

void createSchema(db::Connection& connection) {
    // One transaction: the file is synced once, not once per statement.
    auto* handle = static_cast<sqlite3*>(connection.nativeHandle());
    // A failing BEGIN, such as one issued while a transaction is already open, stops the work
    // before any statement runs.
    if (sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw db::EDatabaseError(0, std::string("Cannot create the schema: ") + sqlite3_errmsg(handle));
    try {
        runSchemaScripts(connection);
    } catch (...) {
        // Any exception rolls back the statements already run, so a failed creation leaves no
        // partial schema.
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    if (sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw db::EDatabaseError(0, std::string("Cannot create the schema: ") + sqlite3_errmsg(handle));
}

SeedSummary seed(db::Connection& connection, const SeedOptions& options) {
    return seedDatabase(static_cast<sqlite3*>(connection.nativeHandle()), options);
}

}  // namespace erpdb
