#pragma once
// Aggregation inside the branches of a UNION ALL, a rewrite of the parsed
// statement that SQLite's planner does not make by itself.
//
// A block that groups an inline view made of branches joined by UNION ALL,
//   SELECT k.., SUM(f(y.c..)).. FROM (b1 UNION ALL .. bn) y GROUP BY k..
// has SQLite produce every row of every branch and sort them all for the
// GROUP BY. Each branch can instead be grouped on its own expressions for the
// keys, with the block's column names replaced by the branch's expressions
// for them, and the block then groups the branches' partial results:
//   SUM(x)   = SUM(partial SUM(x))
//   COUNT(x) = SUM(partial COUNT(x))   (COUNT(*) alike)
//   MIN, MAX = MIN, MAX of the partials
// Why this gives the same figures: the rows of one final group are the rows of
// the branches whose key values are the group's. Grouping a branch on the
// same key expressions splits its rows into partial groups of equal key
// values (NULL keys together, as GROUP BY puts them at both levels); every
// row lands in exactly one partial group and every partial group in exactly
// one final group, so the final group is the disjoint union of its partial
// groups, and SUM, COUNT, MIN and MAX of a disjoint union are the SUM, SUM,
// MIN and MAX of the parts. A partial group is never empty: a partial COUNT
// is a number, never a missing row. SUM adds as Oracle's NUMBER does
// (oracle_sum), so adding partial sums gives the figures of adding the rows.
// A key that a branch spells as a constant is left out of that branch's
// GROUP BY (it splits nothing, and SQLite would read a number there as a
// column position); a branch needs one key that is not a constant, or it would
// give a row when empty.
// Once grouped, a branch that joins the rows it sums to descriptive tables
// is a block for aggregation before the join (eager_aggregation.h).
// The rewrite applies only where this holds and stays away from the rest:
// the block has no WHERE, HAVING or DISTINCT, reads only the view, groups by
// bare columns of the view, and every other item is one COUNT, SUM, MIN or MAX
// without DISTINCT over the view's columns, with no window or subquery; every
// branch is a plain block (no GROUP BY, HAVING, DISTINCT, "*" or ORDER BY of
// its own) whose expressions for the columns used hold no aggregate, window,
// subquery or stored routine (a copy of each is evaluated per row).
#include "ast.h"
#include "sql/catalog.h"

namespace sql::detail {

// Rewrites every qualifying query block of a SELECT statement in place.
void aggregateInsideUnions(Stmt& stmt, const Catalog& catalog);

}  // namespace sql::detail
