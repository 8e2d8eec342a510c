#pragma once
// Small helpers for the package routines: reading arguments, running SQL on
// the routine's own connection, raising Oracle errors.
#include <sqlite3.h>

#include <optional>
#include <string>

namespace erpdb::server {

std::optional<std::string> textArg(sqlite3_value* v);
std::optional<double> numberArg(sqlite3_value* v);

// Runs SQL on the connection; returns the engine's message on failure.
std::optional<std::string> run(sqlite3* db, const std::string& sql);

// "ORA-nnnnn: text" as the routine's error.
void raiseOra(sqlite3_context* ctx, int code, const std::string& text);

}  // namespace erpdb::server
