#pragma once
// The embedded driver: an SQLite file playing the product line's Oracle
// database. Texts are translated to SQLite before they run, and every
// connection gets the Oracle run-time functions with a session of its own.
//
// Server-side packages: the database's packages (VORLA.PKG_VORLA and the
// others) are native code in a server library kept with the database, loaded
// into every connection as an SQLite extension. So the host's connection
// (dba_open) and a module's own connection have the same packages while this
// layer knows nothing of them. The library is the environment variable
// OFFAL_DB_SERVER_LIBRARY, or else liberpdb_server.so beside libdb.so when it
// is there. Connection strings and parameter lists come from users and from
// database rows, so they can only turn it off ("server_library=none",
// parameter "SERVER LIBRARY=none"), never name code to load. A server library lists its routines for the
// translator through the SQL function db_server_routines(), which returns
// "ORACLE.NAME:F;ORACLE.NAME:P;..." (F function, P procedure); each routine is
// the SQLite function the translator calls for that name.
//
// Setting up a connection, in order: open the file, install the Oracle
// run-time functions with the connection's own session (USER from the "user"
// option), load the server library, read the catalog of tables and routines,
// create the connection's private copies of the global temporary tables.
// While another program holds a lock on the file, these steps wait for the
// busy timeout in all and then fail the connection (ORA-00054); later
// statements wait up to the busy timeout each.
#include <memory>
#include <string>
#include <string_view>

#include "db/driver.h"

namespace db {

struct SqliteOptions {
    std::string path;              // the database file
    std::string user;              // database user the session reports (USER)
    bool create = false;           // create the file when it does not exist
    bool noServerLibrary = false;  // see above
    int busyTimeoutMs = 10000;     // how long to wait for another program's lock
    // Off: the translator's plain clause-for-clause text, without the rewrites
    // that only change SQLite's plan (for comparing plans and results).
    bool planRewrites = true;
};

// The details of "sqlite:PATH;user=NAME;create;busy_timeout=SECONDS;
// server_library=none;plan_rewrites=off" (see connection_string.h for quoting; option names
// without regard to case). Throws EDatabaseError for an unknown option.
SqliteOptions parseSqliteConnectionString(std::string_view text);
// SERVER NAME, USER NAME, BUSY TIMEOUT (seconds), SERVER LIBRARY=none and
// PLAN REWRITES=off of a parameter list.
SqliteOptions sqliteOptionsFromParams(const ParamList& params);

std::unique_ptr<Connection> openSqlite(const SqliteOptions& options);

// The server library a connection would load with default options, or ""
// (exposed for diagnostics and tests).
std::string defaultServerLibrary();

}  // namespace db
