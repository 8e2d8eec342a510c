#pragma once
// Aggregation before a join, first step: what one grouped block uses of its
// sources (see eager_aggregation.h for the rule). Names are resolved by the
// text alone, through the block's sources and those of its subqueries;
// anything that cannot be told marks the block as not to be rewritten.
#include <optional>
#include <string>
#include <vector>

#include "ast.h"
#include "sql/catalog.h"

namespace sql::detail::eager_aggregation {

// The sources of one query block with their column names.
struct Sources {
    const SelectBlock* q = nullptr;
    std::vector<std::optional<std::vector<std::string>>> columns;  // none: not known

    Sources(const SelectBlock& block, const Catalog& catalog);
    // The source a column names; -1 when none, -2 when it cannot be told.
    int find(const ColumnRef& col) const;
    // A table source's column as the catalog knows it; none for an inline
    // view or a name the catalog does not hold.
    std::optional<CatalogColumn> catalogColumn(int from, const std::string& name) const;
    // A table source's unique keys; none for an inline view.
    std::vector<UniqueKey> uniqueKeys(int from) const;
    // The column alone is a unique key of a table source: no two rows share it.
    bool isKeyAlone(int from, const std::string& column) const;
    // A table source's rows when the catalog was read (Catalog::rowEstimate).
    std::optional<long long> rowEstimate(int from) const;

private:
    const Catalog* catalog_;
};

// A column of the block and the source it belongs to.
struct Ref {
    Expr* expr;      // the column's node
    ColumnRef* col;  // its name
    int from;
};

// What one grouped block uses of its sources, and whether every name in it
// could be resolved.
class Analysis {
public:
    Analysis(Query& q, SelectBlock& b, const Catalog& catalog)
        : q_(q), b_(b), catalog_(catalog), block_(b, catalog) {}

    bool ok = true;
    std::vector<Expr*> aggregates;
    std::vector<Ref> aggregateRefs;         // columns inside the aggregates' arguments
    std::vector<size_t> aggregateRefsEnd;  // where each aggregate's columns end in aggregateRefs
    std::vector<Ref> outsideRefs;    // other columns of select list, GROUP BY and ORDER BY
    std::vector<ExprPtr*> conjuncts;
    std::vector<std::vector<Ref>> conjunctRefs;

    void run();
    int sourceOf(const ColumnRef& col) const { return block_.find(col); }
    bool isKeyAlone(int from, const std::string& column) const { return block_.isKeyAlone(from, column); }
    std::optional<long long> rowEstimate(int from) const { return block_.rowEstimate(from); }

private:
    bool namesSelectItem(const Expr& e) const;
    void split(ExprPtr& e);
    void walk(Expr& e, std::vector<Sources>& levels, bool inAggregate, std::vector<Ref>& sink);
    // A subquery: its own names stay inside; names of the block are collected.
    void query(Query& sub, std::vector<Sources>& levels, std::vector<Ref>& sink);
    void column(Expr& e, ColumnRef& c, const std::vector<Sources>& levels, std::vector<Ref>& sink);

    Query& q_;
    SelectBlock& b_;
    const Catalog& catalog_;
    Sources block_;
};

// The column a range condition reads: "column BETWEEN ..." or a column
// compared by <, >, <= or >= with a literal or a bind; none otherwise.
const ColumnRef* rangedColumn(const Expr& condition);

}  // namespace sql::detail::eager_aggregation
