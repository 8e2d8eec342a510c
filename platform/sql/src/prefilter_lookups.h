#pragma once
// Lookups filtered before the joins, a rewrite of the parsed statement that
// SQLite's planner does not make by itself. A block that reads a range of a
// table A (say the lots of a period) and looks up, for every row of A, one
// row of a table B by B's key ("a.x = b.k"), where B must also pass tests on
// its own columns against constants ("b.rest = 1"), joins every row of A to
// its other lookups before it reaches B, when the planner puts B last: it
// cannot tell that the tests on B keep few rows. The rewrite adds the
// condition
//   +a.x IN (SELECT k FROM b WHERE <the tests on b>)
// which the engine computes once and probes for each row of A as soon as it
// reads it ("+" keeps it from choosing an index by it).
// Why the rows are the same: every joined row the block keeps has
// a.x = b.k with b passing its tests, so a.x is among the keys of the rows
// of B that pass them, and the added condition holds: it only restates what
// the WHERE already requires (a NULL a.x meets no b and is dropped either
// way). The subquery reads rows of B the join would never meet, so its tests
// must not fail on any row: only a column compared by "=" or IN with
// literals of the column's own type (numbers with a NUMBER column, texts
// with a text column), which converts nothing, is a test of B; and so is an
// AND or OR of such tests on B and of comparisons "=" or "<>" of a bind
// with a text (a bind takes the text's type unless the caller binds a date,
// so those convert nothing either), as in "(b.op = 'P' AND :kind = 'P') OR
// (b.op IN ('R', 'C') AND :kind = 'R')".
// Where it applies: both tables are tables of the catalog, neither is the
// optional side of an outer join, b.k alone is a unique key of B, a.x and
// b.k are of one type, A is read by a range (a BETWEEN, or a comparison with
// a literal or bind, on one of its columns), B is not, and one of B's tests
// compares a column with 0 or 1. The last three decide where it pays: B is a
// lookup of the rows A's range reads, and the subquery reads B once instead
// of once per row; and the planner, which has no statistics, guesses that a
// flag test keeps half the rows (a test against another constant, a
// quarter), so it looks B up after every lookup it guesses more selective,
// while a flag such as "left over" is often rare. Where B's tests are
// against other constants the planner looks B up early already, and the
// added condition would cost a probe per row of A for nothing (measured on
// the report's product query). Each B gets one condition, through its first
// key join, with all its tests.
#include <vector>

#include "ast.h"
#include "sql/catalog.h"
#include "sql/translator.h"

namespace sql::detail {

// Rewrites every qualifying query block of a SELECT statement in place.
void prefilterLookups(Stmt& stmt, const Catalog& catalog, const BindTypes& binds);

// The added conditions for the lookups B of the ranged source a of block b,
// through B's first key join: those with a flag test, as above, and those
// with a test that a bind switches (the OR above), which keeps the rows of
// one kind of run: for a block that groups the rows of a before it joins
// them (eager_aggregation.h), where the lookups come after the grouping and
// only these conditions keep the rows B rejects out of it. A lookup whose
// tests are against constants alone gets none: it keeps most rows where the
// texts test it so, and a probe for every row of a costs about what grouping
// the row does. None when a is not read by a range.
std::vector<ExprPtr> lookupProbes(Query& q, SelectBlock& b, const Catalog& catalog, const BindTypes& binds, int a);

}  // namespace sql::detail
