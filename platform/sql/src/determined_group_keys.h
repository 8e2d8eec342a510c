#pragma once
// GROUP BY columns that a key of their table determines, left out of the
// GROUP BY the engine sorts on: a rewrite of the parsed statement, run with
// the plan rewrites after the others. The engine groups by sorting every
// joined row on all the GROUP BY columns; a description grouped beside its
// table's key ("GROUP BY lp.id_linha_producao, lp.descricao") makes it
// compare long texts it never needs.
//
// The rule, for a GROUP BY item that is a bare column s.x of a table s among
// the block's sources: every column of a unique key U of s whose columns are
// all NOT NULL (catalog.h) is a bare GROUP BY item of s listed before s.x.
// Only in blocks whose aggregates are COUNT, SUM, MIN and MAX, with no
// window function, no DISTINCT aggregate and no subquery in the select list,
// HAVING or ORDER BY.
// Why the result is the same:
//  - Groups: two joined rows that agree on U either hold one row of s (U's
//    values are not NULL, and no two rows of s hold equal values in U) or
//    both hold the NULLs of an optional s that matched nothing (a row of s
//    has no NULL in U); either way they agree on s.x. Grouping on s.x as well
//    splits no group, so leaving it out merges none.
//  - Values: the select list, HAVING and ORDER BY may still name s.x. The
//    engine gives a column that is not grouped the value of one row of the
//    group, and every row of the group holds the same s.x.
//  - Order: SQL leaves the order of a block's groups open (the texts order
//    their rows with ORDER BY), but rows that tie there keep the order the
//    engine made. When the engine sorts the groups on the GROUP BY items in
//    turn, two groups that agree on U agree on s.x, and U comes first, so the
//    comparison of any two groups is decided by the same items with s.x or
//    without it, and they come out in the same order. (An engine that read
//    the groups from an index that the shorter GROUP BY matches could give
//    another order; the report's queries were checked row for row.)
//  - Aggregates: the groups hold the same rows, and COUNT, MIN, MAX and SUM
//    do not depend on the order in which a group's rows come (SUM adds in
//    Oracle's decimal arithmetic, oracle_sum: exactly while a sum fits its
//    40 digits, past which Oracle's own order is not defined either).
// Same comparison: U's columns are compared byte by byte (collation BINARY)
// by its index and by the GROUP BY, which spells them bare.
#include "ast.h"
#include "sql/catalog.h"

namespace sql::detail {

// Rewrites every qualifying GROUP BY of a SELECT statement in place.
void dropDeterminedGroupKeys(Stmt& stmt, const Catalog& catalog);

}  // namespace sql::detail
