// What one grouped block uses of its sources: see eager_aggregation_analysis.h.
#include "eager_aggregation_analysis.h"

#include "ast_children.h"
#include "function_names.h"

namespace sql::detail::eager_aggregation {

namespace {

// The aggregates whose result can be made from partial results.
bool splittable(const FunctionCall& f) {
    const std::string& n = f.name();
    return n == "COUNT" || n == "SUM" || n == "MIN" || n == "MAX";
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

// An aggregate of the block itself (not a window function); null otherwise.
const FunctionCall* aggregateCall(const Expr& e) {
    const FunctionCall* f = e.as<FunctionCall>();
    return f && !f->over && f->names.size() == 1 && isAggregateName(f->name()) ? f : nullptr;
}

bool windowOrSubquery(const Expr& e) {
    const FunctionCall* f = e.as<FunctionCall>();
    return (f && f->over) || e.is<InQuery>() || e.is<Exists>() || e.is<ScalarSubquery>();
}

}  // namespace

Sources::Sources(const SelectBlock& block, const Catalog& catalog) : q(&block), catalog_(&catalog) {
    for (const FromItem& f : block.from) columns.push_back(columnsOf(f, catalog));
}

std::optional<CatalogColumn> Sources::catalogColumn(int from, const std::string& name) const {
    const FromItem& f = q->from[static_cast<size_t>(from)];
    if (f.sub) return std::nullopt;
    if (auto cols = catalog_->table(f.table))
        for (const CatalogColumn& c : *cols)
            if (c.name == name) return c;
    return std::nullopt;
}

std::vector<UniqueKey> Sources::uniqueKeys(int from) const {
    const FromItem& f = q->from[static_cast<size_t>(from)];
    return f.sub ? std::vector<UniqueKey>{} : catalog_->uniqueKeys(f.table);
}

bool Sources::isKeyAlone(int from, const std::string& column) const {
    for (const UniqueKey& key : uniqueKeys(from))
        if (key.columns.size() == 1 && key.columns.front() == column) return true;
    return false;
}

std::optional<long long> Sources::rowEstimate(int from) const {
    const FromItem& f = q->from[static_cast<size_t>(from)];
    return f.sub ? std::nullopt : catalog_->rowEstimate(f.table);
}

int Sources::find(const ColumnRef& col) const {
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

void Analysis::run() {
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

bool Analysis::namesSelectItem(const Expr& e) const {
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

void Analysis::split(ExprPtr& e) {
    Logical* logical = e->as<Logical>();
    if (logical && logical->op == LogicalOp::And) {
        for (ExprPtr& term : logical->terms) split(term);
    } else {
        conjuncts.push_back(&e);
    }
}

void Analysis::walk(Expr& e, std::vector<Sources>& levels, bool inAggregate, std::vector<Ref>& sink) {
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
            aggregateRefsEnd.push_back(aggregateRefs.size());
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

void Analysis::query(Query& sub, std::vector<Sources>& levels, std::vector<Ref>& sink) {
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

void Analysis::column(Expr& e, ColumnRef& c, const std::vector<Sources>& levels,
                      std::vector<Ref>& sink) {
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

const ColumnRef* rangedColumn(const Expr& condition) {
    const auto constant = [](const Expr& e) {
        return e.is<NumberLiteral>() || e.is<StringLiteral>() || e.is<BindRef>();
    };
    if (const Between* between = condition.as<Between>(); between && !between->negated)
        return between->value->as<ColumnRef>();
    if (const Compare* cmp = condition.as<Compare>();
        cmp && cmp->op != CompareOp::Equal && cmp->op != CompareOp::NotEqual) {
        if (constant(*cmp->right)) return cmp->left->as<ColumnRef>();
        if (constant(*cmp->left)) return cmp->right->as<ColumnRef>();
    }
    return nullptr;
}

}  // namespace sql::detail::eager_aggregation
