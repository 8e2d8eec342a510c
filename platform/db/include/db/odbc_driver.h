#pragma once
// The ODBC driver: the production path to the plant's Oracle database (or any
// database with an ODBC driver) through unixODBC. Unlike the embedded driver
// it sends every text unchanged; only the named parameters (":name") become
// positional markers, bound by value with the C type of their kind (numbers,
// UTF-16 texts, dates as timestamps). An empty text is bound as null, as
// Oracle stores it.
//
// Connection strings are ODBC's own ("DSN=ERP;UID=VORLA"), after "odbc:" in
// dba_open. The password never travels on a command line: callers add it
// from a setting with withOdbcPassword. From a parameter list, SERVER NAME is
// the data source name (or a whole ODBC connection string when it holds
// "="), USER NAME and PASSWORD the login.
//
// Errors carry the driver's native code and message; an Oracle message keeps
// its "ORA-nnnnn" text first, as the embedded driver gives it.
#include <memory>
#include <string>
#include <string_view>

#include "db/driver.h"

namespace db {

// Throws EDatabaseError for a string checkOdbcDriverNames refuses.
std::unique_ptr<Connection> openOdbc(std::string_view connectionString);

// The driver manager loads whatever library DRIVER names by path, and reads
// a data source (with its driver) from any file FILEDSN names: a connection
// string comes from a command line or a database row, so it may name a
// driver only as odbcinst.ini registers it (no path separator), or a data
// source of odbc.ini. Throws EDatabaseError otherwise; the message never
// repeats the string, which may hold a password.
void checkOdbcDriverNames(std::string_view connectionString);

// One "KEY=value" attribute of an ODBC connection string, the value in braces
// (with "}" doubled) when it holds characters that would end or change it.
std::string odbcAttribute(std::string_view key, std::string_view value);
// The connection string with the password attribute added (none for "").
std::string withOdbcPassword(std::string_view connectionString, std::string_view password);
// Whether a connection string already names a password (PWD or PASSWORD).
bool odbcStringHasPassword(std::string_view connectionString);
// SERVER NAME, USER NAME and PASSWORD of a parameter list as a connection string.
std::string odbcConnectionString(const ParamList& params);

}  // namespace db
