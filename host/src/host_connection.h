#pragma once
// The connection string the host opens its session with, from --db: an
// embedded database file, or "odbc:<ODBC connection string>" for the plant's
// database. The password of an ODBC login comes from the environment variable
// OFFAL_DB_PASSWORD, never from the command line, where every user of the
// machine could read it.
#include <QString>
#include <optional>
#include <string>

// Null with the error set when --db names a password, or when the file or
// the database user holds ";", which would add options of its own.
std::optional<std::string> hostConnectionString(const QString& database, QString& error,
                                                const QString& user = "VORLA");
// Whether --db names an ODBC connection ("odbc:...") rather than a file.
bool isOdbcDatabase(const QString& database);
// SERVER NAME of the session rows: the file, or the ODBC string without password.
QString hostServerName(const QString& database);
