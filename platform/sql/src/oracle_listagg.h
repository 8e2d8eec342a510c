#pragma once
// LISTAGG as an SQLite aggregate and window function.
struct sqlite3;

namespace sql {
struct Session;
}

namespace sql::detail {

// oracle_listagg(value, delimiter, directions, key1, key2, ...): the values
// that are not NULL, in the order of the keys, joined by the delimiter.
// directions has two letters a key: A or D, then F or L (NULLs first or
// last). A result beyond 4000 bytes is ORA-01489, as Oracle's VARCHAR2 limit.
// oracle_listagg_distinct lists each value once. Both are aggregates and
// window functions: over a partition every row gets the whole partition's
// list, as Oracle's analytic LISTAGG, which allows no ORDER BY in its OVER.
void registerListagg(sqlite3* db, Session& session);

}  // namespace sql::detail
