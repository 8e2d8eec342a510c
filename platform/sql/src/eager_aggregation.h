#pragma once
// Aggregation before a join, a rewrite of the parsed statement that SQLite's
// planner does not make by itself.
//
// A grouped block that joins the rows it sums (side A) to tables that only
// multiply them (side B) sorts every joined row for its GROUP BY. When every
// column of A that is used outside the aggregates is a bare GROUP BY column,
// A can be grouped by those columns first and joined afterwards: each final
// group then holds exactly one pre-grouped row of A, repeated once per
// matching row of B, and
//   SUM(x)   = SUM(partial SUM(x))    (k copies of the partial sum)
//   COUNT(x) = SUM(partial COUNT(x))  (COUNT(*) alike)
//   MIN, MAX = MIN, MAX of the partial
//   COUNT(DISTINCT x), SUM(DISTINCT x) = MAX of the partial (the k copies
//     carry the same set of values)
// Why one pre-grouped row per final group: the pre-grouping keys are final
// grouping keys, so two A rows in one final group agree on all of them and
// fall into the same pre-group (NULL keys included: GROUP BY puts NULLs
// together at both levels). Why the join gives the same rows: B depends on A
// only through those keys, so every A row of a pre-group meets the same k
// rows of B, and conditions among A alone filter the same rows before the
// join as after it.
// The rewrite applies only where this holds and stays away from the rest:
// no HAVING, no "*" item, no "(+)" on a column of A in a condition that also
// names B, aggregates COUNT, SUM, MIN and MAX over A alone without window or
// subquery inside, and every column name resolved to one source of the block.
// SUM adds as Oracle's NUMBER does (oracle_sum), so summing partial sums
// gives the figures of summing the rows.
#include "ast.h"
#include "sql/catalog.h"

namespace sql::detail {

// Rewrites every qualifying query block of a SELECT statement in place.
void aggregateBeforeJoins(Stmt& stmt, const Catalog& catalog);

}  // namespace sql::detail
