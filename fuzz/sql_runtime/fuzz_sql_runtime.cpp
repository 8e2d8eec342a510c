// Values reach the runtime's functions as input: numbers as text, regular
// expressions, replacement strings, the parts of a long arithmetic chain. Any of them must give a result or an SQL
// error: no crash, no hang, no runaway backtracking. The input is split at
// its first two newlines into a pattern, a subject and a replacement; its
// first eight bytes are also a double (?4: NaN, the infinities, magnitudes
// below NUMBER's smallest, as a damaged file could hold them).
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "sql/oracle_runtime.h"

namespace {

struct Connection {
    sqlite3* db = nullptr;
    sql::Session session;
    Connection() {
        sqlite3_open(":memory:", &db);
        sql::installOracleRuntime(db, session);
    }
};

void run(sqlite3* db, const char* statement, const std::string (&values)[3], double number) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, statement, -1, &st, nullptr) != SQLITE_OK) return;
    for (int i = 0; i < 3; ++i)
        sqlite3_bind_text(st, i + 1, values[i].data(), static_cast<int>(values[i].size()), SQLITE_STATIC);
    sqlite3_bind_double(st, 4, number);
    while (sqlite3_step(st) == SQLITE_ROW) {
    }
    sqlite3_finalize(st);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Connection connection;
    std::string text(reinterpret_cast<const char*>(data), size);
    double number = 0;
    std::memcpy(&number, text.data(), std::min(sizeof number, text.size()));
    std::string values[3];
    for (int i = 0, at = 0; i < 3; ++i) {
        size_t end = i < 2 ? text.find('\n', static_cast<size_t>(at)) : std::string::npos;
        values[i] = text.substr(static_cast<size_t>(at), end == std::string::npos ? std::string::npos : end - at);
        if (end == std::string::npos) break;
        at = static_cast<int>(end + 1);
    }
    const char* statements[] = {
        "SELECT oracle_regexp_replace(?2, ?1, ?3), oracle_regexp_count(?2, ?1, 1, 'i'), "
        "oracle_regexp_substr(?2, ?1, 1, 2, 'n', 1), oracle_regexp_instr(?2, ?1, 1, 1, 1, 'm'), "
        "oracle_regexp_like(?2, ?1, 'x')",
        "SELECT oracle_to_char(oracle_round(oracle_arith('+*/', ?1, ?2, ?3), 3)), oracle_number(oracle_arith('-', ?2)), "
        "oracle_compare(?1, ?3), oracle_trunc(?2, -2)",
        "SELECT oracle_listagg(?1, ?3, 'AL', ?2) FROM (SELECT 1 UNION ALL SELECT 2)",
        "SELECT oracle_listagg_distinct(?1, ?3, 'DF', ?2) OVER (), oracle_listagg(?2, ?1, 'AL', ?3) OVER () "
        "FROM (SELECT 1 UNION ALL SELECT 2)",
        "SELECT oracle_listagg_distinct(?2, ?3, 'AL', x) OVER (ORDER BY x ROWS 1 PRECEDING) "
        "FROM (SELECT 1 x UNION ALL SELECT 2 UNION ALL SELECT 3)",
        // A chain's parts, and the third value taken for one.
        "SELECT oracle_arith('&-&', oracle_arith_part('*/', ?1, ?2), ?3, CAST(?3 AS BLOB)), "
        "oracle_arith_part('+&', ?2, CAST(?1 AS BLOB))",
        // Numbers at the edges of NUMBER's range: text read with and without
        // a model, and a double as the engine holds it.
        "SELECT oracle_to_number(?1), oracle_to_number(?2, ?3), oracle_power(?2, ?1), "
        "oracle_to_char(oracle_arith('*/', ?4, ?4, ?2)), oracle_round(?4, ?1), oracle_compare(?4, ?3)",
    };
    for (const char* statement : statements) run(connection.db, statement, values, number);
    return 0;
}
