#pragma once
// COUNT(DISTINCT k) spelled COUNT(k) where k is a key of rows that the
// block's joins never repeat: a rewrite of the parsed statement, run with the
// plan rewrites after aggregation before joins (whose partial blocks it
// finds). The engine counts distinct values through a b-tree holding every
// value of the group; COUNT(k) only adds one.
//
// The rule, for an aggregate COUNT(DISTINCT s.k) of a query block (not a
// window function), s a table among the block's sources:
//  - k alone is a unique key of s (catalog.h: no two rows of s hold values
//    in k that the engine finds equal; NULLs aside), and
//  - every other source t of the block is reached from s: t is a table with
//    a unique key U, and for each column u of U one of the terms that the
//    WHERE joins by AND is an equality "t.u = x.v" (either way round), x a
//    source reached before t, both bare columns of the same type compared
//    byte by byte (collation BINARY); the equality is inner or makes t the
//    optional side ("t.u(+) = x.v").
// Why the counts are the same: take the sources in the order they are
// reached, s first. Given rows of the sources before t, the equalities on U
// hold for at most one row of t: its key columns must equal given values, no
// two rows of t hold equal values there, and NULL equals nothing; an optional
// t that matches no row gets its one row of NULLs instead. So a row of s is
// part of at most one joined row, whatever else WHERE filters out, and of
// at most one row of its group. Two rows of s never hold the same non-NULL k.
// Within a group the non-NULL values of k are therefore pairwise distinct,
// and counting them with DISTINCT or without gives one number (NULLs count
// in neither).
// Same type on both sides: the printer then converts neither column, and
// the engine compares the stored values as the key's index compares them.
// The keys are those the catalog read from the database file.
#include "ast.h"
#include "sql/catalog.h"

namespace sql::detail {

// Rewrites every qualifying COUNT(DISTINCT) of a SELECT statement in place.
void countDistinctKeysPlainly(Stmt& stmt, const Catalog& catalog);

}  // namespace sql::detail
