#pragma once
// Whether the embedded database file a session opened is an ERP database. An
// empty file, or another program's database, opens without complaint and
// fails only at the first statement, with "table or view does not exist";
// the user is told what the file is and how to make one instead.
#include <QString>
#include <optional>

// Empty when the file holds the ERP's tables, or when database is an ODBC
// connection (whose schema is the server's); otherwise the message.
std::optional<QString> notAnErpDatabase(void* handle, const QString& database);
