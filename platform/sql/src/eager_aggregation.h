#pragma once
// Aggregation before a join, a rewrite of the parsed statement that SQLite's
// planner does not make by itself.
//
// A grouped block that joins the rows it sums (side A) to tables that only
// multiply them (side B) sorts every joined row for its GROUP BY. A can be
// grouped first on the columns of A that the rest of the block uses (its
// keys), joined afterwards, and the block's GROUP BY then combines the
// partial results:
//   SUM(x)   = SUM(partial SUM(x))
//   COUNT(x) = SUM(partial COUNT(x))  (COUNT(*) alike)
//   MIN, MAX = MIN, MAX of the partial
// Why the join gives the same rows: B and every condition that names B see A
// only through the keys, so every A row of a pre-group meets the same rows of
// B, and conditions among A alone filter the same rows before the join as
// after it. Each joined row (a, b) of the plain block thus stands in exactly
// one joined row (pre-group of a, b), which falls into the same final group
// (the block's GROUP BY and select list read A only through the keys too); a
// final group is the disjoint union of the A rows of its pre-groups, each
// repeated once per row of B it meets, and the sums, counts, minima and
// maxima of a disjoint union are the SUM, SUM, MIN and MAX of the parts. A
// pre-group is never empty, so its COUNT is a number, never a missing row.
// COUNT(DISTINCT x), SUM(DISTINCT x) need more: every final group must hold
// exactly one pre-grouped row, repeated k times (once per row of B), and then
// the combined value is the MAX of the partial (the k copies carry the same
// set of values). That holds when every key is a bare GROUP BY column: two A
// rows in one final group agree on all of them and fall into the same
// pre-group (NULL keys included: GROUP BY puts NULLs together at both
// levels). A block with a DISTINCT aggregate is rewritten only then.
// Which sources form A: those the aggregates read, and every source joined to
// them by a condition on a column of A that is not pinned to a final group
// (so grouping on it would split the rows finely for nothing) or that makes A
// the optional side of an outer join (a B row without a match would meet a
// pre-group that does not exist). Pinned: a bare GROUP BY column or, without
// DISTINCT aggregates, a column of A that an inner equality "x = k" or
// "x + 0 = k" ties to a GROUP BY column k of B.
// Grouping on columns that are not bare GROUP BY columns is done only when B
// holds two sources or more: measured on the report's queries, saving the
// lookups in one source does not pay for the second grouping.
// A second way to choose A, tried on a block the first leaves alone and on
// the partial block the first makes: the one table that the aggregates read
// (MIN and MAX of B's columns aside), when the block reads it by a range of
// its own (BETWEEN, or <, >, <=, >= against a literal or bind, naming no
// other source). Its rows, the lots of a period, are then grouped on every
// column by which B meets them, however fine, and the lookups run once per
// pre-group instead of once per row. A takes in only what it must: the
// optional side of an outer join, and a source joined on a column that
// alone is a unique key of A's table (each row would be a pre-group of its
// own). No DISTINCT aggregate. A MIN or MAX of B's columns only stays in
// the block as it is: every final group meets the same rows of B as before,
// only a different number of times, which MIN and MAX do not see (one that
// reads A and B both leaves the block alone). The lookups of B that keep
// rows out by a flag or by a test a bind switches filter A's rows before the
// grouping (prefilter_lookups.h, lookupProbes), and the partial block sorts
// first on the keys that meet the largest tables (Catalog::rowEstimate),
// which settles most comparisons on the first column. Neither changes which
// rows are grouped together.
// The rewrite applies only where this holds and stays away from the rest:
// no HAVING, no "*" item, aggregates COUNT, SUM, MIN and MAX over A alone
// without window or subquery inside, and every column name resolved to one
// source of the block.
// SUM adds as Oracle's NUMBER does (oracle_sum), so summing partial sums
// gives the figures of summing the rows.
#include "ast.h"
#include "sql/catalog.h"
#include "sql/translator.h"

namespace sql::detail {

// Rewrites every qualifying query block of a SELECT statement in place.
void aggregateBeforeJoins(Stmt& stmt, const Catalog& catalog, const BindTypes& binds);

}  // namespace sql::detail
