// Entry point of the server library: SQLite calls it when a connection loads
// the library (the database access layer does so for every connection of an
// ERP database). It installs the packages and gives the session the national
// language settings the product line's sessions start with. When it fails,
// SQLite unloads the library again: nothing of it may stay registered, or the
// connection would call (and, closing, free through) code no longer mapped.
#include <sqlite3.h>

#include <memory>

#include "packages.h"

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char** error,
                                                                             const void* /*api*/) {
    auto state = std::make_shared<erpdb::server::ConnectionState>();
    state->db = db;
    if (const int rc = erpdb::server::registerPackages(db, state); rc != SQLITE_OK) {
        erpdb::server::withdrawPackages(db);
        return rc;
    }
    if (auto failure = erpdb::server::setNlsParameters(db)) {
        erpdb::server::withdrawPackages(db);
        *error = sqlite3_mprintf("%s", failure->c_str());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}
