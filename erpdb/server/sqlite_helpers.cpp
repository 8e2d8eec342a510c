/*
 * Reads routine arguments as optional values, with SQL NULL as nullopt, runs SQL on the routine's
 * connection and raises errors in the "ORA-" form that mensagemErro parses.
 */
#include "sqlite_helpers.h"

#include <cstdio>

namespace erpdb::server {

std::optional<std::string> textArg(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_NULL) return std::nullopt;
    // The text is fetched before its byte count, so the length is that of the converted text.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return std::string(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
}

std::optional<double> numberArg(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_NULL) return std::nullopt;
    // Text that is not numeric converts to 0.0.
    return sqlite3_value_double(v);
}

std::optional<std::string> run(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return std::nullopt;
    std::string message = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    return message;
}

void raiseOra(sqlite3_context* ctx, int code, const std::string& text) {
    char prefix[16];
    // For example, code 1924 gives "ORA-01924: ".
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
    const std::string message = prefix + text;
    sqlite3_result_error(ctx, message.c_str(), static_cast<int>(message.size()));
}

}  // namespace erpdb::server
