#pragma once
// LISTAGG as an SQLite aggregate function.
struct sqlite3;

namespace sql {
struct Session;
}

namespace sql::detail {

// oracle_listagg(value, delimiter, directions, key1, key2, ...): the values
// that are not NULL, in the order of the keys, joined by the delimiter.
// directions has two letters a key: A or D, then F or L (NULLs first or
// last). A result beyond 4000 bytes is ORA-01489, as Oracle's VARCHAR2 limit.
void registerListagg(sqlite3* db, Session& session);

}  // namespace sql::detail
