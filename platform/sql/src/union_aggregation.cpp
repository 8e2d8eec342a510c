// Aggregation inside the branches of a UNION ALL: see union_aggregation.h for
// the rule and why it keeps the figures. Anything the checks cannot tell
// leaves the block as it stands.
#include "union_aggregation.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ast_children.h"
#include "block_walk.h"
#include "expr_copy.h"
#include "function_names.h"
#include "sql/translator.h"

namespace sql::detail {
namespace {

bool isConstant(const Expr& e) {
    return e.is<NumberLiteral>() || e.is<StringLiteral>() || e.is<NullLiteral>() || e.is<BindRef>();
}

// The aggregate calls whose result can be made from partial results.
bool splittable(const FunctionCall& f) {
    const std::string& n = f.name();
    return !f.distinct && !f.over && !f.withinGroup && f.names.size() == 1 &&
           (n == "COUNT" || n == "SUM" || n == "MIN" || n == "MAX");
}

// Nothing in e that would give another value when a copy of it is evaluated
// in another place of the same row: no aggregate, window, subquery or stored
// routine.
bool copyable(const Expr& e, const Catalog& catalog) {
    if (const FunctionCall* f = e.as<FunctionCall>())
        if (f->over || f->withinGroup || isAggregateName(f->name()) || isRankingName(f->name()) ||
            catalog.routine(dottedName(f->names)))
            return false;
    bool ok = true;
    forEachChild(
        e, [&](const Expr& child) { ok = ok && copyable(child, catalog); }, [&ok](const Query&) { ok = false; });
    return ok;
}

// Every name under e, in source order.
void columnsUnder(Expr& e, std::vector<Expr*>& out) {
    if (e.is<ColumnRef>()) {
        out.push_back(&e);
        return;
    }
    forEachChild(e, [&out](Expr& child) { columnsUnder(child, out); }, [](Query&) {});
}

// "view.name", or "name" for a view without an alias.
ExprPtr columnExpr(const std::string& view, const std::string& name, const Expr& at) {
    auto e = std::make_unique<Expr>();
    ColumnRef column;
    column.names = view.empty() ? std::vector<std::string>{name} : std::vector<std::string>{view, name};
    e->node = std::move(column);
    e->pos = at.pos;
    e->begin = at.begin;
    e->end = at.end;
    return e;
}

class UnionRewrite {
public:
    UnionRewrite(Query& q, SelectBlock& b, const Catalog& catalog) : q_(q), b_(b), catalog_(catalog) {}

    void apply() {
        if (!readBlock()) return;
        for (QueryPtr& part : view().parts)
            if (!branchQualifies(*part)) return;
        rebuild();
    }

private:
    CompoundQuery& view() { return *b_.from[0].sub->compound(); }

    // The view column a name of the block stands for; -1 when none.
    int viewColumn(const ColumnRef& c) const {
        if (c.names.size() > 2 || (c.names.size() == 2 && c.names[0] != b_.from[0].alias)) return -1;
        auto it = std::find(names_.begin(), names_.end(), c.names.back());
        return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
    }

    bool readBlock() {
        if (b_.from.size() != 1 || !b_.from[0].sub || b_.where || b_.having || b_.distinct || b_.groupBy.empty() ||
            !q_.orderBy.empty())
            return false;
        const Query& sub = *b_.from[0].sub;
        const CompoundQuery* c = sub.compound();
        if (!c || !sub.orderBy.empty()) return false;
        for (SetOp op : c->ops)
            if (op != SetOp::UnionAll) return false;
        const SelectBlock* first = c->parts[0]->block();
        if (!first) return false;
        for (const SelectItem& item : first->items) {
            const ColumnRef* column = item.expr->as<ColumnRef>();
            std::string name = item.aliasGiven ? item.alias : column ? column->names.back() : "";
            if (name.empty() || std::count(names_.begin(), names_.end(), name)) return false;
            names_.push_back(std::move(name));
        }
        for (const ExprPtr& g : b_.groupBy) {
            const ColumnRef* column = g->as<ColumnRef>();
            const int k = column ? viewColumn(*column) : -1;
            if (k < 0) return false;
            if (std::find(keys_.begin(), keys_.end(), k) == keys_.end()) keys_.push_back(k);
        }
        for (SelectItem& item : b_.items) {
            if (const ColumnRef* column = item.expr->as<ColumnRef>()) {
                if (std::find(keys_.begin(), keys_.end(), viewColumn(*column)) == keys_.end()) return false;
                continue;
            }
            const FunctionCall* f = item.expr->as<FunctionCall>();
            if (!f || !splittable(*f)) return false;
            for (const ExprPtr& a : f->args)
                if (!copyable(*a, catalog_)) return false;
            std::vector<Expr*> columns;
            columnsUnder(*item.expr, columns);
            for (Expr* e : columns) {
                const int k = viewColumn(*e->as<ColumnRef>());
                if (k < 0) return false;
                used_.push_back(k);
            }
            aggregates_.push_back(&item);
        }
        return !aggregates_.empty();
    }

    bool branchQualifies(const Query& part) const {
        const SelectBlock* b = part.block();
        if (!b || !part.orderBy.empty() || b->distinct || !b->groupBy.empty() || b->having ||
            b->items.size() != names_.size())
            return false;
        for (const SelectItem& item : b->items)
            if (item.expr->is<Star>()) return false;
        bool someKeyVaries = false;
        for (int k : keys_) {
            const Expr& e = *b->items[static_cast<size_t>(k)].expr;
            if (!copyable(e, catalog_)) return false;
            someKeyVaries = someKeyVaries || !isConstant(e);
        }
        // A copy in an aggregate's place must not nest deeper than the parser allows.
        int deepest = 0;
        for (int k : used_) {
            const Expr& e = *b->items[static_cast<size_t>(k)].expr;
            if (!copyable(e, catalog_)) return false;
            deepest = std::max(deepest, e.height);
        }
        for (const SelectItem* item : aggregates_)
            if (item->expr->height + deepest > kMaxNestingDepth) return false;
        return someKeyVaries;
    }

    // Names for the partial results that no column of the view has.
    std::vector<std::string> partialNames() const {
        std::vector<std::string> out;
        for (int n = 1; out.size() < aggregates_.size(); ++n) {
            std::string name = "PARTIAL_" + std::to_string(n);
            if (!std::count(names_.begin(), names_.end(), name)) out.push_back(std::move(name));
        }
        return out;
    }

    // The aggregate with the branch's expressions in place of the view's columns.
    ExprPtr partialAggregate(const Expr& aggregate, const SelectBlock& branch) const {
        ExprPtr copy = copyExpr(aggregate);
        std::vector<Expr*> columns;
        columnsUnder(*copy, columns);
        for (Expr* e : columns) {
            const int k = viewColumn(*e->as<ColumnRef>());
            *e = std::move(*copyExpr(*branch.items[static_cast<size_t>(k)].expr));
        }
        return copy;
    }

    void rebuild() {
        const std::vector<std::string> partials = partialNames();
        // Every branch is checked before the first one changes.
        for (QueryPtr& part : view().parts) {
            SelectBlock& branch = *part->block();
            std::vector<SelectItem> items;
            for (int k : keys_) {
                const Expr& e = *branch.items[static_cast<size_t>(k)].expr;
                items.push_back({copyExpr(e), names_[static_cast<size_t>(k)], true});
                if (!isConstant(e)) branch.groupBy.push_back(copyExpr(e));
            }
            for (size_t i = 0; i < aggregates_.size(); ++i)
                items.push_back({partialAggregate(*aggregates_[i]->expr, branch), partials[i], true});
            for (SelectItem& item : items) {
                remeasure(*item.expr);  // within the parser's limit, as checked
                part->height = std::max(part->height, item.expr->height + 1);
            }
            branch.items = std::move(items);
        }
        const std::string& alias = b_.from[0].alias;
        for (size_t i = 0; i < aggregates_.size(); ++i) {
            Expr& agg = *aggregates_[i]->expr;
            const std::string& n = agg.as<FunctionCall>()->name();
            FunctionCall combine;
            combine.names = {n == "MIN" || n == "MAX" ? n : "SUM"};
            combine.args.push_back(columnExpr(alias, partials[i], agg));
            agg.node = std::move(combine);
            agg.height = 2;
        }
    }

    Query& q_;
    SelectBlock& b_;
    const Catalog& catalog_;
    std::vector<std::string> names_;  // the view's columns
    std::vector<int> keys_;           // the view's columns the block groups by
    std::vector<int> used_;           // the view's columns read by the aggregates
    std::vector<SelectItem*> aggregates_;
};

}  // namespace

void aggregateInsideUnions(Stmt& stmt, const Catalog& catalog) {
    if (SelectStmt* select = stmt.as<SelectStmt>())
        forEachBlockInnermostFirst(*select->query,
                                   [&catalog](Query& q, SelectBlock& b) { UnionRewrite(q, b, catalog).apply(); });
}

}  // namespace sql::detail
