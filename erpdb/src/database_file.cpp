#include "erpdb/database_file.h"

#include <sqlite3.h>

#include "db/database_error.h"
#include "db/sqlite_driver.h"
#include "erpdb/script.h"

namespace erpdb {

std::unique_ptr<db::Connection> openDatabase(const std::string& path, bool create) {
    db::SqliteOptions options;
    options.path = path;
    options.create = create;
    return db::openSqlite(options);
}

void createSchema(db::Connection& connection) {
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

SeedSummary seed(db::Connection& connection, const SeedOptions& options) {
    return seedDatabase(static_cast<sqlite3*>(connection.nativeHandle()), options);
}

}  // namespace erpdb
