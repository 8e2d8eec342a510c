#pragma once
// Whether the embedded database file a session opens is an ERP database. An
// empty file, or another program's database, opens without complaint and
// fails only at the first statement, with "table or view does not exist"; a
// file of another kind fails at open with the engine's words. The user is
// told what the file is and how to make an ERP database instead.
#include <QString>
#include <optional>

// Empty when the file holds the ERP's tables, or when database is an ODBC
// connection (whose schema is the server's); otherwise the message.
std::optional<QString> notAnErpDatabase(void* handle, const QString& database);

// The message for a database that could not be opened, given why.
QString openFailure(const QString& database, const QString& why);
