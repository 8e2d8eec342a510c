// Aggregation before a join: see eager_aggregation.h for the rule and why it
// keeps the result. This file finds the blocks where it holds and rebuilds
// them; anything it cannot resolve leaves the block as it stands.
#include "eager_aggregation.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ast_children.h"
#include "function_names.h"

namespace sql::detail {
namespace {

// An aggregate of the block itself (not a window function).
const FunctionCall* aggregateCall(const Expr& e) {
    const FunctionCall* f = e.as<FunctionCall>();
    return f && !f->over && f->names.size() == 1 && isAggregateName(f->name()) ? f : nullptr;
}

// The aggregates whose result can be made from partial results.
bool splittable(const FunctionCall& f) {
    const std::string& n = f.name();
    return n == "COUNT" || n == "SUM" || n == "MIN" || n == "MAX";
}

// The aggregate that combines the partial results of f.
std::string combining(const FunctionCall& f) {
    const std::string& n = f.name();
    if (n == "MIN" || n == "MAX") return n;
    return f.distinct ? "MAX" : "SUM";
}

// The column names a source offers; nothing when they are not known.
std::optional<std::vector<std::string>> columnsOf(const FromItem& f, const Catalog& catalog) {
    std::vector<std::string> names;
    if (f.sub) {
        const Query* core = f.sub.get();
        while (const CompoundQuery* c = core->compound()) core = c->parts[0].get();
        for (const SelectItem& item : core->block()->items) {
            const ColumnRef* column = item.expr->as<ColumnRef>();
            if (item.aliasGiven) names.push_back(item.alias);
            else if (column) names.push_back(column->names.back());
            else return std::nullopt;
        }
        return names;
    }
    if (f.table == "DUAL") return std::vector<std::string>{"DUMMY"};
    auto cols = catalog.table(f.table);
    if (!cols) return std::nullopt;
    for (const auto& c : *cols) names.push_back(c.name);
    return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    for (const auto& n : names)
        if (n == name) return true;
    return false;
}

// The sources of one query block with their columns.
struct Sources {
    const SelectBlock* q = nullptr;
    std::vector<std::optional<std::vector<std::string>>> columns;

    Sources(const SelectBlock& block, const Catalog& catalog) : q(&block) {
        for (const FromItem& f : block.from) columns.push_back(columnsOf(f, catalog));
    }
    // The source a column names; -1 when none, -2 when it cannot be told.
    int find(const ColumnRef& col) const {
        if (col.names.size() >= 2) {
            const std::string& qualifier = col.names[col.names.size() - 2];
            for (size_t i = 0; i < q->from.size(); ++i)
                if (q->from[i].alias == qualifier) return static_cast<int>(i);
            return -1;
        }
        int found = -1;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (!columns[i]) return -2;
            if (contains(*columns[i], col.names.back())) {
                if (found >= 0) return -2;
                found = static_cast<int>(i);
            }
        }
        return found;
    }
};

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
    std::vector<Ref> aggregateRefs;  // columns inside the aggregates' arguments
    std::vector<Ref> outsideRefs;    // other columns of select list, GROUP BY and ORDER BY
    std::vector<ExprPtr*> conjuncts;
    std::vector<std::vector<Ref>> conjunctRefs;

    void run() {
        std::vector<Sources> none;
        for (SelectItem& item : b_.items) {
            if (item.expr->is<Star>()) ok = false;
            walk(*item.expr, none, false, outsideRefs);
        }
        for (OrderItem& o : q_.orderBy) {
            if (namesSelectItem(*o.expr)) ok = false;  // ORDER BY takes the select list's names first
            walk(*o.expr, none, false, outsideRefs);
        }
        const size_t aggregatesInItems = aggregates.size();
        for (ExprPtr& g : b_.groupBy) walk(*g, none, false, outsideRefs);
        if (b_.where) split(b_.where);
        for (ExprPtr* c : conjuncts) {
            conjunctRefs.emplace_back();
            walk(**c, none, false, conjunctRefs.back());
        }
        if (aggregates.size() != aggregatesInItems) ok = false;  // aggregates where they have no place
    }

    int sourceOf(const ColumnRef& col) const { return block_.find(col); }

private:
    bool namesSelectItem(const Expr& e) const {
        const ColumnRef* column = e.as<ColumnRef>();
        if (column && column->names.size() == 1)
            for (const SelectItem& item : b_.items) {
                const ColumnRef* named = item.expr->as<ColumnRef>();
                if ((item.aliasGiven && item.alias == column->names[0]) ||
                    (named && named->names.back() == column->names[0]))
                    return true;
            }
        bool found = false;
        forEachChild(
            e, [&](const Expr& child) { found = found || namesSelectItem(child); }, [](const Query&) {});
        return found;
    }

    void split(ExprPtr& e) {
        Logical* logical = e->as<Logical>();
        if (logical && logical->op == LogicalOp::And) {
            for (ExprPtr& term : logical->terms) split(term);
        } else {
            conjuncts.push_back(&e);
        }
    }

    static bool windowOrSubquery(const Expr& e) {
        const FunctionCall* f = e.as<FunctionCall>();
        return (f && f->over) || e.is<InQuery>() || e.is<Exists>() || e.is<ScalarSubquery>();
    }

    void walk(Expr& e, std::vector<Sources>& levels, bool inAggregate, std::vector<Ref>& sink) {
        if (!ok) return;
        if (ColumnRef* c = e.as<ColumnRef>()) return column(e, *c, levels, sink);
        if (levels.empty()) {
            if (const FunctionCall* f = aggregateCall(e)) {
                if (inAggregate || !splittable(*f)) {
                    ok = false;
                    return;
                }
                aggregates.push_back(&e);
                for (const ExprPtr& a : f->args) walk(*a, levels, true, aggregateRefs);
                return;
            }
        }
        if (inAggregate && windowOrSubquery(e)) {
            ok = false;
            return;
        }
        forEachChild(
            e, [&](Expr& child) { walk(child, levels, inAggregate, sink); },
            [&](Query& sub) { query(sub, levels, sink); });
    }

    // A subquery: its own names stay inside; names of the block are collected.
    void query(Query& sub, std::vector<Sources>& levels, std::vector<Ref>& sink) {
        if (CompoundQuery* c = sub.compound()) {
            if (!sub.orderBy.empty()) ok = false;
            for (QueryPtr& part : c->parts) query(*part, levels, sink);
            return;
        }
        SelectBlock& b = *sub.block();
        for (FromItem& f : b.from)
            if (f.sub) query(*f.sub, levels, sink);
        levels.emplace_back(b, catalog_);
        for (SelectItem& item : b.items) walk(*item.expr, levels, false, sink);
        if (b.where) walk(*b.where, levels, false, sink);
        for (ExprPtr& g : b.groupBy) walk(*g, levels, false, sink);
        if (b.having) walk(*b.having, levels, false, sink);
        for (OrderItem& o : sub.orderBy) walk(*o.expr, levels, false, sink);
        levels.pop_back();
    }

    void column(Expr& e, ColumnRef& c, const std::vector<Sources>& levels, std::vector<Ref>& sink) {
        for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
            const int found = level->find(c);
            if (found >= 0) return;
            if (found == -2) {
                ok = false;
                return;
            }
        }
        const int from = block_.find(c);
        if (from < 0) {
            ok = false;
            return;
        }
        sink.push_back({&e, &c, from});
    }

    Query& q_;
    SelectBlock& b_;
    const Catalog& catalog_;
    Sources block_;
};

ExprPtr columnExpr(std::vector<std::string> names, const Expr& at) {
    auto e = std::make_unique<Expr>();
    ColumnRef column;
    column.names = std::move(names);
    e->node = std::move(column);
    e->pos = at.pos;
    e->begin = at.begin;
    e->end = at.end;
    return e;
}

// The conditions joined by AND; null when there are none.
ExprPtr conjunction(std::vector<ExprPtr> parts) {
    if (parts.empty()) return nullptr;
    if (parts.size() == 1) return std::move(parts[0]);
    auto e = std::make_unique<Expr>();
    e->pos = parts[0]->pos;
    for (const ExprPtr& p : parts) e->height = std::max(e->height, p->height + 1);
    e->node = Logical{LogicalOp::And, std::move(parts)};
    return e;
}

class BlockRewrite {
public:
    BlockRewrite(Query& q, SelectBlock& b, const Catalog& catalog) : q_(q), b_(b), a_(q, b, catalog) {}

    void apply() {
        if (b_.groupBy.empty() || b_.having || b_.from.size() < 2) return;
        a_.run();
        if (!a_.ok || a_.aggregates.empty()) return;
        findKeys();
        if (!growAggregatedSide()) return;
        for (const Ref& r : a_.outsideRefs)
            if (aggregated_.count(r.from) && !isKey(r)) return;
        if (!usesAnyKey()) return;  // grouped without keys, the partial block would give a row when empty
        rebuild();
    }

private:
    // Bare GROUP BY columns: the only columns of the aggregated side that the
    // rest of the block may use.
    void findKeys() {
        for (const ExprPtr& g : b_.groupBy)
            if (const ColumnRef* column = g->as<ColumnRef>()) {
                const int from = a_.sourceOf(*column);
                if (from >= 0) keys_.insert({from, column->names.back()});
            }
    }
    bool isKey(const Ref& r) const { return keys_.count({r.from, r.col->names.back()}) > 0; }

    // Starts from the sources the aggregates read and takes in every source
    // joined to them by a condition on a column that is not a key (or that
    // makes them the optional side of an outer join).
    bool growAggregatedSide() {
        for (const Ref& r : a_.aggregateRefs) aggregated_.insert(r.from);
        if (aggregated_.empty()) return false;
        for (bool grew = true; grew;) {
            grew = false;
            for (const std::vector<Ref>& refs : a_.conjunctRefs) {
                if (side(refs) != Side::Both) continue;
                for (const Ref& r : refs)
                    if (aggregated_.count(r.from) && (!isKey(r) || r.col->outerMark)) {
                        for (const Ref& other : refs) aggregated_.insert(other.from);
                        grew = true;
                        break;
                    }
            }
        }
        return aggregated_.size() < b_.from.size();
    }

    enum class Side { Aggregated, Other, Both };
    Side side(const std::vector<Ref>& refs) const {
        bool in = false, out = false;
        for (const Ref& r : refs) (aggregated_.count(r.from) ? in : out) = true;
        if (in && out) return Side::Both;
        return out ? Side::Other : Side::Aggregated;
    }

    bool usesAnyKey() const {
        for (const Ref& r : a_.outsideRefs)
            if (aggregated_.count(r.from)) return true;
        for (size_t i = 0; i < a_.conjunctRefs.size(); ++i)
            if (side(a_.conjunctRefs[i]) == Side::Both) return true;
        return false;
    }

    std::string freshAlias() const {
        for (int n = 1;; ++n) {
            std::string alias = "pre_grouped_" + std::to_string(n);
            bool taken = false;
            for (const FromItem& f : b_.from) taken = taken || f.alias == alias;
            if (!taken) return alias;
        }
    }

    // The partial block's column for a key of the aggregated side.
    std::string keyColumn(const Ref& r, SelectBlock& partial) {
        const std::pair<int, std::string> key{r.from, r.col->names.back()};
        auto it = keyColumns_.find(key);
        if (it != keyColumns_.end()) return it->second;
        const std::string name = "K" + std::to_string(keyColumns_.size() + 1);
        partial.items.push_back({columnExpr(r.col->names, *r.expr), name, true});
        partial.groupBy.push_back(columnExpr(r.col->names, *r.expr));
        keyColumns_.emplace(key, name);
        return name;
    }

    void rebuild() {
        const std::string alias = freshAlias();
        auto partial = std::make_unique<Query>();
        partial->pos = q_.pos;
        partial->height = q_.height;
        SelectBlock& p = partial->body.emplace<SelectBlock>();

        // Unaliased bare columns keep their heading once they name the partial block.
        for (SelectItem& item : b_.items) {
            const ColumnRef* column = item.expr->as<ColumnRef>();
            if (item.aliasGiven || !column) continue;
            const int from = a_.sourceOf(*column);
            if (from >= 0 && aggregated_.count(from)) {
                item.alias = column->names.back();
                item.aliasGiven = true;
            }
        }
        auto renameKeys = [&](const std::vector<Ref>& refs) {
            for (const Ref& r : refs) {
                if (!aggregated_.count(r.from)) continue;
                const std::string name = keyColumn(r, p);
                r.col->names = {alias, name};
                r.col->quoted = false;
            }
        };
        renameKeys(a_.outsideRefs);

        std::vector<ExprPtr> inner, outer;
        for (size_t i = 0; i < a_.conjuncts.size(); ++i) {
            const Side s = side(a_.conjunctRefs[i]);
            if (s == Side::Both) renameKeys(a_.conjunctRefs[i]);
            (s == Side::Aggregated ? inner : outer).push_back(std::move(*a_.conjuncts[i]));
        }

        for (size_t i = 0; i < a_.aggregates.size(); ++i) {
            Expr& agg = *a_.aggregates[i];
            const std::string name = "P" + std::to_string(i + 1);
            FunctionCall call;
            call.names = {combining(*agg.as<FunctionCall>())};
            call.args.push_back(columnExpr({alias, name}, agg));
            auto combined = std::make_unique<Expr>();
            combined->node = std::move(call);
            combined->pos = agg.pos;
            combined->begin = agg.begin;
            combined->end = agg.end;
            combined->height = 2;
            p.items.push_back({std::make_unique<Expr>(std::move(agg)), name, true});
            agg = std::move(*combined);
        }

        p.where = conjunction(std::move(inner));
        b_.where = conjunction(std::move(outer));

        std::vector<FromItem> from;
        for (size_t i = 0; i < b_.from.size(); ++i) {
            if (!aggregated_.count(static_cast<int>(i))) {
                from.push_back(std::move(b_.from[i]));
                continue;
            }
            if (p.from.empty()) from.push_back(FromItem{});  // the partial block's place
            p.from.push_back(std::move(b_.from[i]));
        }
        for (FromItem& f : from)
            if (f.table.empty() && !f.sub) {
                f.pos = partial->pos;
                f.alias = alias;
                f.sub = std::move(partial);
                break;
            }
        b_.from = std::move(from);
    }

    Query& q_;
    SelectBlock& b_;
    Analysis a_;
    std::set<std::pair<int, std::string>> keys_;
    std::set<int> aggregated_;
    std::map<std::pair<int, std::string>, std::string> keyColumns_;
};

void visitQuery(Query& q, const Catalog& catalog);

void visitExpr(Expr& e, const Catalog& catalog) {
    forEachChild(
        e, [&catalog](Expr& child) { visitExpr(child, catalog); },
        [&catalog](Query& sub) { visitQuery(sub, catalog); });
}

void visitQuery(Query& q, const Catalog& catalog) {
    if (CompoundQuery* c = q.compound())
        for (QueryPtr& part : c->parts) visitQuery(*part, catalog);
    SelectBlock* b = q.block();
    if (b) {
        for (FromItem& f : b->from)
            if (f.sub) visitQuery(*f.sub, catalog);
        for (SelectItem& item : b->items) visitExpr(*item.expr, catalog);
        if (b->where) visitExpr(*b->where, catalog);
        for (ExprPtr& g : b->groupBy) visitExpr(*g, catalog);
        if (b->having) visitExpr(*b->having, catalog);
    }
    for (OrderItem& o : q.orderBy) visitExpr(*o.expr, catalog);
    if (b) BlockRewrite(q, *b, catalog).apply();
}

}  // namespace

void aggregateBeforeJoins(Stmt& stmt, const Catalog& catalog) {
    if (SelectStmt* select = stmt.as<SelectStmt>()) visitQuery(*select->query, catalog);
}

}  // namespace sql::detail
